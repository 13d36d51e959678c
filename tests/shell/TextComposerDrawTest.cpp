// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of drawing text: placement, codes, in-line sprites, golden renderings and hostile texts.
#include "TextComposerFixture.h"

#include "kdmlib/iDib8.h"

#include <random>

namespace {

// Checks text drawing by rendering short marked-up strings with the composer into RGB565 surfaces
// and examining the result. Render starts each picture on a fresh surface, so two pictures can be
// compared whole or hashed, and Bounds finds where a colour landed. In-line sprites are checked
// through the calls the fixture's sprite source records, with positions worked out from the
// fixture's character widths. The last test sends random input through measuring, wrapping and
// shortening too, and asserts only loose limits on the results.
class TextDraw : public TextComposerTest
{
protected:
    iDib Render(const std::u16string& text, const iTextStyle& style, const iPoint& at = {3, 2})
    {
        iDib surface({160, 24}, iPixelFormat::RGB565);
        // The grey is neither black nor white, so a search for either colour finds only what the
        // text drew.
        surface.Fill(0x4208);
        m_composer.DrawText(style, surface, at, U16(text));
        return surface;
    }

    // The smallest rectangle holding every pixel of the colour.
    static iRect Bounds(const iDib& surface, uint16_t colour)
    {
        // x2 stays -1 when no pixel matches, which selects the empty rectangle below. The limits
        // are inclusive, hence the + 1: a single match at (5, 4) gives {5, 4, 1, 1}.
        int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = -1, y2 = -1;
        for (int32_t y = 0; y < surface.GetHeight(); ++y) {
            for (int32_t x = 0; x < surface.GetWidth(); ++x) {
                if (*surface.GetPtr(iPoint{x, y}) == colour) {
                    x1 = std::min(x1, x);
                    y1 = std::min(y1, y);
                    x2 = std::max(x2, x);
                    y2 = std::max(y2, y);
                }
            }
        }
        return x2 < 0 ? iRect{} : iRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    }
};

TEST_F(TextDraw, DroppedHashesAndCarriageReturnsDrawNothing)
{
    // Whole surfaces are compared, so a dropped character must take no width either, or the
    // letters after it would be shifted.
    EXPECT_TRUE(SamePixels(Render(u"#XY", Style()), Render(u"XY", Style())));
    EXPECT_TRUE(SamePixels(Render(u"ab#", Style()), Render(u"ab", Style())));
    EXPECT_TRUE(SamePixels(Render(u"a\rb", Style()), Render(u"ab", Style())));
    EXPECT_TRUE(SamePixels(Render(u"a~\u00E9b", Style()), Render(u"ab", Style())));
    // Guards the checks above: they would also pass if every text rendered alike.
    EXPECT_FALSE(SamePixels(Render(u"ab", Style()), Render(u"ba", Style())));
}

TEST_F(TextDraw, CodesApplyFromTheirPlaceOn)
{
    // The code takes exactly three hex digits, 00F, so the B after them is drawn although it is a
    // hex digit too. The blue digit 15 becomes 30 of 31, which is why 0x001E is searched for and
    // not 0x001F.
    const iDib surface = Render(u"A#F00FB", Style());
    const iRect white = Bounds(surface, 0xFFFF);
    const iRect blue = Bounds(surface, 0x001E);
    ASSERT_FALSE(white.IsEmpty());
    ASSERT_FALSE(blue.IsEmpty());
    EXPECT_LT(white.x2(), blue.x);
}

TEST_F(TextDraw, GlyphsOfEveryFontShareTheStartingFontsDrawingLine)
{
    // "x" in the small font sits on the standard font's line: its bottom row is that of the standard "x".
    const iRect small = Bounds(Render(u"#S0x", Style()), 0xFFFF);
    const iRect standard = Bounds(Render(u"x", Style()), 0xFFFF);
    EXPECT_EQ(small.y2(), standard.y2());
}

TEST_F(TextDraw, ShadowAndAlpha)
{
    iTextStyle style = Style();
    style.shadow = 0x001F;
    EXPECT_FALSE(Bounds(Render(u"Shadow", style), 0x001F).IsEmpty());
    style.shadow = kPaletteKey;
    EXPECT_TRUE(Bounds(Render(u"Shadow", style), 0x001F).IsEmpty());
    // Black is searched for as well, so the key must switch the shadow off and not merely be drawn
    // as colour 0.
    EXPECT_TRUE(Bounds(Render(u"Shadow", style), 0x0000).IsEmpty());
    // Alpha 128 of white over the 0x4208 background: (8 x 127 + 31 x 128) >> 8 = 19 red and blue, 39 green.
    style.alpha = 128;
    EXPECT_FALSE(Bounds(Render(u"Faded", style), 0x9CF3).IsEmpty());
    EXPECT_TRUE(Bounds(Render(u"Faded", style), 0xFFFF).IsEmpty());
}

TEST_F(TextDraw, AlignsTheMeasuredLineInTheBox)
{
    const std::u16string text = u"Align";
    const iSize size = m_composer.MeasureLine(U16(text), Style());
    const iRect box{20, 2, 100, 20};
    // Ties drawing to measuring: text aligned in the box must land where AlignRect puts a
    // rectangle of the measured size.
    for (uint32_t flags : {0u, 1u, 4u, 8u, 2u, 1u | 8u, 4u | 2u}) {
        iDib aligned({160, 24}, iPixelFormat::RGB565);
        m_composer.DrawText(Style(), aligned, {0, 0}, U16(text), box, flags);
        iDib atPoint({160, 24}, iPixelFormat::RGB565);
        m_composer.DrawText(Style(), atPoint, AlignRect(size, box, flags).Point(), U16(text));
        EXPECT_TRUE(SamePixels(aligned, atPoint)) << flags;
    }
    // With cInvalidRect the point is the line's top-left, whatever the flags.
    iDib a({160, 24}, iPixelFormat::RGB565);
    iDib b({160, 24}, iPixelFormat::RGB565);
    m_composer.DrawText(Style(), a, {7, 3}, U16(text), cInvalidRect, 4);
    m_composer.DrawTextDefault(b, {7, 3}, U16(text));
    EXPECT_TRUE(SamePixels(a, b));
}

TEST_F(TextDraw, InlineSpritesGoThroughTheSpriteSource)
{
    // Sprite codes carry four hex digits: 0010 is sprite 16, 5 pixels wide (16 % 7 + 3), and 0003
    // is sprite 3, 6 wide.
    const std::u16string text = u"a#I0010b#A80#I0003#I0100c";
    Render(text, Style(), {10, 4});
    ASSERT_EQ(m_sprites.calls.size(), 2u); // sprite 0x100 does not exist
    const int32_t afterA = 10 + Width(u'a');
    EXPECT_EQ(m_sprites.calls[0].index, 16);
    EXPECT_EQ(m_sprites.calls[0].pos, (iPoint{afterA + 1, 4 + 2}));
    EXPECT_EQ(m_sprites.calls[0].alpha, -1);
    EXPECT_EQ(m_sprites.calls[1].index, 3);
    // The pen moves on by the first sprite's width alone. The extra 1 counts once from the line's
    // start, not once per sprite.
    EXPECT_EQ(m_sprites.calls[1].pos, (iPoint{afterA + 5 + Width(u'b') + 1, 6}));
    // #A80 sets alpha 128, which reaches the sprite source divided by 4, as 32.
    EXPECT_EQ(m_sprites.calls[1].alpha, 128 >> 2);
    // The text after the sprites moves on by their widths.
    EXPECT_EQ(m_composer.MeasureLine(U16(text), Style()).w, 2 + Width(u"abc") + 5 + 6);
}

// Golden renderings: a few marked-up texts in each font. The checksums follow the built fonts, so a change
// of the font builder's sizes (or of FreeType's rendering) changes them; look at the reviewer picture first.
TEST_F(TextDraw, GoldenRenderings)
{
    const std::u16string texts[] = {
        u"Gold: 12,500 #FF80(+250)",
        u"#B008Hero #F0F0Ivan#FFFF gains #S2500#S1 experience!",
        u"\u0417\u0430\u043C\u043E\u043A #A80\u0414\u0440\u0430\u043A\u043E\u043D\u0430",
        u"{[(Ab|Yz)]} #I0004 ?!@$%&*",
    };
    // Rows are fonts 0 to 2, columns the texts above. The hashes also cover the background and
    // start point of Render, and the last column includes sprite 4 as the fake source fills it, so
    // changing any of these changes the values.
    const uint32_t golden[3][4] = {
        {0x3d21590d, 0x526e6656, 0xffda3915, 0xa535532a},
        {0x5f3edb1b, 0x99dae784, 0xdbce69a5, 0xc7456ffa},
        {0x206a15c7, 0x35376c4a, 0x86ed5283, 0x016b49ee},
    };
    for (int32_t font = 0; font < 3; ++font) {
        for (size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_EQ(PixelHash(Render(texts[i], Style(font))), golden[font][i])
                << "font " << font << " text " << i << std::hex << " 0x" << PixelHash(Render(texts[i], Style(font)));
        }
    }
}

TEST_F(TextDraw, HostileTextIsHarmless)
{
    // The fixed seed and plain remainders, in place of library distributions, give the same texts
    // on every platform, so a failing round can be repeated.
    std::mt19937 random(11);
    // Mostly code letters and hex digits, so that whole, cut-off and malformed codes arise. 0xD800
    // is always unpaired here, as no low surrogate is in the list.
    const char16_t alphabet[] = {u'#',  u'S', u'F', u'B', u'A',   u'I',   u'0',   u'9',   u'F',   u'f',  u'\r',
                                 u'\n', u' ', u'A', u'W', 0x0416, 0x007E, 0xD800, 0xFFFF, 0x0000, 0x001F};
    iDib surface({64, 32}, iPixelFormat::RGB565);
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        const int count = static_cast<int>(random() % 64);
        for (int i = 0; i < count; ++i) {
            text += alphabet[random() % std::size(alphabet)];
        }
        const iString s = U16(text);
        // Fonts run from -2 to 4, past both ends of the 0 to 2 used by the golden renderings.
        iTextStyle style = Style(static_cast<int32_t>(random() % 7) - 2);
        style.alpha = static_cast<uint8_t>(random());
        // x runs from -100 to 99 and y from -50 to 49 on a 64 x 32 surface, so text starts beyond
        // every edge. Widths below run from -20 to 79, including zero.
        const iPoint at{static_cast<int32_t>(random() % 200) - 100, static_cast<int32_t>(random() % 100) - 50};
        const int32_t width = static_cast<int32_t>(random() % 100) - 20;
        m_composer.MeasureLine(s, style);
        m_composer.DrawText(style, surface, at, s);
        m_composer.DrawText(style, surface, at, s, {at.x, at.y, width, 11}, static_cast<uint32_t>(random() % 16));
        EXPECT_GE(m_composer.MeasureWrapped(s, width, style).h, 0);
        m_composer.DrawWrapped(style, surface, s, {at.x, at.y, width, 20});
        const iString shortened = m_composer.Ellipsize(s, style, width);
        // The allowance of 3 leaves room for an ellipsis, even when the width is negative or the
        // text empty.
        EXPECT_LE(shortened.Length(), s.Length() + 3);
    }
}

} // namespace
