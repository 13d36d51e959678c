// SPDX-License-Identifier: GPL-3.0-or-later
// Surface construction, copying, reduction and rotation.
#include "kdmlib/iDib.h"

#include "kdmlib/iSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

// Manages the pixel block of a surface and derives further surfaces from it by cropping, reduction
// and rotation. Width, height and the pixel vector describe one picture together, and AllocFor
// sets all three in step. Crops, rotations and assignments are built in a temporary and then
// swapped in, so source and destination may be the same object. AllocPixels, SetPixels and
// CopyPixelArray replace the vector alone and leave the extents as they were.
iDib::iDib(const iDib& other)
{
    CopyFrom(other);
}

iDib::iDib(iDib&& other) noexcept
{
    // The member defaults make this an empty RGB565 surface first, so the swap leaves the
    // moved-from object in that state.
    Swap(other);
}

iDib::iDib(const iSize& size, iPixelFormat format)
{
    Init(size, format);
}

iDib::iDib(const iDib& source, const iRect& part)
{
    CopyRectFrom(source, part);
}

iDib& iDib::operator=(const iDib& other)
{
    Assign(other);
    return *this;
}

iDib& iDib::operator=(iDib&& other) noexcept
{
    // The temporary leaves the source empty and releases the old pixels on return; a self-move
    // gets its own pixels back.
    iDib taken(std::move(other));
    Swap(taken);
    return *this;
}

void iDib::AllocFor(const iSize& size)
{
    // Without the clamp a negative extent would turn into a huge size_t in the product below.
    m_width = std::max(size.w, 0);
    m_height = std::max(size.h, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
}

void iDib::CopyFrom(const iDib& source)
{
    m_format = source.m_format;
    CopyPixelsFrom(source);
}

void iDib::CopyRectFrom(const iDib& source, const iRect& rect)
{
    iDib part;
    part.m_format = source.m_format;
    part.AllocFor(rect.Size());
    // A rectangle reaching outside the source copies what lies inside and leaves the rest black.
    iRect inside{0, 0, part.m_width, part.m_height};
    // With a 20 x 20 source, a 10 x 10 rectangle at (-3, 0) copies 7 columns, from source x 0 to
    // part x 3.
    iRect from = rect;
    if (source.ClipBlitTo(part, from, inside, {0, 0})) {
        const uint16_t* src = source.GetPtr(from.Point());
        uint16_t* dst = part.GetPtr(inside.Point());
        for (int32_t y = 0; y < from.h; ++y, src += source.m_width, dst += part.m_width)
            std::memcpy(dst, src, static_cast<size_t>(from.w) * sizeof(uint16_t));
    }
    Swap(part);
}

void iDib::Init(const iSize& size, iPixelFormat format)
{
    m_format = format;
    AllocFor(size);
}

void iDib::Resize(const iSize& size)
{
    Cleanup();
    AllocFor(size);
}

void iDib::SetSize(const iSize& size)
{
    AllocFor(size);
}

void iDib::CopyPixelsFrom(const iDib& source)
{
    if (&source == this)
        return;
    m_width = source.m_width;
    m_height = source.m_height;
    m_pixels = source.m_pixels;
}

void iDib::Cleanup()
{
    m_pixels = {};
    m_format = iPixelFormat::RGB565;
    m_width = 0;
    m_height = 0;
}

void iDib::Swap(iDib& other) noexcept
{
    m_pixels.swap(other.m_pixels);
    std::swap(m_format, other.m_format);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
}

void iDib::Assign(const iDib& source)
{
    // Copying comes before any change here, so a failed allocation leaves this surface intact.
    iDib copy(source);
    Swap(copy);
}

void iDib::AllocPixels(uint32_t count)
{
    m_pixels.assign(count, 0);
}

void iDib::SetPixels(const uint16_t* pixels, uint32_t count)
{
    m_pixels.assign(pixels, pixels + count);
}

void iDib::CopyPixelArray(const iDib& source)
{
    if (&source != this)
        m_pixels = source.m_pixels;
}

// Keeps the top left pixel of each 2^n x 2^n block. With n = 2 a source 10 wide fills at most 2
// columns, from x 0 and 4; destination pixels beyond the limit keep their content.
void iDib::ShrinkTo(iDib& destination, uint32_t n) const
{
    // The destination's size decides the area; it is limited to what the source can fill.
    const int32_t w = std::min(destination.m_width, m_width >> n);
    const int32_t h = std::min(destination.m_height, m_height >> n);
    for (int32_t y = 0; y < h; ++y) {
        const uint16_t* src = GetPtr({0, y << n});
        uint16_t* dst = destination.GetPtr({0, y});
        for (int32_t x = 0; x < w; ++x)
            dst[x] = src[x << n];
    }
}

void iDib::ShrinkSmoothTo(iDib& destination, uint32_t n) const
{
    const int32_t w = std::min(destination.m_width, m_width >> n);
    const int32_t h = std::min(destination.m_height, m_height >> n);
    const int32_t block = 1 << n;
    for (int32_t y = 0; y < h; ++y) {
        uint16_t* dst = destination.GetPtr({0, y});
        for (int32_t x = 0; x < w; ++x) {
            // Channels are summed apart, because adding packed words would carry from one channel
            // into the next.
            int32_t r = 0, g = 0, b = 0;
            for (int32_t by = 0; by < block; ++by) {
                const uint16_t* src = GetPtr({x << n, (y << n) + by});
                for (int32_t bx = 0; bx < block; ++bx) {
                    r += Red565(src[bx]);
                    g += Green565(src[bx]);
                    b += Blue565(src[bx]);
                }
            }
            // A block has 2^(2n) pixels, so the shift divides by their number, rounding down: for
            // n = 1, reds 31, 31, 30 and 30 sum to 122 and give 30.
            dst[x] = Pack565(r >> (2 * n), g >> (2 * n), b >> (2 * n));
        }
    }
}

void iDib::Rotate(iDib& destination, int32_t angle) const
{
    const float radians = static_cast<float>(angle) * std::numbers::pi_v<float> * 2.0f / 256.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);

    // The bounding box of the forward-rotated corners, always holding the origin.
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}}) {
        const auto rx = static_cast<int32_t>(x * c - y * s);
        const auto ry = static_cast<int32_t>(x * s + y * c);
        minX = std::min(minX, rx);
        maxX = std::max(maxX, rx);
        minY = std::min(minY, ry);
        maxY = std::max(maxY, ry);
    }

    // Built aside, so that a surface may be rotated into itself.
    iDib rotated({maxX - minX, maxY - minY}, m_format);
    for (int32_t j = 0; j < rotated.m_height; ++j) {
        uint16_t* dst = rotated.GetPtr({0, j});
        const auto y = static_cast<float>(minY + j);
        for (int32_t i = 0; i < rotated.m_width; ++i) {
            const auto x = static_cast<float>(minX + i);
            // Turns the destination point back by the angle to find its source pixel. Going this
            // way visits each destination pixel once, where mapping source pixels forward could
            // leave holes. Points that fall outside the source stay zero.
            const auto sx = static_cast<int32_t>(x * c + y * s);
            const auto sy = static_cast<int32_t>(y * c - x * s);
            if (sx >= 0 && sx < m_width && sy >= 0 && sy < m_height)
                dst[i] = *GetPtr({sx, sy});
        }
    }
    destination.Swap(rotated);
}
