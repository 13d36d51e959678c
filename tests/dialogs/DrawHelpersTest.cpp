// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing helpers on small surfaces: cut corners, bevels, panels, gauges, cut creature pictures and icon
// groups, each checked by its pixels.
#include "DialogFixture.h"

#include "dialogs/ArmyDraw.h"
#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/IconDraw.h"
#include "kdmlib/iSpans.h"

namespace {

// The ground is neither black nor white, so lighter and darker marks both count as changes against
// it.
constexpr uint16_t cGround = 0x4A69;
constexpr uint16_t cWhite = 0xFFFF;
constexpr uint16_t cBlack = 0x0000;

iDib Surface(int32_t w, int32_t h)
{
    iDib dib({w, h}, iPixelFormat::RGB565);
    dib.Fill(cGround);
    return dib;
}

// Reads one pixel without a range check of its own; x and y must lie on the surface.
uint16_t At(const iDib& dib, int32_t x, int32_t y)
{
    return *dib.GetPtr({x, y});
}

// The smallest rectangle holding every pixel that differs from the ground; empty when none does.
iRect ChangedBox(const iDib& dib)
{
    // The box starts empty and relies on UnionRect ignoring an empty rectangle. If it counted as a
    // point at 0,0, every result would stretch to the top left corner.
    iRect box;
    for (int32_t y = 0; y < dib.GetHeight(); ++y) {
        for (int32_t x = 0; x < dib.GetWidth(); ++x) {
            if (At(dib, x, y) != cGround) {
                UnionRect(box, iRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// Compares as many pixels as the first surface has, so both must have the same size.
bool SamePixels(const iDib& a, const iDib& b)
{
    return std::equal(a.GetPtr(), a.GetPtr() + a.GetPixelCount(), b.GetPtr());
}

// These tests need the fonts and sprites but neither a view manager nor a modal loop, so they
// build on the plain test class instead of DialogTest.
class DrawHelpers : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no helper draws with media
    // that did not load.
    void SetUp() override { ASSERT_TRUE(LoadGameMedia()); }
};

TEST_F(DrawHelpers, RoundFrameLeavesItsCornersAndClipsPixelByPixel)
{
    iDib dib = Surface(12, 8);
    // The frame covers columns 2 to 7 and rows 1 to 4. Its four corner pixels stay open, and one
    // pixel diagonally inside each corner is set instead.
    DrawRoundFrame(dib, iRect(2, 1, 6, 4), cWhite);
    for (iPoint corner : {iPoint(2, 1), iPoint(7, 1), iPoint(2, 4), iPoint(7, 4)}) {
        EXPECT_EQ(At(dib, corner.x, corner.y), cGround) << corner.x << "," << corner.y;
    }
    for (iPoint p : {iPoint(3, 1), iPoint(6, 1), iPoint(3, 4), iPoint(2, 2), iPoint(7, 3), iPoint(3, 2), iPoint(6, 2),
                     iPoint(3, 3), iPoint(6, 3)}) {
        EXPECT_EQ(At(dib, p.x, p.y), cWhite) << p.x << "," << p.y;
    }
    EXPECT_EQ(At(dib, 4, 2), cGround); // inside

    // Half outside on the left: the one column left of the top and bottom lines and of the inner corner
    // pixels still shows.
    iDib cut = Surface(12, 8);
    // Columns -4 to 1 are covered, so only the last two are on the surface: column 1 is the right
    // edge and column 0 holds the ends of the top and bottom lines.
    DrawRoundFrame(cut, iRect(-4, 2, 6, 4), cWhite);
    EXPECT_EQ(At(cut, 0, 2), cWhite);
    EXPECT_EQ(At(cut, 0, 5), cWhite);
    EXPECT_EQ(At(cut, 0, 3), cWhite);
    EXPECT_EQ(At(cut, 1, 3), cWhite);
    EXPECT_EQ(At(cut, 1, 2), cGround); // the cut corner
}

TEST_F(DrawHelpers, BevelIsLightAboveAndDarkBelowUnlessPressed)
{
    const uint16_t light = BlendToward(cGround, cWhite, 64), dark = BlendToward(cGround, cBlack, 64);
    for (uint32_t look : {0u, uint32_t{BLOOK_PRESSED}}) {
        iDib dib = Surface(10, 7);
        DrawBevel(dib, iRect(1, 1, 6, 4), look);
        // Pressing swaps the two shades and leaves the geometry alone, so the same pixels are
        // checked for both looks.
        const uint16_t topLeft = look ? dark : light, bottomRight = look ? light : dark;
        EXPECT_EQ(At(dib, 2, 1), topLeft);
        EXPECT_EQ(At(dib, 5, 1), topLeft);
        EXPECT_EQ(At(dib, 1, 2), topLeft);
        EXPECT_EQ(At(dib, 3, 4), bottomRight);
        EXPECT_EQ(At(dib, 6, 3), bottomRight);
        // The top right and bottom left corners are not checked; these two and the inside must
        // stay untouched.
        EXPECT_EQ(At(dib, 1, 1), cGround);
        EXPECT_EQ(At(dib, 6, 4), cGround);
        EXPECT_EQ(At(dib, 3, 2), cGround);
    }
}

TEST_F(DrawHelpers, FramedPanelCastsAShadowAndOnlyDialogsGetOrnaments)
{
    iDib nothing = Surface(100, 70);
    // A panel with no width or no height must draw nothing at all, although its shadow and
    // ornaments would reach outside the rectangle.
    DrawFramedPanel(nothing, iRect(10, 10, 0, 30), 2, true);
    DrawFramedPanel(nothing, iRect(10, 10, 60, 0), 2, true);
    EXPECT_TRUE(ChangedBox(nothing).IsEmpty()) << "not even the shadow";

    iDib popup = Surface(100, 70);
    DrawFramedPanel(popup, iRect(10, 14, 60, 30), -1, false);
    // Each colour channel is halved by the shift, and the mask clears the bits that slid into the
    // neighbouring channel: 0x4A69 becomes 0x2534 and then 0x2124.
    EXPECT_EQ(At(popup, 72, 30), (cGround >> 1) & 0x7BEF); // the shadow on the right
    EXPECT_EQ(At(popup, 40, 46), (cGround >> 1) & 0x7BEF); // and below
    EXPECT_EQ(At(popup, 71, 16), cGround);                 // none above the shadow's start
    // The panel ends before column 70 and row 44, and the box ends before 75 and 49, so the shadow
    // reaches five pixels past both edges.
    EXPECT_EQ(ChangedBox(popup), iRect(9, 13, 66, 36));    // the corners stick out one pixel

    iDib dialog = Surface(100, 70);
    DrawFramedPanel(dialog, iRect(10, 14, 60, 30), 0, true);
    EXPECT_LT(ChangedBox(dialog).y, 13) << "the title ornament stands above the frame";
    EXPECT_FALSE(SamePixels(popup, dialog));
}

TEST_F(DrawHelpers, PanelPictureShowsTheSamePixelsAsThePlainPanel)
{
    // One picture serves all the cases in turn, so each expected "remade" depends on the case
    // before it.
    iPanelPicture picture;
    const struct
    {
        iRect rect;
        int32_t frame;
        bool ornaments, remade;
    } cases[] = {{{10, 14, 60, 30}, 0, true, true},
                 {{10, 14, 60, 30}, 0, true, false},
                 {{30, 20, 60, 30}, 0, false, false},
                 {{10, 14, 60, 30}, 3, false, true},
                 {{-6, 40, 90, 50}, -1, true, true}};
    for (const auto& c : cases) {
        iDib plain = Surface(100, 100), shown = Surface(100, 100);
        DrawFramedPanel(plain, c.rect, c.frame, c.ornaments);
        // Only a new size or frame forces a remake. The third case moves the panel and drops the
        // ornaments, yet the stored picture still serves.
        EXPECT_EQ(picture.Prepare(c.rect.Size(), c.frame), c.remade);
        // Show has to add the ornaments itself, as they can change without a remake. The last case
        // also starts at column -6 and so checks the clipping.
        picture.Show(shown, c.rect.Point(), c.ornaments);
        EXPECT_TRUE(SamePixels(plain, shown)) << c.rect.x << "," << c.rect.y << " frame " << c.frame;
    }
    // Content drawn on the face is gone once the picture is made anew, at the same size and colour too.
    picture.Face().FillRect(iRect(20, 10, 30, 20), 0xF800);
    // Size 90 by 50 and frame -1 are what the last case left behind, so without this call Prepare
    // would keep the picture and the red block would show.
    picture.Invalidate();
    EXPECT_TRUE(picture.Prepare(iSize(90, 50), -1));
    iDib plain = Surface(100, 100), shown = Surface(100, 100);
    DrawFramedPanel(plain, {5, 5, 90, 50}, -1, false);
    picture.Show(shown, {5, 5}, false);
    EXPECT_TRUE(SamePixels(plain, shown));
}

TEST_F(DrawHelpers, GaugeFillsItsShareOverTheHalfBrightColour)
{
    // Halving works as for the shadow: 0x07E0 becomes 0x03F0, and the mask leaves 0x03E0.
    constexpr uint16_t green = 0x07E0, half = (green >> 1) & 0x7BEF;
    struct Case
    {
        bool vertical;
        int32_t value, maximum;
        // A negative x means that the case has no such pixel and the check is skipped.
        iPoint filled, empty; // a pixel that shows the colour, one that shows the half-bright colour
    };
    const Case cases[] = {
        {false, 20, 10, {9, 2}, {-1, -1}}, // above the maximum: full
        {false, 0, 10, {-1, -1}, {2, 2}},  // nothing filled
        {false, 5, 10, {4, 2}, {7, 2}},    // half of 10 columns
        {true, 3, 10, {2, 9}, {2, 6}},     // from the bottom: rows 8 to 10
        {false, INT32_MAX, INT32_MAX - 1, {9, 2}, {-1, -1}},
        {false, 5, 0, {-1, -1}, {5, 2}}, // no maximum: nothing to divide by
    };
    for (const Case& c : cases) {
        iDib dib = Surface(14, 14);
        // The bar is ten pixels long either way, so value / maximum of 5 / 10 fills columns 1 to
        // 5. The largest values would not survive a 32-bit multiplication by that length.
        DrawGauge(c.vertical, dib, c.vertical ? iRect(1, 1, 4, 10) : iRect(1, 1, 10, 4), green, c.value, c.maximum);
        if (c.filled.x >= 0) {
            EXPECT_EQ(At(dib, c.filled.x, c.filled.y), green) << c.value << "/" << c.maximum;
        }
        if (c.empty.x >= 0) {
            EXPECT_EQ(At(dib, c.empty.x, c.empty.y), half) << c.value << "/" << c.maximum;
        }
        // The edge is lightened from whatever colour lies beneath it, and the pixel at 2,2 tells
        // whether that is the full or the half-bright one.
        EXPECT_EQ(At(dib, 1, 1), BlendToward(At(dib, 2, 2) == green ? green : half, cWhite, 48)) << "top edge";
    }
}

TEST_F(DrawHelpers, ACreatureWiderThanItsCellShowsTheSideItFaces)
{
    for (bool otherFacing : {false, true}) {
        const int32_t sprite = (otherFacing ? spr::CreatureLeft : spr::CreatureRight) + 3;
        const iSize size = gSpriteMgr.GetSize(static_cast<uint32_t>(sprite));
        // With a narrower sprite nothing would be cut and the comparison would prove nothing.
        ASSERT_GT(size.w, 16);
        // The whole picture, centred in a wide cell, and the same creature in a cell of 16 columns.
        iDib whole = Surface(size.w + 40, size.h + 2);
        DrawCreatureInRect(whole, iRect(0, 0, size.w + 40, size.h), 3, otherFacing);
        // The left edge of the sprite in the wide cell, which comes to 20 for odd and even widths
        // alike.
        const int32_t d = (size.w + 40) / 2 - size.w / 2;
        iDib cut = Surface(16, size.h + 2);
        // The cell is also five rows too short, so the bottom of the picture has to be cut while
        // the top stays in place.
        DrawCreatureInRect(cut, iRect(0, 0, 16, size.h - 5), 3, otherFacing);
        // A creature facing left keeps its leftmost 16 columns, one facing right its last 16: for
        // a width of 40 the copy starts at column 20 or 44.
        const int32_t from = d + (otherFacing ? 0 : size.w - 16);
        for (int32_t y = 0; y < size.h + 2; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                const uint16_t expected = y < size.h - 5 ? At(whole, from + x, y) : cGround;
                ASSERT_EQ(At(cut, x, y), expected) << (otherFacing ? "left " : "right ") << x << "," << y;
            }
        }
        // Two blank surfaces would match as well, so something must really have been drawn.
        EXPECT_FALSE(ChangedBox(cut).IsEmpty());
    }
}

TEST_F(DrawHelpers, MoraleAndLuckShowUpToThreeIconsSixPixelsApart)
{
    auto box = [](auto draw) {
        iDib dib = Surface(80, 40);
        draw(dib);
        return ChangedBox(dib);
    };
    // Draws one icon centred in the same rectangle, as the measure for the groups.
    auto single = [&](int32_t sprite) {
        return box([&](iDib& d) { DrawSpriteCentered(d, sprite, iRect(0, 0, 80, 40), cSpriteOpaque); });
    };
    struct Case
    {
        bool luck;
        int8_t value;
        int32_t sprite;
        int32_t icons;
    };
    // Morale is capped at three icons in both directions, while bad luck has one icon whatever its
    // size. The value -128 matters because its negation does not fit an int8_t.
    const Case cases[] = {
        {false, 5, spr::MoraleGood, 3},    {false, -2, spr::MoraleBad, 2}, {false, -5, spr::MoraleBad, 3},
        {false, 0, spr::MoraleNeutral, 1}, {true, 2, spr::LuckGood, 2},    {true, 9, spr::LuckGood, 3},
        {true, 0, spr::LuckNeutral, 1},    {true, -2, spr::LuckBad, 1},    {true, -128, spr::LuckBad, 1},
    };
    for (const Case& c : cases) {
        const iRect drawn = box([&](iDib& d) {
            if (c.luck) {
                DrawLuckIcons(d, iRect(0, 0, 80, 40), c.value);
            } else {
                DrawMoraleIcons(d, iRect(0, 0, 80, 40), c.value);
            }
        });
        const iRect one = single(c.sprite);
        // Each further icon adds six pixels, so three icons are 12 wider than one. The value is
        // cast to int to be printed as a number and not as a character.
        EXPECT_EQ(drawn.w, one.w + 6 * (c.icons - 1)) << (c.luck ? "luck " : "morale ") << int(c.value);
        EXPECT_EQ(drawn.y, one.y);
        EXPECT_EQ(drawn.h, one.h);
        // Halving odd widths and margins inside the sprite can shift the middle slightly.
        EXPECT_LE(std::abs((drawn.x + drawn.w / 2) - 40), 2) << "the group is centred";
    }
}

TEST_F(DrawHelpers, TextButtonWithoutCaptionKeepsFaceAndOutline)
{
    iDib plain = Surface(50, 30), captioned = Surface(50, 30);
    DrawTextButton(plain, iRect(5, 5, 40, 15), 0, 0);
    DrawTextButton(captioned, iRect(5, 5, 40, 15), 0, 3);
    // The black outline lies one pixel outside the button on every side, so 40 by 15 grows to 42
    // by 17.
    EXPECT_EQ(ChangedBox(plain), iRect(4, 4, 42, 17));
    EXPECT_EQ(At(plain, 4, 4), cGround); // the outline's cut corner
    EXPECT_EQ(At(plain, 4, 6), cBlack);
    EXPECT_EQ(At(plain, 10, 20), cBlack);
    EXPECT_FALSE(SamePixels(plain, captioned));
}

TEST_F(DrawHelpers, DraggedStackLeavesItsCellEmpty)
{
    iDib dragged = Surface(50, 50), shown = Surface(50, 50);
    // The two calls differ only in the flag for the dragged stack.
    DrawArmyCell(dragged, iRect(5, 5, 36, 36), 3, 12, 2, 0, true, false);
    DrawArmyCell(shown, iRect(5, 5, 36, 36), 3, 12, 2, 0, false, false);
    // This is the middle of the cell, where the creature would stand; only the cell's fill may
    // show.
    EXPECT_EQ(At(dragged, 23, 20), BlendToward(cGround, 0x8410, 32));
    // The top row: the cell's fill, the bevel's light line, then the blue outline of the drag source.
    const uint16_t bevelled = BlendToward(BlendToward(cGround, 0x8410, 32), cWhite, 64);
    // The blends are applied in drawing order, since another order would give a different colour.
    EXPECT_EQ(At(dragged, 20, 5), BlendToward(bevelled, 0x001F, 64));
    EXPECT_FALSE(SamePixels(dragged, shown));
}

} // namespace
