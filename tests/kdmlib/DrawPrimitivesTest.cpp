// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the rectangle and line primitives: the worked figures of every formula and clipping at each edge.
#include "DibTestUtil.h"

#include <gtest/gtest.h>

TEST(DrawPrimitives, PixelFormulas)
{
    struct Case
    {
        const char* name;
        uint16_t before;
        void (*draw)(iDib&);
        uint16_t after;
    };
    const iRect all{0, 0, 1, 1};
    static const iRect* r = &all;
    const Case cases[] = {
        {"fill 255 stores", 0x0000, [](iDib& d) { d.FillRect(*r, 0x1234); }, 0x1234},
        {"fill 128 white over black", 0x0000, [](iDib& d) { d.FillRect(*r, kWhite, 128); }, Pack565(15, 31, 15)},
        {"fill 128 black over white moves further", kWhite, [](iDib& d) { d.FillRect(*r, kBlack, 128); },
         Pack565(15, 31, 15)},
        {"fill 0 keeps", 0x1234, [](iDib& d) { d.FillRect(*r, kWhite, 0); }, 0x1234},
        {"fill 254 stops short", 0x0000, [](iDib& d) { d.Fill(kWhite, 254); }, Pack565(30, 62, 30)},
        {"darken white", kWhite, [](iDib& d) { d.DarkenRect(*r); }, 0x7BEF},
        {"darken halves each channel", Pack565(17, 33, 3), [](iDib& d) { d.DarkenRect(*r); }, Pack565(8, 16, 1)},
        {"shade white", kWhite, [](iDib& d) { d.ShadeRect(*r); }, 0x7BEF + 0x39E7},
        {"shade", Pack565(20, 40, 4), [](iDib& d) { d.ShadeRect(*r); }, Pack565(15, 30, 3)},
        {"grey of black", kBlack, [](iDib& d) { d.GrayRect(*r); }, 0x18E3},
        {"grey of white", kWhite, [](iDib& d) { d.GrayRect(*r); }, 0x7BEF + 0x18E3},
        {"grey follows green only", Pack565(31, 20, 0), [](iDib& d) { d.GrayRect(*r); },
         static_cast<uint16_t>(((10 * 0x0841 >> 1) & 0x7BEF) + 0x18E3)},
    };
    for (const Case& c : cases) {
        iDib dib = MakeDib(1, 1, c.before);
        c.draw(dib);
        EXPECT_EQ(PixelAt(dib, 0, 0), c.after) << c.name;
    }
}

TEST(DrawPrimitives, RectanglesClipAtEveryEdge)
{
    struct Case
    {
        iRect rect;
        iRect covered; // empty when nothing is drawn
    };
    const Case cases[] = {
        {{2, 2, 3, 3}, {2, 2, 3, 3}},
        {{-2, -2, 4, 4}, {0, 0, 2, 2}},
        {{6, 6, 4, 4}, {6, 6, 2, 2}},
        {{-1, 3, 10, 1}, {0, 3, 8, 1}},
        {{3, -5, 1, 20}, {3, 0, 1, 8}},
        {{-4, 0, 4, 8}, {}},
        {{8, 0, 1, 8}, {}},
        {{0, -3, 8, 3}, {}},
        {{0, 8, 8, 3}, {}},
        {{0, 0, 0, 5}, {}},
        {{2, 2, -3, 2}, {}},
        {{-100, -100, 300, 300}, {0, 0, 8, 8}},
    };
    for (const Case& c : cases) {
        iDib dib = MakeDib(8, 8, kWhite);
        dib.FillRect(c.rect, 0x1111);
        dib.DarkenRect(c.rect);
        const int32_t area = c.covered.w * c.covered.h;
        EXPECT_EQ(CountPixels(dib, (0x1111 >> 1) & 0x7BEF), area) << c.rect.x << "," << c.rect.y;
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                if (c.covered.Contains({x, y})) {
                    EXPECT_EQ(PixelAt(dib, x, y), (0x1111 >> 1) & 0x7BEF);
                }
            }
        }
    }
}

// Long fills go through 32-bit stores: every start alignment and length covers exactly its pixels, in a row
// of its own and as rows as wide as the surface.
TEST(DrawPrimitives, FillsCoverExactlyTheirPixelsAtEveryAlignment)
{
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t w = 0; w <= 44; ++w) {
            iDib dib = MakeDib(48, 3, kWhite);
            dib.FillRect({x, 1, w, 1}, 0x1234);
            for (int32_t y = 0; y < 3; ++y) {
                for (int32_t i = 0; i < 48; ++i) {
                    const bool inside = y == 1 && i >= x && i < x + w;
                    ASSERT_EQ(PixelAt(dib, i, y), inside ? 0x1234 : kWhite) << x << "+" << w << " at " << i << "," << y;
                }
            }
        }
    }
    for (int32_t width : {1, 7, 9, 33}) {
        iDib dib = MakeDib(width, 4, kWhite);
        dib.FillRect({0, 1, width, 2}, 0x1234);
        EXPECT_EQ(CountPixels(dib, 0x1234), 2 * width) << width;
        EXPECT_EQ(PixelAt(dib, width - 1, 0), kWhite);
        EXPECT_EQ(PixelAt(dib, 0, 3), kWhite);
    }
}

TEST(DrawPrimitives, LinesAndTheirEnds)
{
    struct Case
    {
        bool horizontal;
        iPoint start;
        int32_t end;
        int64_t drawn;
    };
    const Case cases[] = {
        {true, {5, 1}, 5, 0},   {true, {5, 1}, 6, 2},   {true, {6, 1}, 5, 2},   {true, {0, 1}, 9, 10},
        {true, {-5, 1}, 0, 0},  {true, {-5, 1}, 1, 2},  {true, {8, 1}, 40, 2},  {true, {9, 1}, 40, 0},
        {true, {0, -1}, 9, 0},  {true, {0, 10}, 9, 0},  {false, {1, 5}, 5, 0},  {false, {1, 5}, 6, 1},
        {false, {1, 6}, 5, 1},  {false, {1, 0}, 9, 9},  {false, {1, 0}, 40, 9}, {false, {1, -9}, 1, 1},
        {false, {-1, 0}, 9, 0}, {false, {10, 0}, 9, 0},
    };
    for (const Case& c : cases) {
        iDib dib = MakeDib(10, 10);
        if (c.horizontal)
            dib.HLine(c.start, c.end, kWhite);
        else
            dib.VLine(c.start, c.end, kWhite);
        EXPECT_EQ(CountPixels(dib, kWhite), c.drawn)
            << (c.horizontal ? "H " : "V ") << c.start.x << "," << c.start.y << " to " << c.end;
    }

    // A vertical line leaves out its larger end's row, whichever end it is given as.
    iDib dib = MakeDib(3, 10);
    dib.VLine({1, 7}, 2, kWhite);
    EXPECT_EQ(PixelAt(dib, 1, 2), kWhite);
    EXPECT_EQ(PixelAt(dib, 1, 6), kWhite);
    EXPECT_EQ(PixelAt(dib, 1, 7), kBlack);
}

TEST(DrawPrimitives, LinesBlendByDifferentRules)
{
    // HLine blends toward the colour (white over white stays white); VLine uses the single-pixel rule,
    // which loses a step at any alpha below 256.
    iDib dib = MakeDib(4, 4, kWhite);
    dib.HLine({0, 0}, 3, kWhite, 128);
    dib.VLine({0, 1}, 3, kWhite, 128);
    EXPECT_EQ(PixelAt(dib, 1, 0), kWhite);
    EXPECT_EQ(PixelAt(dib, 0, 1), Pack565(30, 62, 30));
    EXPECT_EQ(PixelAt(dib, 0, 3), kWhite);
}

TEST(DrawPrimitives, FrameRect)
{
    iDib dib = MakeDib(6, 5);
    dib.FrameRect({1, 1, 4, 3}, kWhite);
    const char* expected[] = {"......", ".####.", ".#..#.", ".####.", "......"};
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(PixelAt(dib, x, y), expected[y][x] == '#' ? kWhite : kBlack) << x << "," << y;

    // Blended, the top corners get two coats and the bottom corners one.
    dib.Fill(kBlack);
    dib.FrameRect({1, 1, 4, 3}, kWhite, 128);
    const uint16_t once = Pack565(15, 31, 15);
    const uint16_t twice = BlendPixel(once, kWhite, 128);
    EXPECT_EQ(twice, Pack565(22, 46, 22));
    EXPECT_EQ(PixelAt(dib, 1, 1), twice);
    EXPECT_EQ(PixelAt(dib, 4, 1), twice);
    EXPECT_EQ(PixelAt(dib, 2, 1), once);
    EXPECT_EQ(PixelAt(dib, 1, 2), once);
    EXPECT_EQ(PixelAt(dib, 1, 3), once);
    EXPECT_EQ(PixelAt(dib, 4, 3), once);
    EXPECT_EQ(PixelAt(dib, 2, 2), kBlack);

    // A frame cut by the surface draws its visible sides from the unclipped corners; the right side, cut
    // at the bottom, still leaves out its last (clipped) row.
    dib.Fill(kBlack);
    dib.FrameRect({-2, 2, 5, 10}, kWhite);
    EXPECT_EQ(PixelAt(dib, 0, 2), kWhite);
    EXPECT_EQ(PixelAt(dib, 2, 2), kWhite);
    EXPECT_EQ(PixelAt(dib, 2, 3), kWhite);
    EXPECT_EQ(PixelAt(dib, 2, 4), kBlack);
    EXPECT_EQ(PixelAt(dib, 0, 3), kBlack);
    EXPECT_EQ(CountPixels(dib, kWhite), 4);

    dib.Fill(kBlack);
    dib.FrameRect({6, 0, 3, 3}, kWhite);
    EXPECT_EQ(CountPixels(dib, kWhite), 0) << "a frame beside the surface draws nothing";
}

TEST(DrawPrimitives, GradientRect)
{
    struct Case
    {
        iRect rect;
        uint16_t top, bottom;
        int32_t firstRow;
        std::vector<uint16_t> rows; // colours of the visible rows from firstRow
    };
    const Case cases[] = {
        {{0, 0, 2, 2}, 0x1234, 0xFEDC, 0, {0x1234, 0xFEDC}},
        {{0, 0, 2, 1}, 0x1234, 0xFEDC, 0, {0x1234}},
        {{0, 0, 2, 5},
         kBlack,
         kWhite,
         0,
         {Pack565(0, 0, 0), Pack565(7, 15, 7), Pack565(15, 31, 15), Pack565(23, 47, 23), kWhite}},
        // Toward darker, the division truncates toward zero: 31 - 31 / 2 = 16.
        {{0, 0, 2, 3}, kWhite, kBlack, 0, {kWhite, Pack565(16, 32, 16), kBlack}},
        // Cut at the top: the visible rows keep their places in the whole gradient.
        {{0, -2, 2, 5}, kBlack, kWhite, 0, {Pack565(15, 31, 15), Pack565(23, 47, 23), kWhite}},
        // Cut at the bottom of the 5-row surface.
        {{0, 2, 2, 5}, kBlack, kWhite, 2, {Pack565(0, 0, 0), Pack565(7, 15, 7), Pack565(15, 31, 15)}},
        // A one-row rectangle cut from a taller one still counts its full height.
        {{0, -1, 2, 2}, kBlack, kWhite, 0, {kWhite}},
    };
    for (const Case& c : cases) {
        iDib dib = MakeDib(2, 5, 0x5555);
        dib.GradientRect(c.rect, c.top, c.bottom);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int32_t y = c.firstRow + static_cast<int32_t>(i);
            EXPECT_EQ(PixelAt(dib, 0, y), c.rows[i]) << "rect y " << c.rect.y << " h " << c.rect.h << " row " << y;
            EXPECT_EQ(PixelAt(dib, 1, y), c.rows[i]);
        }
        EXPECT_EQ(CountPixels(dib, 0x5555), 10 - 2 * static_cast<int64_t>(c.rows.size()));
    }
}
