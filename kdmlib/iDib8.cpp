// SPDX-License-Identifier: GPL-3.0-or-later
// 8-bit palette images and their blits onto 16-bit surfaces.
#include "kdmlib/iDib8.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iSpans.h"

#include <algorithm>

// Holds palette indices and draws them onto a 16-bit surface through the caller's palette. Both
// public blits end in Blit, which clips once and then stores or blends the colour of each visible
// index; they differ in the source area and in whether kPaletteKey is left out too. Init sets size
// and buffer together, while AllocPixels changes the buffer alone.
iDib8::iDib8(const iSize& size)
{
    Init(size);
}

void iDib8::Init(const iSize& size)
{
    m_width = std::max(size.w, 0);
    m_height = std::max(size.h, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
}

void iDib8::Cleanup()
{
    m_pixels = {};
    m_width = 0;
    m_height = 0;
}

void iDib8::AllocPixels(uint32_t count)
{
    m_pixels.assign(count, 0);
}

void iDib8::BlitTo(iDib& destination, const iPoint& point, const iPalette& palette, uint8_t alpha) const
{
    Blit(destination, GetRect(), point, palette, alpha, false);
}

void iDib8::BlitToKeyed(iDib& destination, const iRect& sourceRect, const iPoint& point, const iPalette& palette,
                        uint8_t alpha) const
{
    Blit(destination, sourceRect, point, palette, alpha, true);
}

void iDib8::Blit(iDib& destination, const iRect& sourceRect, const iPoint& point, const iPalette& palette,
                 uint8_t alpha, bool keyed) const
{
    iRect from = sourceRect;
    iRect to{point, sourceRect.Size()};
    // Clipping trims both rectangles together, so to's size serves for both images, and the
    // pointers below are taken only when something is left to draw.
    if (!ClipBlit(to, destination.GetRect(), from, GetRect()) || to.w <= 0 || to.h <= 0)
        return;
    const uint8_t* src = GetPtr(from.Point());
    uint16_t* dst = destination.GetPtr(to.Point());
    // Stored pixels take a select, which the compiler turns into straight-line code: glyph shapes would make a
    // branch unpredictable. Blended ones skip the blend where nothing shows.
    const auto shows = [&](uint8_t index) { return index != 0 && !(keyed && palette[index] == kPaletteKey); };
    for (int32_t y = 0; y < to.h; ++y, src += m_width, dst += destination.GetWidth()) {
        if (alpha == 255) {
            for (int32_t x = 0; x < to.w; ++x)
                dst[x] = shows(src[x]) ? palette[src[x]] : dst[x];
        } else {
            for (int32_t x = 0; x < to.w; ++x) {
                if (shows(src[x]))
                    dst[x] = BlendPixel(dst[x], palette[src[x]], alpha);
            }
        }
    }
}
