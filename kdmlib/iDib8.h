// SPDX-License-Identifier: GPL-3.0-or-later
// An 8-bit image of palette indices (the glyph sheet of a bitmap font), drawn through a palette.
#pragma once

#include "kdmlib/iGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class iDib;
class iFileI;

// RGB565 colours by index; every byte of an iDib8 indexes it.
using iPalette = std::array<uint16_t, 256>;

// A palette colour that iDib8::BlitToKeyed never draws.
constexpr uint16_t kPaletteKey = 0xF01E;

// Row-major bytes, stride = width. Index 0 is always transparent.
class iDib8
{
public:
    iDib8() = default;
    explicit iDib8(const iSize& size);

    void Init(const iSize& size);
    void Cleanup();
    void AllocPixels(uint32_t count);

    // Draws the whole image; alpha 255 stores the palette colours, others blend them.
    void BlitTo(iDib& destination, const iPoint& point, const iPalette& palette, uint8_t alpha = 255) const;
    // Draws a part of the image, leaving out palette colours equal to kPaletteKey as well.
    void BlitToKeyed(iDib& destination, const iRect& sourceRect, const iPoint& point, const iPalette& palette,
                     uint8_t alpha = 255) const;

    // Reads an 8-bit BMP's indices (not its palette); leaves the image as it was when it fails.
    bool LoadBmp(iFileI& file);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    iSize GetSize() const { return {m_width, m_height}; }
    iRect GetRect() const { return {0, 0, m_width, m_height}; }
    uint32_t GetPixelCount() const { return static_cast<uint32_t>(m_pixels.size()); }
    bool IsEmpty() const { return m_pixels.empty(); }

    uint8_t* GetPtr() { return m_pixels.data(); }
    const uint8_t* GetPtr() const { return m_pixels.data(); }
    uint8_t* GetPtr(const iPoint& point) { return m_pixels.data() + Offset(point); }
    const uint8_t* GetPtr(const iPoint& point) const { return m_pixels.data() + Offset(point); }

private:
    ptrdiff_t Offset(const iPoint& point) const { return static_cast<ptrdiff_t>(point.y) * m_width + point.x; }
    void Blit(iDib& destination, const iRect& sourceRect, const iPoint& point, const iPalette& palette, uint8_t alpha,
              bool keyed) const;

    std::vector<uint8_t> m_pixels;
    int32_t m_width = 0; // never negative
    int32_t m_height = 0;
};
