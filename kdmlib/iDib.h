// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's picture type: a block of 16-bit pixels in one of three formats, with its drawing primitives.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class iFileI;
class iString;

// Pixel formats of an iDib (bit 15 is the top bit of the word). Every surface the game creates is RGB565;
// the other two are understood by the copy primitives.
enum class iPixelFormat : uint32_t
{
    RGB565 = 0,   // red 15-11, green 10-5, blue 4-0
    RGBA4444 = 1, // red 15-12, green 11-8, blue 7-4, alpha 3-0 (15 opaque, 0 transparent)
    RGBA5551 = 2, // red 15-11, green 10-6, blue 5-1, alpha bit 0 (set = opaque)
};

// Row-major 16-bit pixels, row stride = width, first row at the top. Copies are deep.
class iDib
{
public:
    iDib() = default;
    iDib(const iDib& other);
    iDib(iDib&& other) noexcept;
    iDib(const iSize& size, iPixelFormat format);
    iDib(const iDib& source, const iRect& part);
    ~iDib() = default;

    iDib& operator=(const iDib& other);
    iDib& operator=(iDib&& other) noexcept;

    // Surface management.
    void CopyFrom(const iDib& source);
    // A copy of a part of the source; pixels of the part outside the source are black.
    void CopyRectFrom(const iDib& source, const iRect& rect);
    void Init(const iSize& size, iPixelFormat format);
    // New zeroed pixels for the size; the format returns to RGB565.
    void Resize(const iSize& size);
    // New zeroed pixels for the size; the format is kept.
    void SetSize(const iSize& size);
    // The source's size and pixels, keeping this surface's format.
    void CopyPixelsFrom(const iDib& source);
    void Cleanup();
    void Swap(iDib& other) noexcept;
    void Assign(const iDib& source);
    void AllocPixels(uint32_t count);
    void SetPixels(const uint16_t* pixels, uint32_t count);
    void CopyPixelArray(const iDib& source);

    // Whole-surface transforms into another surface.
    void ShrinkTo(iDib& destination, uint32_t n) const;
    void ShrinkSmoothTo(iDib& destination, uint32_t n) const;
    // Angle in 1/256 of a full turn; the destination gets the rotated bounding box.
    void Rotate(iDib& destination, int32_t angle) const;

    // Drawing into this surface; every operation clips to the surface. Alpha 255 stores, others blend.
    void Fill(uint16_t colour, uint8_t alpha = 255);
    void FillRect(const iRect& rect, uint16_t colour, uint8_t alpha = 255);
    void DarkenRect(const iRect& rect);
    void ShadeRect(const iRect& rect);
    void GrayRect(const iRect& rect);
    void GradientRect(const iRect& rect, uint16_t top, uint16_t bottom);
    void FrameRect(const iRect& rect, uint16_t colour, uint8_t alpha = 255);
    // Row start.y from start.x to x2, both ends included.
    void HLine(const iPoint& start, int32_t x2, uint16_t colour, uint8_t alpha = 255);
    // Column start.x from start.y to y2, leaving out the row max(start.y, y2).
    void VLine(const iPoint& start, int32_t y2, uint16_t colour, uint8_t alpha = 255);

    // Bitmap files. The writers go through the safe-write helper, so a failed write keeps the old file; the
    // reader takes 16-, 24- and 32-bit files and leaves the surface as it was when it fails.
    bool SaveBmp16(const iString& path) const; // the screenshot: 5-5-5, top-down
    bool SaveBmp32(const iString& path) const;
    bool LoadBmp(iFileI& file);

    // Copying this surface onto another; every operation clips to both surfaces.
    void CopyTo(iDib& destination, const iPoint& point) const;
    void CopyRectTo(iDib& destination, const iRect& sourceRect, const iPoint& point, uint8_t alpha = 255) const;
    void CopyToAlpha(iDib& destination, const iPoint& point, uint8_t alpha) const;
    void BlendKeyedTo(iDib& destination, const iPoint& point, uint16_t key, uint8_t alpha) const;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    iSize GetSize() const { return {m_width, m_height}; }
    iRect GetRect() const { return {0, 0, m_width, m_height}; }
    iPixelFormat GetFormat() const { return m_format; }
    uint32_t GetPixelCount() const { return static_cast<uint32_t>(m_pixels.size()); }
    bool IsEmpty() const { return m_pixels.empty(); }

    uint16_t* GetPtr() { return m_pixels.data(); }
    const uint16_t* GetPtr() const { return m_pixels.data(); }
    // The pixel at a point inside the surface.
    uint16_t* GetPtr(const iPoint& point) { return m_pixels.data() + Offset(point); }
    const uint16_t* GetPtr(const iPoint& point) const { return m_pixels.data() + Offset(point); }

private:
    ptrdiff_t Offset(const iPoint& point) const { return static_cast<ptrdiff_t>(point.y) * m_width + point.x; }
    // Sets the size (negative extents count as 0) and reallocates zeroed pixels.
    void AllocFor(const iSize& size);
    // The part of a rectangle inside the surface; false when nothing remains.
    bool ClipToSurface(iRect& rect) const;
    // Clips a blit of sourceRect placed at point; false when nothing of it lands on the destination.
    bool ClipBlitTo(const iDib& destination, iRect& sourceRect, iRect& destRect, const iPoint& point) const;
    // Copies sourceRect (already clipped) onto destRect by this surface's format.
    void CopyByFormat(iDib& destination, const iRect& sourceRect, const iRect& destRect) const;
    // Blends sourceRect (already clipped) over destRect with BlendSpan, whatever the format.
    void BlendClipped(iDib& destination, const iRect& sourceRect, const iRect& destRect, uint8_t alpha) const;

    std::vector<uint16_t> m_pixels;
    iPixelFormat m_format = iPixelFormat::RGB565;
    int32_t m_width = 0; // never negative
    int32_t m_height = 0;
};
