// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing sprites: coded rows, clipping at every edge, alpha, shades and shadows, masks, tiles and bars.
#include "SpriteTestFiles.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <gtest/gtest.h>

using namespace SpriteTest;

namespace {

constexpr uint16_t cBack = 0x4208; // a mid grey the tests draw over
constexpr uint16_t A = 0xF800, B = 0x07E0, C = 0x001F, W = 0xFFFF, _ = cClear;

// Sprite ids of the test bank.
enum : uint32_t
{
    CodedCross, // 5 x 4 coded, origin (1, -1)
    RawBlock,   // 3 x 2 raw
    Wide,       // 300 x 2 coded: a gap and a stretch longer than one run allows
    Mask,       // 3 x 2 coded mask (an L shape)
    Tile10,     // 10 x 10 raw, pixel = row x 16 + column
    Tall,       // 4 x 6 coded, every pixel opaque
    Count
};

std::vector<Entry> TestSprites()
{
    std::vector<Entry> e(Count);
    e[CodedCross] = Coded(5, 4, {_, _, A, _, _, //
                                 B, B, A, B, B, //
                                 _, _, A, _, _, //
                                 _, _, _, _, _},
                          1, -1);
    e[RawBlock] = Raw(3, 2, {A, B, C, C, B, A});
    std::vector<uint16_t> wide(600, _);
    for (int x = 140; x < 300; ++x) {
        wide[static_cast<size_t>(x)] = static_cast<uint16_t>(x); // row 0: a 140-pixel gap, then 160 pixels
    }
    wide[300 + 299] = W; // row 1: only the last pixel
    e[Wide] = Coded(300, 2, wide);
    e[Mask] = Coded(3, 2, {W, _, _, W, W, W}, 7, 7);
    std::vector<uint16_t> tile;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            tile.push_back(static_cast<uint16_t>(y * 16 + x + 1));
        }
    }
    e[Tile10] = Raw(10, 10, tile);
    e[Tall] = Coded(4, 6, std::vector<uint16_t>(24, W));
    return e;
}

class SpriteDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string path =
            WriteTemp(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".gfx",
                      Bytes(TestSprites()));
        ASSERT_TRUE(mgr.OpenBank(0, iString::FromUtf8(path), iSpriteBank::Read));
        surface.Init(iSize(12, 8), iPixelFormat::RGB565);
        surface.Fill(cBack);
    }

    uint16_t At(int x, int y) const { return *surface.GetPtr(iPoint(x, y)); }

    // The surface as rows of characters: '.' background, else a letter per known colour, '?' anything else.
    std::vector<std::string> Picture() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            std::string row;
            for (int x = 0; x < surface.GetWidth(); ++x) {
                const uint16_t p = At(x, y);
                row += p == cBack ? '.' : p == A ? 'A' : p == B ? 'B' : p == C ? 'C' : p == W ? 'W' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    iSpriteMgr mgr;
    iDib surface;
};

TEST_F(SpriteDraw, CodedSpriteStandsAtItsOrigin)
{
    mgr.Draw(CodedCross, surface, iPoint(2, 2)); // the origin (1, -1) puts the top-left at (3, 1)
    const std::vector<std::string> got = Picture();
    EXPECT_EQ(got[0], "............");
    EXPECT_EQ(got[1], ".....A......");
    EXPECT_EQ(got[2], "...BBABB....");
    EXPECT_EQ(got[3], ".....A......");
    EXPECT_EQ(got[4], "............"); // the empty last row draws nothing
    EXPECT_EQ(mgr.GetSize(CodedCross), iSize(5, 4));
    EXPECT_EQ(mgr.GetOrigin(CodedCross), iPoint(1, -1));
}

TEST_F(SpriteDraw, ClipsAtEveryEdge)
{
    struct Case
    {
        iPoint pos;
        std::vector<std::string> rows; // rows 0-2 of the surface
    };
    // The raw block is 3 x 2 (ABC over CBA); the coded cross 5 x 4 with origin (1, -1).
    const Case raw[] = {
        {{-1, 0}, {"BC..........", "BA..........", "............"}}, // left column cut
        {{10, 0}, {"..........AB", "..........CB", "............"}}, // right column cut
        {{0, -1}, {"CBA.........", "............", "............"}}, // top row cut
        {{4, 7}, {"............", "............", "............"}},  // bottom row cut (row 7 only)
        {{-3, 0}, {"............", "............", "............"}}, // wholly off to the left
        {{12, 0}, {"............", "............", "............"}}, // wholly off to the right
    };
    auto check = [&](uint32_t id, const char* what, const auto& cases) {
        for (const Case& c : cases) {
            surface.Fill(cBack);
            mgr.Draw(id, surface, c.pos);
            const std::vector<std::string> got = Picture();
            for (size_t r = 0; r < c.rows.size(); ++r) {
                EXPECT_EQ(got[r], c.rows[r]) << what << " at " << c.pos.x << "," << c.pos.y << " row " << r;
            }
        }
    };
    check(RawBlock, "raw", raw);
    surface.Fill(cBack);
    mgr.Draw(RawBlock, surface, iPoint(4, 7));
    EXPECT_EQ(Picture()[7], "....ABC.....");

    const Case coded[] = {
        {{-3, 1}, {"A...........", "ABB.........", "A..........."}}, // left part off: exactly the right part
        {{9, 1}, {"............", "..........BB", "............"}},  // right part off
        {{-1, 0}, {"BBABB.......", "..A.........", "............"}}, // top row off
        {{-20, 1}, {"............", "............", "............"}},
    };
    check(CodedCross, "coded", coded);
    surface.Fill(cBack);
    mgr.Draw(CodedCross, surface, iPoint(2, 7)); // bottom: the first two rows show, on rows 6 and 7
    EXPECT_EQ(Picture()[6], ".....A......");
    EXPECT_EQ(Picture()[7], "...BBABB....");
}

TEST_F(SpriteDraw, LongGapsAndStretchesTakeSeveralRuns)
{
    iDib big(iSize(320, 3), iPixelFormat::RGB565);
    big.Fill(cBack);
    mgr.Draw(Wide, big, iPoint(0, 0));
    EXPECT_EQ(*big.GetPtr(iPoint(139, 0)), cBack);
    for (int x = 140; x < 300; ++x) {
        ASSERT_EQ(*big.GetPtr(iPoint(x, 0)), x);
    }
    EXPECT_EQ(*big.GetPtr(iPoint(300, 0)), cBack);
    EXPECT_EQ(*big.GetPtr(iPoint(298, 1)), cBack);
    EXPECT_EQ(*big.GetPtr(iPoint(299, 1)), W);
    // Clipped on both sides, the runs still land in place.
    big.Fill(cBack);
    mgr.Draw(Wide, big, iPoint(-200, 0));
    EXPECT_EQ(*big.GetPtr(iPoint(0, 0)), 200);
    EXPECT_EQ(*big.GetPtr(iPoint(99, 0)), 299);
    EXPECT_EQ(*big.GetPtr(iPoint(100, 0)), cBack);
    EXPECT_EQ(*big.GetPtr(iPoint(99, 1)), W);
}

TEST_F(SpriteDraw, PartOfASprite)
{
    mgr.DrawPart(CodedCross, surface, iRect(2, 0, 3, 2), iPoint(0, 1)); // columns 2-4 of rows 0-1, origin (1, -1)
    EXPECT_EQ(Picture()[0], ".A..........");
    EXPECT_EQ(Picture()[1], ".ABB........");
    EXPECT_EQ(Picture()[2], "............");
    surface.Fill(cBack);
    mgr.DrawPart(RawBlock, surface, iRect(1, 1, 2, 1), iPoint(5, 5));
    EXPECT_EQ(Picture()[5], ".....BA.....");
}

TEST_F(SpriteDraw, AlphaBlendsCodedSpritesOnly)
{
    iDib plain(iSize(12, 8), iPixelFormat::RGB565);
    plain.Fill(cBack);
    mgr.Draw(CodedCross, plain, iPoint(2, 2));
    mgr.DrawAlpha(CodedCross, surface, iPoint(2, 2), 64);
    EXPECT_TRUE(std::equal(plain.GetPtr(), plain.GetPtr() + 96, surface.GetPtr()));

    surface.Fill(0x0000);
    mgr.DrawAlpha(Tall, surface, iPoint(0, 0), 32); // white at half over black: floor(31 / 2) and floor(63 / 2)
    EXPECT_EQ(At(0, 0), (15 << 11) | (31 << 5) | 15);
    surface.Fill(0xFFFF);
    mgr.DrawAlpha(CodedCross, surface, iPoint(2, 2), 32); // red over white: floor moves toward the darker
    EXPECT_EQ(At(5, 1), (31 << 11) | (31 << 5) | 15);     // 63 - 31.5 -> 31, 31 - 15.5 -> 15

    surface.Fill(cBack);
    mgr.DrawAlpha(Tall, surface, iPoint(0, 0), 0);
    EXPECT_EQ(At(0, 0), cBack);
    mgr.DrawAlpha(RawBlock, surface, iPoint(0, 0), 16); // raw sprites are copied whatever the alpha
    EXPECT_EQ(At(0, 0), A);
}

TEST_F(SpriteDraw, ShadeAndDropShadowDarkenUnderOpaquePixels)
{
    const uint16_t shaded = static_cast<uint16_t>(((cBack >> 1) & 0x7BEF) + ((((cBack >> 1) & 0x7BEF) >> 1) & 0x7BEF));
    const uint16_t halved = (cBack >> 1) & 0x7BEF;
    mgr.DrawEffect(CodedCross, surface, iPoint(2, 2), iSpriteMgr::EffectShade);
    EXPECT_EQ(At(5, 1), shaded);
    EXPECT_EQ(At(3, 2), shaded);
    EXPECT_EQ(At(4, 1), cBack);

    surface.Fill(cBack);
    mgr.DrawEffect(CodedCross, surface, iPoint(2, 2), iSpriteMgr::EffectDropShadow);
    EXPECT_EQ(At(4, 3), halved); // (5, 1) moved 1 left and 2 down
    EXPECT_EQ(At(5, 1), cBack);
    EXPECT_EQ(At(2, 4), halved);

    surface.Fill(cBack);
    mgr.DrawEffect(RawBlock, surface, iPoint(0, 0), iSpriteMgr::EffectDropShadow);
    mgr.DrawEffect(RawBlock, surface, iPoint(0, 0), iSpriteMgr::EffectShade);
    mgr.DrawEffect(RawBlock, surface, iPoint(0, 0), iSpriteMgr::EffectCastShadow);
    EXPECT_EQ(Picture()[0], "............"); // no shade or shadow of a raw sprite
    mgr.DrawEffect(RawBlock, surface, iPoint(0, 0), iSpriteMgr::EffectPlain);
    mgr.DrawEffect(RawBlock, surface, iPoint(6, 0), 9);
    EXPECT_EQ(Picture()[0], "ABC...ABC...");
}

TEST_F(SpriteDraw, CastShadowLeansFromEverySecondRow)
{
    // Tall is 4 x 6 at (6, 1): g = 3 shadow rows from sprite rows 0, 2, 4, each one pixel further right,
    // the first at (6 - 3, 1 + 6 - 1 - 3) = (3, 3).
    surface.Init(iSize(14, 10), iPixelFormat::RGB565);
    surface.Fill(W);
    mgr.DrawEffect(Tall, surface, iPoint(6, 1), iSpriteMgr::EffectCastShadow);
    const uint16_t h = (W >> 1) & 0x7BEF;
    std::vector<std::string> rows;
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 14; ++x) {
            row += *surface.GetPtr(iPoint(x, y)) == h ? 's' : '.';
        }
        rows.push_back(row);
    }
    EXPECT_EQ(rows[2], "..............");
    EXPECT_EQ(rows[3], "...ssss.......");
    EXPECT_EQ(rows[4], "....ssss......");
    EXPECT_EQ(rows[5], ".....ssss.....");
    EXPECT_EQ(rows[6], "..............");

    // Clipped at the left edge, the rows keep their shift.
    surface.Fill(W);
    mgr.DrawEffect(Tall, surface, iPoint(1, 1), iSpriteMgr::EffectCastShadow);
    EXPECT_EQ(*surface.GetPtr(iPoint(0, 3)), h); // row 3 spans -2 .. 1
    EXPECT_EQ(*surface.GetPtr(iPoint(1, 3)), h);
    EXPECT_EQ(*surface.GetPtr(iPoint(2, 3)), W);
    EXPECT_EQ(*surface.GetPtr(iPoint(3, 5)), h); // row 5 spans 0 .. 3
    EXPECT_EQ(*surface.GetPtr(iPoint(4, 5)), W);
}

TEST_F(SpriteDraw, MaskedDrawingCopiesThePictureUnderTheMask)
{
    // The mask's own origin (7, 7) is not used; the picture is read at the same row and column.
    mgr.DrawMasked(RawBlock, Mask, surface, iPoint(1, 1));
    EXPECT_EQ(Picture()[1], ".A..........");
    EXPECT_EQ(Picture()[2], ".CBA........");
    surface.Fill(cBack);
    mgr.DrawMasked(RawBlock, Mask, surface, iPoint(-1, 0)); // clipped: column 0 of the picture is off
    EXPECT_EQ(Picture()[0], "............");
    EXPECT_EQ(Picture()[1], "BA..........");
    // Sizes that differ, a coded picture or a raw mask draw nothing rather than read outside a sprite.
    surface.Fill(cBack);
    mgr.DrawMasked(Tile10, Mask, surface, iPoint(0, 0));
    mgr.DrawMasked(CodedCross, Mask, surface, iPoint(0, 0));
    mgr.DrawMasked(RawBlock, RawBlock, surface, iPoint(0, 0));
    EXPECT_EQ(Picture()[0], "............");
}

TEST_F(SpriteDraw, TileRectCutsTheLastColumnAndRow)
{
    iDib big(iSize(40, 30), iPixelFormat::RGB565);
    big.Fill(0);
    mgr.TileRect(Tile10, big, iRect(0, 0, 10, 10), iRect(2, 3, 25, 15));
    auto at = [&](int x, int y) { return *big.GetPtr(iPoint(x, y)); };
    EXPECT_EQ(at(2, 3), 1);           // tile (0, 0), pixel (0, 0)
    EXPECT_EQ(at(12, 3), 1);          // tile (0, 1)
    EXPECT_EQ(at(22, 3), 1);          // tile (0, 2), 5 wide
    EXPECT_EQ(at(26, 3), 5);          // its last column is column 4
    EXPECT_EQ(at(27, 3), 0);          // nothing beyond the rectangle
    EXPECT_EQ(at(2, 13), 1);          // tile (1, 0), 5 high
    EXPECT_EQ(at(2, 17), 4 * 16 + 1); // its last row is row 4
    EXPECT_EQ(at(2, 18), 0);
    big.Fill(0);
    mgr.TileRect(Tile10, big, iRect(0, 0, 0, 10), iRect(0, 0, 25, 15));
    EXPECT_EQ(at(0, 0), 0);
    mgr.DrawTiled(RawBlock, big, iRect(0, 0, 7, 3)); // the whole sprite repeated
    EXPECT_EQ(at(3, 0), A);
    EXPECT_EQ(at(6, 1), C);
    EXPECT_EQ(at(0, 2), A);
    EXPECT_EQ(at(7, 0), 0);
}

TEST_F(SpriteDraw, ThreeSliceStretchesTheMiddle)
{
    iDib big(iSize(40, 12), iPixelFormat::RGB565);
    big.Fill(0);
    mgr.DrawThreeSlice(Tile10, big, iRect(0, 0, 10, 2), iRect(0, 0, 30, 2)); // width 10: not a multiple of 3
    EXPECT_EQ(*big.GetPtr(iPoint(0, 0)), 0);
    mgr.DrawThreeSlice(Tile10, big, iRect(1, 2, 9, 2), iRect(2, 1, 20, 5)); // slices of 3: 1-3, 4-6, 7-9
    auto at = [&](int x, int y) { return *big.GetPtr(iPoint(x, y)); };
    EXPECT_EQ(at(2, 1), 2 * 16 + 2);  // left slice starts at column 1
    EXPECT_EQ(at(5, 1), 2 * 16 + 5);  // the middle starts at column 4
    EXPECT_EQ(at(8, 1), 2 * 16 + 5);  // and repeats every 3 pixels
    EXPECT_EQ(at(19, 1), 2 * 16 + 8); // right slice at the rectangle's end: columns 7-9 at 19-21
    EXPECT_EQ(at(21, 2), 3 * 16 + 10);
    EXPECT_EQ(at(22, 1), 0);
    EXPECT_EQ(at(2, 3), 0); // only the slice's height is drawn
}

TEST_F(SpriteDraw, UnknownIdsAreEmpty)
{
    EXPECT_FALSE(mgr.IsValid(Count));
    EXPECT_FALSE(mgr.IsValid(MakeSpriteId(3, 0)));
    EXPECT_EQ(mgr.GetSize(Count), iSize(0, 0));
    EXPECT_EQ(mgr.GetSize(0xFFFFFFFF), iSize(0, 0));
    mgr.Draw(Count, surface, iPoint(0, 0));
    mgr.DrawEffect(MakeSpriteId(20, 1), surface, iPoint(0, 0), iSpriteMgr::EffectCastShadow);
    mgr.DrawMasked(Count, Mask, surface, iPoint(0, 0));
    EXPECT_EQ(Picture()[0], "............");
}

} // namespace
