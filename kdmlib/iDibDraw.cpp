// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing into a surface: fills, darkening, gradients, frames and lines, and copies between surfaces.
#include "kdmlib/iDib.h"

#include "kdmlib/iSpans.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Entry k is the grey of level k: red k, green 2k, blue k.
constexpr std::array<uint16_t, 32> kGreyTable = [] {
    std::array<uint16_t, 32> table{};
    for (uint16_t k = 0; k < 32; ++k)
        table[k] = static_cast<uint16_t>(k * 0x0841);
    return table;
}();

// Calls fn(row pointer, pixel count) for every row of a rectangle that lies inside the surface.
template <typename Fn> void ForEachRow(iDib& dib, const iRect& rect, Fn fn)
{
    uint16_t* row = dib.GetPtr(rect.Point());
    for (int32_t y = 0; y < rect.h; ++y, row += dib.GetWidth())
        fn(row, static_cast<size_t>(rect.w));
}

// The same where the order of pixels does not matter: rows as wide as the surface are one span.
template <typename Fn> void ForEachSpan(iDib& dib, const iRect& rect, Fn fn)
{
    if (rect.x == 0 && rect.w == dib.GetWidth())
        fn(dib.GetPtr(rect.Point()), static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
    else
        ForEachRow(dib, rect, fn);
}

void FillSpan(uint16_t* pixels, uint16_t colour, uint8_t alpha, size_t n)
{
    if (alpha == 255)
        FillSpanColor(pixels, colour, n);
    else
        BlendSpanColor(pixels, colour, alpha, n);
}

// c1 + (c2 - c1) x k / range on one channel, truncating toward zero, clamped to the channel.
int32_t GradientChannel(int32_t c1, int32_t c2, int32_t k, int32_t range, int32_t maximum)
{
    const int64_t value = c1 + static_cast<int64_t>(c2 - c1) * k / range;
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, maximum));
}

} // namespace

bool iDib::ClipToSurface(iRect& rect) const
{
    return ClipRect(rect, GetRect()) && rect.w > 0 && rect.h > 0;
}

bool iDib::ClipBlitTo(const iDib& destination, iRect& sourceRect, iRect& destRect, const iPoint& point) const
{
    destRect = {point, sourceRect.Size()};
    return ClipBlit(destRect, destination.GetRect(), sourceRect, GetRect()) && destRect.w > 0 && destRect.h > 0;
}

void iDib::Fill(uint16_t colour, uint8_t alpha)
{
    FillSpan(m_pixels.data(), colour, alpha, m_pixels.size());
}

void iDib::FillRect(const iRect& rect, uint16_t colour, uint8_t alpha)
{
    iRect r = rect;
    if (ClipToSurface(r))
        ForEachSpan(*this, r, [=](uint16_t* row, size_t n) { FillSpan(row, colour, alpha, n); });
}

void iDib::DarkenRect(const iRect& rect)
{
    iRect r = rect;
    if (!ClipToSurface(r))
        return;
    ForEachSpan(*this, r, [](uint16_t* row, size_t n) {
        for (size_t i = 0; i < n; ++i)
            row[i] = static_cast<uint16_t>((row[i] >> 1) & 0x7BEF);
    });
}

void iDib::ShadeRect(const iRect& rect)
{
    iRect r = rect;
    if (!ClipToSurface(r))
        return;
    // Half plus a quarter: about three quarters of every channel.
    ForEachSpan(*this, r, [](uint16_t* row, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint16_t half = (row[i] >> 1) & 0x7BEF;
            row[i] = static_cast<uint16_t>(half + ((half >> 1) & 0x7BEF));
        }
    });
}

void iDib::GrayRect(const iRect& rect)
{
    iRect r = rect;
    if (!ClipToSurface(r))
        return;
    // The grey of green's top five bits, halved and lifted: a dim grey that never reaches black.
    ForEachSpan(*this, r, [](uint16_t* row, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint16_t grey = kGreyTable[(row[i] >> 6) & 0x1F];
            row[i] = static_cast<uint16_t>(((grey >> 1) & 0x7BEF) + 0x18E3);
        }
    });
}

void iDib::GradientRect(const iRect& rect, uint16_t top, uint16_t bottom)
{
    iRect r = rect;
    if (!ClipToSurface(r))
        return;
    // Each row's colour follows its offset in the unclipped rectangle, so a cut gradient keeps its colours.
    const int32_t range = rect.h - 1;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        uint16_t colour = top;
        if (range != 0) {
            const int32_t k = y - rect.y;
            colour = Pack565(GradientChannel(Red565(top), Red565(bottom), k, range, 31),
                             GradientChannel(Green565(top), Green565(bottom), k, range, 63),
                             GradientChannel(Blue565(top), Blue565(bottom), k, range, 31));
        }
        FillSpanColor(GetPtr({r.x, y}), colour, static_cast<size_t>(r.w));
    }
}

void iDib::FrameRect(const iRect& rect, uint16_t colour, uint8_t alpha)
{
    iRect r = rect;
    if (!ClipToSurface(r))
        return;
    // The sides leave out their end rows, so the top corners are drawn twice and the bottom ones once.
    const int32_t right = rect.x + rect.w - 1;
    const int32_t bottom = rect.y + rect.h - 1;
    HLine({rect.x, rect.y}, right, colour, alpha);
    HLine({rect.x, bottom}, right, colour, alpha);
    VLine({rect.x, rect.y}, bottom, colour, alpha);
    VLine({right, rect.y}, bottom, colour, alpha);
}

void iDib::HLine(const iPoint& start, int32_t x2, uint16_t colour, uint8_t alpha)
{
    iPoint p = start;
    int32_t end = x2;
    if (p.x > end)
        std::swap(p.x, end);
    if (ClipHLine(p, end, GetRect()))
        FillSpan(GetPtr(p), colour, alpha, static_cast<size_t>(end - p.x + 1));
}

void iDib::VLine(const iPoint& start, int32_t y2, uint16_t colour, uint8_t alpha)
{
    iPoint p = start;
    int32_t end = y2;
    if (p.y > end)
        std::swap(p.y, end);
    if (!ClipVLine(p, end, GetRect()))
        return;
    uint16_t* pixel = GetPtr(p);
    for (int32_t y = p.y; y < end; ++y, pixel += m_width)
        *pixel = alpha == 255 ? colour : BlendPixel(*pixel, colour, alpha);
}

void iDib::CopyByFormat(iDib& destination, const iRect& sourceRect, const iRect& destRect) const
{
    const uint16_t* src = GetPtr(sourceRect.Point());
    uint16_t* dst = destination.GetPtr(destRect.Point());
    const auto n = static_cast<size_t>(sourceRect.w);
    for (int32_t y = 0; y < sourceRect.h; ++y, src += m_width, dst += destination.m_width) {
        switch (m_format) {
        case iPixelFormat::RGBA4444:
            BlendSpan4444(dst, src, n);
            break;
        case iPixelFormat::RGBA5551:
            CopySpan5551(dst, src, n);
            break;
        case iPixelFormat::RGB565:
            std::memmove(dst, src, n * sizeof(uint16_t));
            break;
        }
    }
}

void iDib::BlendClipped(iDib& destination, const iRect& sourceRect, const iRect& destRect, uint8_t alpha) const
{
    const uint16_t* src = GetPtr(sourceRect.Point());
    ForEachRow(destination, destRect, [&](uint16_t* row, size_t n) {
        BlendSpan(row, src, alpha, n);
        src += m_width;
    });
}

void iDib::CopyTo(iDib& destination, const iPoint& point) const
{
    iRect from = GetRect(), to;
    if (ClipBlitTo(destination, from, to, point))
        CopyByFormat(destination, from, to);
}

void iDib::CopyRectTo(iDib& destination, const iRect& sourceRect, const iPoint& point, uint8_t alpha) const
{
    iRect from = sourceRect, to;
    if (!ClipBlitTo(destination, from, to, point))
        return;
    if (alpha == 255)
        CopyByFormat(destination, from, to);
    else
        BlendClipped(destination, from, to, alpha);
}

void iDib::CopyToAlpha(iDib& destination, const iPoint& point, uint8_t alpha) const
{
    iRect from = GetRect(), to;
    if (ClipBlitTo(destination, from, to, point))
        BlendClipped(destination, from, to, alpha);
}

void iDib::BlendKeyedTo(iDib& destination, const iPoint& point, uint16_t key, uint8_t alpha) const
{
    iRect from = GetRect(), to;
    if (!ClipBlitTo(destination, from, to, point))
        return;
    const uint16_t* src = GetPtr(from.Point());
    ForEachRow(destination, to, [&](uint16_t* row, size_t n) {
        for (size_t i = 0; i < n; ++i)
            row[i] = src[i] == key ? row[i] : BlendPixel(row[i], src[i], alpha);
        src += m_width;
    });
}
