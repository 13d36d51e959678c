// SPDX-License-Identifier: GPL-3.0-or-later
// Clipping and placement of points, spans, rectangles and segments.
#include "kdmlib/iGeometry.h"

#include <algorithm>

// Integer geometry without shared state: each function works on its arguments alone, and most of
// the clipping ones write the result back into them. Rectangles and spans are handled one axis at
// a time, with x2 and y2 as inclusive last pixels, hence the + 1 and - 1 terms. Lines are cut edge
// by edge using outcodes, and the circle test compares squared distances so that it needs no
// square root or division.
bool IntersectRect(iRect& out, const iRect& a, const iRect& b)
{
    const int32_t left = std::max(a.x, b.x);
    const int32_t top = std::max(a.y, b.y);
    const int32_t width = std::min(a.x2(), b.x2()) - left + 1;
    const int32_t height = std::min(a.y2(), b.y2()) - top + 1;
    if (width <= 0 || height <= 0)
        return false;
    out = iRect(left, top, width, height);
    return true;
}

namespace {

// One axis of ClipRect: pos/len is clipped to the range that starts at lo and is size long.
bool ClipSpan(int32_t& pos, int32_t& len, int32_t lo, int32_t size)
{
    if (pos < lo) {
        // Only a span that ends before lo fails here; one that ends exactly at lo leaves length 0,
        // which ClipRect rejects afterwards. With lo 0, pos -3 and len 10 become pos 0 and len 7.
        if (len < lo - pos)
            return false;
        len = pos + len - lo;
        pos = lo;
    }
    const int32_t lastBound = lo + size - 1;
    const int32_t last = pos + len - 1;
    if (lastBound < last) {
        if (len < last - lastBound)
            return false;
        len = lo + size - pos;
    }
    return true;
}

} // namespace

bool ClipRect(iRect& rect, const iRect& bounds)
{
    // The x axis is written back before y is tested, so rect may be changed even when the result
    // is false.
    if (!ClipSpan(rect.x, rect.w, bounds.x, bounds.w) || !ClipSpan(rect.y, rect.h, bounds.y, bounds.h))
        return false;
    return rect.w != 0 && rect.h != 0;
}

namespace {

// v clamped to the range that starts at lo and is size long (to lo itself when the range is empty).
int32_t ClampToRange(int32_t v, int32_t lo, int32_t size)
{
    return std::clamp(v, lo, std::max(lo, lo + size - 1));
}

} // namespace

bool ClipHLine(iPoint& point, int32_t& x2, const iRect& bounds)
{
    if (point.y < bounds.y || point.y > bounds.y2())
        return false;
    // A span wholly to one side has both ends clamped to the same edge column, so the final
    // comparison rejects it along with single-column spans.
    point.x = ClampToRange(point.x, bounds.x, bounds.w);
    x2 = ClampToRange(x2, bounds.x, bounds.w);
    return point.x != x2;
}

bool ClipVLine(iPoint& point, int32_t& y2, const iRect& bounds)
{
    if (point.x < bounds.x || point.x > bounds.x2())
        return false;
    point.y = ClampToRange(point.y, bounds.y, bounds.h);
    y2 = ClampToRange(y2, bounds.y, bounds.h);
    return point.y != y2;
}

iRect AlignRect(const iSize& size, const iRect& box, uint32_t flags)
{
    // Centring halves box and size separately, so odd sizes round on their own: a width of 3 in a
    // box of 4 lands at offset 2 - 1 = 1. A size larger than the box gets a negative offset and
    // hangs over both sides.
    int32_t y;
    if (flags & AlignTop)
        y = box.y;
    else if (flags & AlignBottom)
        y = box.y + box.h - size.h;
    else
        y = box.y + (box.h >> 1) - (size.h >> 1);

    int32_t x;
    if (flags & AlignLeft)
        x = box.x;
    else if (flags & AlignRight)
        x = box.x + box.w - size.w;
    else
        x = box.x + (box.w >> 1) - (size.w >> 1);
    return iRect(x, y, size.w, size.h);
}

bool ClampPoint(iPoint& point, const iRect& rect)
{
    point.x = ClampToRange(point.x, rect.x, rect.w);
    point.y = ClampToRange(point.y, rect.y, rect.h);
    return true;
}

namespace {

enum : uint32_t
{
    OutBottom = 1,
    OutTop = 2,
    OutRight = 4,
    OutLeft = 8,
};

uint32_t OutCode(const iPoint& p, const iRect& rect)
{
    uint32_t code = 0;
    if (p.x < rect.x)
        code |= OutLeft;
    else if (p.x > rect.x2())
        code |= OutRight;
    if (p.y < rect.y)
        code |= OutTop;
    else if (p.y > rect.y2())
        code |= OutBottom;
    return code;
}

} // namespace

bool ClipLine(iPoint& p1, iPoint& p2, const iRect& rect)
{
    uint32_t code1 = OutCode(p1, rect);
    uint32_t code2 = OutCode(p2, rect);
    for (;;) {
        if ((code1 | code2) == 0)
            return true;
        // Both ends lie beyond the same edge, so no part can be inside. Past this test the ends
        // differ on the axis being cut, which keeps the divisions below from dividing by zero.
        if (code1 & code2)
            return false;
        const bool first = code1 != 0;
        iPoint& p = first ? p1 : p2;
        const uint32_t code = first ? code1 : code2;
        // 64-bit products: the interpolation of far-away ends must not overflow.
        const int64_t dx = int64_t(p2.x) - p1.x;
        const int64_t dy = int64_t(p2.y) - p1.y;
        if (code & (OutLeft | OutRight)) {
            const int32_t edge = (code & OutLeft) ? rect.x : rect.x2();
            // Example: with rect 0, 0, 10, 10, the end (-10, 0) of a line to (5, 6) moves to x 0
            // and y 0 + 6 * 10 / 15 = 4.
            p.y = int32_t(p.y + dy * (edge - p.x) / dx);
            p.x = edge;
        } else {
            const int32_t edge = (code & OutTop) ? rect.y : rect.y2();
            p.x = int32_t(p.x + dx * (edge - p.y) / dy);
            p.y = edge;
        }
        (first ? code1 : code2) = OutCode(p, rect);
    }
}

bool SegmentHitsCircle(int32_t cx, int32_t cy, int32_t radius, const iPoint& start, const iPoint& end)
{
    // Products in 64 bits, so that battlefield-sized values cannot overflow.
    const int64_t dx = int64_t(end.x) - start.x;
    const int64_t dy = int64_t(end.y) - start.y;
    const int64_t mx = int64_t(start.x) - cx;
    const int64_t my = int64_t(start.y) - cy;
    // With t running from 0 at start to 1 at end, e*t*t + f*t + c is the squared distance to the
    // centre less the squared radius. f > 0 means the segment leads away, so start is nearest.
    const int64_t f = 2 * (dx * mx + dy * my);
    const int64_t c = mx * mx + my * my - int64_t(radius) * radius;
    const int64_t e = dx * dx + dy * dy;
    if (f > 0)
        return c < 0;
    if (-f < 2 * e)
        return 4 * e * c - f * f < 0;
    // Here the end point is nearest. A segment of zero length also arrives here, with e and f 0,
    // and is tested as a point.
    return c + f + e < 0;
}
