// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the text mark-up and of measuring single lines.
#include "TextComposerFixture.h"

#include "kdmlib/iDib8.h"
#include "shell/iSpriteMgr.h"

#include <algorithm>

namespace {

TEST(TextMarkup, HexDigits)
{
    const std::u16string digits = u"0123456789ABCDEF";
    for (size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(HexDigitValue(digits[i]), i);
    }
    for (char16_t c : {u'a', u'f', u'G', u'/', u':', u'@', u' ', char16_t{0}, char16_t{0xFFFF}}) {
        EXPECT_EQ(HexDigitValue(c), 0) << static_cast<int>(c);
    }
}

TEST(TextMarkup, ParsesOneCodeAtATime)
{
    struct Case
    {
        std::u16string text;
        bool printable;
        size_t consumed;
        int32_t font;
        uint16_t colour;
        uint16_t shadow;
        uint8_t alpha;
        int32_t sprite;
    };
    const iTextStyle d; // font 1, 0xFFFF, 0x0000, 255
    const std::vector<Case> cases = {
        {u"A", true, 0, d.font, d.colour, d.shadow, d.alpha, -1},
        {u"\n", true, 0, d.font, d.colour, d.shadow, d.alpha, -1},
        {u"\rA", false, 1, d.font, d.colour, d.shadow, d.alpha, -1},
        {u"#S0x", false, 3, 0, d.colour, d.shadow, d.alpha, -1},
        {u"#S2", false, 3, 2, d.colour, d.shadow, d.alpha, -1},
        {u"#S9", false, 3, 2, d.colour, d.shadow, d.alpha, -1}, // only three fonts
        {u"#SF", false, 3, 2, d.colour, d.shadow, d.alpha, -1},
        {u"#F00F", false, 5, d.font, 0x001E, d.shadow, d.alpha, -1},
        {u"#FF00", false, 5, d.font, 0xF000, d.shadow, d.alpha, -1},
        {u"#F0F0", false, 5, d.font, 0x0780, d.shadow, d.alpha, -1},
        {u"#F0aF", false, 5, d.font, 0x001E, d.shadow, d.alpha, -1}, // lower-case digits read as 0
        {u"#B888", false, 5, d.font, d.colour, 0x8410, d.alpha, -1},
        {u"#A80", false, 4, d.font, d.colour, d.shadow, 128, -1},
        {u"#AFF", false, 4, d.font, d.colour, d.shadow, 255, -1},
        {u"#I0010", false, 6, d.font, d.colour, d.shadow, d.alpha, 16},
        {u"#IFFFF", false, 6, d.font, d.colour, d.shadow, d.alpha, 0xFFFF},
        {u"#XY", false, 1, d.font, d.colour, d.shadow, d.alpha, -1},  // the # is dropped
        {u"##S2", false, 1, d.font, d.colour, d.shadow, d.alpha, -1}, // the second # starts a code
        {u"#", false, 1, d.font, d.colour, d.shadow, d.alpha, -1},
        // Codes cut short by the end of the text: missing digits count as 0 and the text ends.
        {u"#F", false, 2, d.font, 0x0000, d.shadow, d.alpha, -1},
        {u"#FF", false, 3, d.font, 0xF000, d.shadow, d.alpha, -1},
        {u"#A8", false, 3, d.font, d.colour, d.shadow, 0x80, -1},
        {u"#I1", false, 3, d.font, d.colour, d.shadow, d.alpha, 0x1000},
        {u"#S", false, 2, 0, d.colour, d.shadow, d.alpha, -1},
    };
    for (const Case& c : cases) {
        iTextStyle style;
        int32_t sprite = 7;
        const char16_t* cursor = c.text.data();
        const bool printable = iTextComposer::ParseMarkup(cursor, c.text.data() + c.text.size(), sprite, style);
        const std::string what(c.text.begin(), c.text.end());
        EXPECT_EQ(printable, c.printable) << what;
        EXPECT_EQ(static_cast<size_t>(cursor - c.text.data()), c.consumed) << what;
        EXPECT_EQ(style.font, c.font) << what;
        EXPECT_EQ(style.colour, c.colour) << what;
        EXPECT_EQ(style.shadow, c.shadow) << what;
        EXPECT_EQ(style.alpha, c.alpha) << what;
        EXPECT_EQ(sprite, c.sprite) << what;
    }
}

TEST_F(TextComposerTest, MeasureLineAddsAdvancesSpritesAndMargin)
{
    const int32_t stdHeight = m_composer.GetFont(1).GetHeight();
    EXPECT_EQ(m_composer.MeasureLine(u"", Style()), (iSize{2, stdHeight}));
    EXPECT_EQ(m_composer.MeasureLine(u"", Style(0)), (iSize{2, m_composer.GetFont(0).GetHeight()}));
    EXPECT_EQ(m_composer.MeasureLine(u"Gold 99", Style()).w, 2 + Width(u"Gold 99"));
    // Codes add no width; a font code changes the advances after it but not the height.
    EXPECT_EQ(m_composer.MeasureLine(u"#F00FABC", Style()).w, 2 + Width(u"ABC"));
    EXPECT_EQ(m_composer.MeasureLine(u"A#S2B#S0C", Style()),
              (iSize{2 + Width(u'A') + Width(u'B', 2) + Width(u'C', 0), stdHeight}));
    // In-line sprites add their width; sprite 16 is 16 % 7 + 3 = 5 wide.
    EXPECT_EQ(m_composer.MeasureLine(u"#I0010", Style()).w, 2 + 5);
    EXPECT_EQ(m_composer.MeasureLine(u"a#I0010b", Style()).w, 2 + 5 + Width(u"ab"));
    // A sprite the bank does not have, a character without a glyph and a cut code measure 0.
    EXPECT_EQ(m_composer.MeasureLine(u"#I0100", Style()).w, 2);
    EXPECT_EQ(m_composer.MeasureLine(u"a~\u00E9\u2026b", Style()).w, 2 + Width(u"ab"));
    EXPECT_EQ(m_composer.MeasureLine(u"ab#F0", Style()).w, 2 + Width(u"ab"));
    // Without a sprite source in-line sprites measure 0.
    m_composer.SetSprites(nullptr);
    EXPECT_EQ(m_composer.MeasureLine(u"#I0010", Style()).w, 2);
}

TEST_F(TextComposerTest, OutOfRangeFontIndexInTheCallersStyleIsClamped)
{
    EXPECT_EQ(m_composer.MeasureLine(u"Ab", Style(7)), m_composer.MeasureLine(u"Ab", Style(2)));
    EXPECT_EQ(m_composer.MeasureLine(u"Ab", Style(-4)), m_composer.MeasureLine(u"Ab", Style(0)));
}

TEST_F(TextComposerTest, TheDefaultStyle)
{
    const iTextStyle& style = m_composer.GetDefaultStyle();
    EXPECT_EQ(style.font, 1);
    EXPECT_EQ(style.colour, 0xFFFF);
    EXPECT_EQ(style.shadow, 0x0000);
    EXPECT_EQ(style.alpha, 255);
}

TEST(TextComposerInit, FailsWhenAFontIsMissing)
{
    iTextComposer composer;
    EXPECT_FALSE(composer.Init(u"/nonexistent/"));
    EXPECT_FALSE(composer.Init(iString::FromUtf8(TARNWICK_TEST_DATA "/fonts/")));
}

// Without a replacement the composer takes in-line sprites from bank 0 of the sprite manager.
TEST(TextComposerSprites, ComeFromTheSpriteManagersFirstBank)
{
    iTextComposer composer;
    ASSERT_TRUE(composer.Init(iString::FromUtf8(TARNWICK_BUILT_DATA "/")));
    ASSERT_TRUE(gSpriteMgr.OpenBank(0, iString::FromUtf8(TARNWICK_BUILT_DATA "/game.gfx"), iSpriteBank::Read));
    const iTextStyle style;
    const int32_t gold = gSpriteMgr.GetSize(MakeSpriteId(0, 0x542)).w; // the in-line gold icon
    EXPECT_GT(gold, 0);
    EXPECT_EQ(composer.MeasureLine(u"#I0542", style).w, 2 + gold);
    EXPECT_EQ(composer.MeasureLine(u"#IFFFF", style).w, 2); // past the bank's count
    iDib surface({40, 20}, iPixelFormat::RGB565);
    composer.DrawText(style, surface, {0, 0}, u"#I0542#IFFFF");
    EXPECT_NE(std::count(surface.GetPtr(), surface.GetPtr() + surface.GetPixelCount(), 0), 40 * 20);
    gSpriteMgr.CloseBank(0);
    EXPECT_EQ(composer.MeasureLine(u"#I0542", style).w, 2);
}

} // namespace
