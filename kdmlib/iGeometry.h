// SPDX-License-Identifier: GPL-3.0-or-later
// Integer points, sizes and rectangles, and the clipping and placement routines that drawing and layout rest on.
#pragma once

#include <cstdint>

struct iPoint
{
    int32_t x = 0;
    int32_t y = 0;

    constexpr iPoint() = default;
    constexpr iPoint(int32_t px, int32_t py) : x(px), y(py) {}

    constexpr iPoint& operator+=(const iPoint& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr iPoint& operator-=(const iPoint& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    friend constexpr iPoint operator+(iPoint a, const iPoint& b) { return a += b; }
    friend constexpr iPoint operator-(iPoint a, const iPoint& b) { return a -= b; }
    friend constexpr bool operator==(const iPoint&, const iPoint&) = default;
};

struct iSize
{
    int32_t w = 0;
    int32_t h = 0;

    constexpr iSize() = default;
    constexpr iSize(int32_t width, int32_t height) : w(width), h(height) {}

    friend constexpr bool operator==(const iSize&, const iSize&) = default;
};

// Covers the pixels x .. x + w - 1 and y .. y + h - 1; a width or height of 0 makes it empty.
struct iRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    constexpr iRect() = default;
    constexpr iRect(int32_t px, int32_t py, int32_t width, int32_t height) : x(px), y(py), w(width), h(height) {}
    constexpr iRect(const iPoint& pos, const iSize& size) : x(pos.x), y(pos.y), w(size.w), h(size.h) {}

    // Right and bottom edges: the last pixel column and row.
    constexpr int32_t x2() const { return x + w - 1; }
    constexpr int32_t y2() const { return y + h - 1; }
    constexpr iPoint Point() const { return {x, y}; }
    constexpr iSize Size() const { return {w, h}; }
    constexpr bool IsEmpty() const { return w == 0 || h == 0; }

    constexpr bool Contains(const iPoint& p) const { return x <= p.x && p.x < x + w && y <= p.y && p.y < y + h; }
    constexpr void Inflate(int32_t n)
    {
        x -= n;
        y -= n;
        w += 2 * n;
        h += 2 * n;
    }
    constexpr void Deflate(int32_t n) { Inflate(-n); }
    constexpr void Deflate(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        x += left;
        y += top;
        w -= left + right;
        h -= top + bottom;
    }

    friend constexpr bool operator==(const iRect&, const iRect&) = default;
};

// Markers for "no position", "no size" and "no rectangle" (text drawn at a point rather than in a box).
inline constexpr iPoint cInvalidPoint{0x7FFF, 0x7FFF};
inline constexpr iSize cInvalidSize{0xFFFF, 0xFFFF};
inline constexpr iRect cInvalidRect{0x7FFF, 0x7FFF, 0xFFFF, 0xFFFF};

// Flags of AlignRect; an axis without a flag is centred. Top wins over bottom, left over right.
enum iAlignFlags : uint32_t
{
    AlignTop = 1,
    AlignRight = 2,
    AlignBottom = 4,
    AlignLeft = 8,
    AlignCenter = 0,
};

// The common part of a and b into out; false, leaving out untouched, when they share no pixel.
bool IntersectRect(iRect& out, const iRect& a, const iRect& b);
// True when the two rectangles share at least one pixel.
constexpr bool RectsOverlap(const iRect& a, const iRect& b)
{
    const int32_t right = a.x2() < b.x2() ? a.x2() : b.x2(), bottom = a.y2() < b.y2() ? a.y2() : b.y2();
    return right >= (a.x > b.x ? a.x : b.x) && bottom >= (a.y > b.y ? a.y : b.y);
}
// Clips rect to bounds in place; false when nothing remains.
bool ClipRect(iRect& rect, const iRect& bounds);
// Clips the span point.x .. x2 on row point.y (point.x <= x2) to bounds; false when less than two columns remain.
bool ClipHLine(iPoint& point, int32_t& x2, const iRect& bounds);
// Clips the span point.y .. y2 on column point.x (point.y <= y2) to bounds; false when less than two rows remain.
bool ClipVLine(iPoint& point, int32_t& y2, const iRect& bounds);
// One axis of ClipBlit: dst/src positions and the working length len.
constexpr bool ClipBlitAxis(int32_t& dst, int32_t dstLo, int32_t dstSize, int32_t& src, int32_t srcSize, int32_t& len)
{
    if (src < 0) {
        dst -= src;
        len += src;
        src = 0;
    }
    if (src + len > srcSize)
        len = srcSize - src;
    if (dst < dstLo) {
        src += dstLo - dst;
        len -= dstLo - dst;
        dst = dstLo;
    }
    if (dst + len >= dstLo + dstSize)
        len = dstLo + dstSize - dst;
    return len > 0;
}

// Clips a blit's destination and source rectangles together so that they keep the same size. The source
// bounds start at 0, 0. Inline: every sprite and surface blit starts with it.
constexpr bool ClipBlit(iRect& dstRect, const iRect& dstBounds, iRect& srcRect, const iRect& srcBounds)
{
    if (!RectsOverlap(dstRect, dstBounds) || !RectsOverlap(srcRect, srcBounds))
        return false;
    int32_t w = srcRect.w;
    int32_t h = srcRect.h;
    if (!ClipBlitAxis(dstRect.x, dstBounds.x, dstBounds.w, srcRect.x, srcBounds.w, w) ||
        !ClipBlitAxis(dstRect.y, dstBounds.y, dstBounds.h, srcRect.y, srcBounds.h, h))
        return false;
    dstRect.w = srcRect.w = w;
    dstRect.h = srcRect.h = h;
    return true;
}
// Places a size inside a box by iAlignFlags.
iRect AlignRect(const iSize& size, const iRect& box, uint32_t flags);
// Moves the point into the rectangle; always true.
bool ClampPoint(iPoint& point, const iRect& rect);
// Clips the segment p1-p2 to the rectangle (Cohen-Sutherland); false when nothing of it lies inside.
bool ClipLine(iPoint& p1, iPoint& p2, const iRect& rect);
// Whether the segment from start to end comes strictly closer than radius to the centre (cx, cy).
bool SegmentHitsCircle(int32_t cx, int32_t cy, int32_t radius, const iPoint& start, const iPoint& end);
