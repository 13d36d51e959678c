// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of points, rectangles and the clipping and placement routines.
#include "kdmlib/iGeometry.h"

#include <gtest/gtest.h>

// Checks the rectangle arithmetic and the clipping, placement and hit routines against numbers
// worked out by hand. Rectangles are x, y, width and height, and their right and bottom edges lie
// just outside, while the ends of spans and lines are themselves part of the shape. The clipping
// routines change their arguments in place and return false when nothing is left to draw, so most
// cases check both the result and the changed values.
TEST(Geometry, ValueOperations)
{
    iPoint p(3, 4);
    p += iPoint(-1, 2);
    EXPECT_EQ(p, iPoint(2, 6));
    EXPECT_EQ(iSize(1, 2), iSize(1, 2));
    EXPECT_TRUE(iRect(1, 2, 3, 4) != iRect(1, 2, 3, 5));
    EXPECT_EQ(cInvalidRect, iRect(32767, 32767, 65535, 65535));
    EXPECT_EQ(cInvalidSize, iSize(65535, 65535));

    // Covers columns 10 to 14 and rows 20 to 22, so (15, 22) and (14, 23) are the first points
    // outside.
    const iRect r(10, 20, 5, 3);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({14, 22}));
    EXPECT_FALSE(r.Contains({15, 22}));
    EXPECT_FALSE(r.Contains({14, 23}));
    EXPECT_FALSE(r.Contains({9, 20}));

    iRect g = r;
    // Each side moves out by 2: x 10 - 2, y 20 - 2, width 5 + 4, height 3 + 4.
    g.Inflate(2);
    EXPECT_EQ(g, iRect(8, 18, 9, 7));
    g.Deflate(2);
    EXPECT_EQ(g, r);
    // The order is left, top, right, bottom: x 10 + 1, y 20 + 2, width 5 - 1 - 3 and height 3 - 2
    // - 0.
    g.Deflate(1, 2, 3, 0);
    EXPECT_EQ(g, iRect(11, 22, 1, 1));
}

TEST(Geometry, ClipRect)
{
    const iRect bounds(0, 0, 320, 240);
    struct Case
    {
        iRect in;
        bool result;
        iRect out;
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, true, {10, 10, 20, 20}},
        {{-5, -6, 20, 20}, true, {0, 0, 15, 14}},
        {{310, 230, 20, 20}, true, {310, 230, 10, 10}},
        {{-10, 0, 10, 5}, false, {}}, // ends at bounds.x - 1
        {{320, 0, 10, 5}, false, {}}, // starts at the right edge + 1
        {{0, 240, 10, 5}, false, {}}, // starts below the bottom
        {{-30, 0, 10, 5}, false, {}}, // wholly left
        {{-10, -10, 400, 300}, true, {0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        iRect r = c.in;
        EXPECT_EQ(ClipRect(r, bounds), c.result) << c.in.x << "," << c.in.y;
        // The rectangle is compared only after a success; what a rejected one holds is not checked
        // here.
        if (c.result) {
            EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y;
        }
    }
}

TEST(Geometry, IntersectAndOverlap)
{
    iRect out(1, 1, 1, 1);
    // The common part runs from column 5 and row 6 up to the edges at 10, which leaves 5 by 4.
    EXPECT_TRUE(IntersectRect(out, {0, 0, 10, 10}, {5, 6, 10, 10}));
    EXPECT_EQ(out, iRect(5, 6, 5, 4));
    const iRect before = out;
    EXPECT_FALSE(IntersectRect(out, {0, 0, 10, 10}, {10, 0, 5, 5}));
    EXPECT_EQ(out, before) << "a failed intersection leaves out untouched";

    // Pixel (9, 9) is the last one inside the first rectangle. The two calls below only touch an
    // edge, which is no overlap.
    EXPECT_TRUE(RectsOverlap({0, 0, 10, 10}, {9, 9, 1, 1}));
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {10, 9, 1, 1}));
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {0, -1, 5, 1}));
}

TEST(Geometry, ClipSpans)
{
    const iRect bounds(0, 0, 100, 50);
    iPoint p(-10, 5);
    // x2 is the last column of the span, not a width, so 200 is clamped to 99 and not to 100.
    int32_t x2 = 200;
    EXPECT_TRUE(ClipHLine(p, x2, bounds));
    EXPECT_EQ(p, iPoint(0, 5));
    EXPECT_EQ(x2, 99);

    // 120 and 130 both become 99. A span whose ends are equal counts as empty, the same rule that
    // rejects the one-pixel span below.
    p = {120, 5};
    x2 = 130;
    EXPECT_FALSE(ClipHLine(p, x2, bounds)) << "both ends clamp to the same column";
    p = {10, 50};
    x2 = 20;
    EXPECT_FALSE(ClipHLine(p, x2, bounds)) << "row below the bounds";
    p = {10, 10};
    x2 = 10;
    EXPECT_FALSE(ClipHLine(p, x2, bounds)) << "a one-pixel span draws nothing";

    // The same rules turned upright: rows -3 to 70 become 0 to 49, and column 100 below is the
    // first one outside.
    p = {5, -3};
    int32_t y2 = 70;
    EXPECT_TRUE(ClipVLine(p, y2, bounds));
    EXPECT_EQ(p, iPoint(5, 0));
    EXPECT_EQ(y2, 49);
    p = {100, 0};
    y2 = 10;
    EXPECT_FALSE(ClipVLine(p, y2, bounds));
}

TEST(Geometry, ClipBlit)
{
    const iRect dstBounds(0, 0, 320, 240);
    const iRect srcBounds(0, 0, 40, 30);

    // Source and destination must stay the same size and in step. The 5 columns left of the source
    // do not exist, so the destination starts 5 later and both lose 5 of their width.
    iRect dst(100, 100, 40, 30);
    iRect src(-5, 0, 40, 30);
    EXPECT_TRUE(ClipBlit(dst, dstBounds, src, srcBounds));
    EXPECT_EQ(dst, iRect(105, 100, 35, 30)) << "negative source x moves the destination right";
    EXPECT_EQ(src, iRect(0, 0, 35, 30));

    // The 10 columns cut at the left move the source x to 10. The bottom, 230 + 30 = 260, passes
    // 240 by 20, so 10 rows stay.
    dst = {-10, 230, 40, 30};
    src = {0, 0, 40, 30};
    EXPECT_TRUE(ClipBlit(dst, dstBounds, src, srcBounds));
    EXPECT_EQ(dst, iRect(0, 230, 30, 10));
    EXPECT_EQ(src, iRect(10, 0, 30, 10));

    dst = {10, 10, 40, 30};
    // 30 + 40 passes the source width of 40 by 30, and 20 + 30 passes its height of 30 by 20, so
    // 10 by 10 remain.
    src = {30, 20, 40, 30};
    EXPECT_TRUE(ClipBlit(dst, dstBounds, src, srcBounds));
    EXPECT_EQ(dst, iRect(10, 10, 10, 10)) << "source cut at its bounds";
    EXPECT_EQ(src, iRect(30, 20, 10, 10));

    // First the destination and then the source begins exactly at its right edge; either one alone
    // leaves nothing to copy.
    dst = {320, 0, 10, 10};
    src = {0, 0, 10, 10};
    EXPECT_FALSE(ClipBlit(dst, dstBounds, src, srcBounds));
    dst = {0, 0, 10, 10};
    src = {40, 0, 10, 10};
    EXPECT_FALSE(ClipBlit(dst, dstBounds, src, srcBounds));
}

// An axis without a flag is centred, so AlignTop alone still gives x = 10 + 50 - 15 = 45. When
// opposite flags are both set, top wins over bottom and left over right. In the negative box half
// of -3 is -2, so x is -2 - 1 = -3; rounding toward zero would give -2.
TEST(Geometry, AlignRect)
{
    const iRect box(10, 20, 100, 50);
    const iSize size(30, 11);
    struct Case
    {
        uint32_t flags;
        iPoint at;
    };
    const Case cases[] = {
        {AlignCenter, {10 + 50 - 15, 20 + 25 - 5}},
        {AlignTop, {45, 20}},
        {AlignBottom, {45, 20 + 50 - 11}},
        {AlignTop | AlignBottom, {45, 20}},
        {AlignLeft, {10, 40}},
        {AlignRight, {10 + 100 - 30, 40}},
        {AlignLeft | AlignRight | AlignBottom, {10, 59}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignRect(size, box, c.flags), iRect(c.at, size)) << c.flags;

    // A box narrower than the size: the result starts left of the box.
    EXPECT_EQ(AlignRect({30, 10}, {0, 0, 10, 10}, AlignCenter), iRect(-10, 0, 30, 10));
    // Halves of odd and negative values are taken downward.
    EXPECT_EQ(AlignRect({3, 3}, {0, 0, -3, 0}, AlignCenter), iRect(-3, -1, 3, 3));
}

TEST(Geometry, ClampPoint)
{
    // Each axis is clamped by itself to the last column or row inside, so 300 becomes 239 and not
    // 240.
    iPoint p(-4, 300);
    EXPECT_TRUE(ClampPoint(p, {0, 0, 320, 240}));
    EXPECT_EQ(p, iPoint(0, 239));
    p = {400, 5};
    EXPECT_TRUE(ClampPoint(p, {0, 0, 320, 240}));
    EXPECT_EQ(p, iPoint(319, 5));
}

TEST(Geometry, ClipLine)
{
    const iRect rect(0, 0, 100, 100);
    iPoint a(10, 10), b(50, 60);
    EXPECT_TRUE(ClipLine(a, b, rect));
    EXPECT_EQ(a, iPoint(10, 10));
    EXPECT_EQ(b, iPoint(50, 60));

    // Both ends lie left of the rectangle, so no part of the line can be inside.
    a = {-10, 5};
    b = {-1, 50};
    EXPECT_FALSE(ClipLine(a, b, rect));
    EXPECT_EQ(a, iPoint(-10, 5)) << "rejected ends do not move";
    EXPECT_EQ(b, iPoint(-1, 50));

    // The clipped ends are pixels inside the rectangle, so the right one stops at 99.
    a = {-50, 50};
    b = {150, 50};
    EXPECT_TRUE(ClipLine(a, b, rect));
    EXPECT_EQ(a, iPoint(0, 50));
    EXPECT_EQ(b, iPoint(99, 50));

    a = {-10, -10};
    b = {109, 109};
    EXPECT_TRUE(ClipLine(a, b, rect));
    EXPECT_EQ(a, iPoint(0, 0));
    EXPECT_EQ(b, iPoint(99, 99));

    // A vertical line has no x difference; only y may change, and x stays 50.
    a = {50, -20};
    b = {50, 20};
    EXPECT_TRUE(ClipLine(a, b, rect));
    EXPECT_EQ(a, iPoint(50, 0));
    EXPECT_EQ(b, iPoint(50, 20));

    // The line is y = x + 110. The start is outside only on the left and the end only below, so no
    // single side rules it out. At x = 0 it is already at y = 110, under the last row, 99.
    a = {-20, 90};
    b = {20, 130};
    EXPECT_FALSE(ClipLine(a, b, rect)) << "passes by the corner";
}

TEST(Geometry, SegmentHitsCircle)
{
    struct Case
    {
        iPoint start, end;
        bool hit;
    };
    // Circle at (50, 50), radius 10.
    const Case cases[] = {
        {{0, 50}, {100, 50}, true},   // straight through
        {{0, 61}, {100, 61}, false},  // passes outside
        {{0, 59}, {100, 59}, true},   // grazes inside
        {{0, 60}, {100, 60}, false},  // tangent: tests are strict
        {{52, 50}, {100, 50}, true},  // starts inside, runs away
        {{0, 50}, {30, 50}, false},   // stops before the circle
        {{0, 50}, {45, 50}, true},    // ends inside
        {{45, 45}, {45, 45}, true},   // zero length inside
        {{30, 30}, {30, 30}, false},  // zero length outside
        {{70, 50}, {100, 50}, false}, // starts outside, runs away
    };
    // The nearest point of the segment decides, not of the endless line: (0, 50) to (30, 50) aims
    // at the circle but stops 20 from the centre. A zero-length segment is judged as a point: (45,
    // 45) is about 7.1 away and hits. At y = 60 the distance is exactly 10, which is no hit.
    for (const Case& c : cases)
        EXPECT_EQ(SegmentHitsCircle(50, 50, 10, c.start, c.end), c.hit)
            << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y;
}
