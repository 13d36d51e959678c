// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of wrapping and shortening texts: line breaks, measured heights, drawn lines and the ellipsis.
#include "TextComposerFixture.h"

#include <random>

namespace {

// A line of the wrapped text and the style its start was reached with.
struct ReferenceLine
{
    std::u16string text;
    iTextStyle style;
};

// The wrapping rule measured the slow way: the line so far is measured again from its start for every
// character. Codes apply from their place on, so a line is measured with the style its start was reached with.
std::vector<ReferenceLine> ReferenceLines(const iTextComposer& composer, const std::u16string& text, int32_t width,
                                          iTextStyle style)
{
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    std::vector<ReferenceLine> lines;
    const char16_t* lineStart = begin;
    iTextStyle lineStyle = style;
    const char16_t* space = nullptr;
    iTextStyle spaceStyle;
    bool hasChar = false;
    for (const char16_t* cursor = begin; cursor < end;) {
        int32_t sprite;
        if (!iTextComposer::ParseMarkup(cursor, end, sprite, style)) {
            continue;
        }
        auto restart = [&](const char16_t* lineEnd, const char16_t* at) {
            lines.push_back({std::u16string(lineStart, lineEnd), lineStyle});
            lineStart = at;
            lineStyle = style;
            space = nullptr;
            hasChar = false;
        };
        if (*cursor == u'\n') {
            restart(cursor, cursor + 1);
            ++cursor;
            continue;
        }
        if (*cursor == u' ' && hasChar) {
            space = cursor;
            spaceStyle = style;
        }
        const int32_t w = composer.MeasureLine(U16(std::u16string(lineStart, cursor + 1)), lineStyle).w;
        if (w > width && hasChar) {
            const char16_t* lineEnd = cursor;
            if (space) {
                lineEnd = space;
                cursor = space + 1;
                style = spaceStyle;
            }
            restart(lineEnd, cursor);
            continue;
        }
        hasChar = true;
        ++cursor;
    }
    if (lineStart < end) {
        lines.push_back({std::u16string(lineStart, end), lineStyle});
    }
    return lines;
}

class TextWrap : public TextComposerTest
{
protected:
    int32_t Lines(const std::u16string& text, int32_t width) const
    {
        return m_composer.MeasureWrapped(U16(text), width, Style()).h / iTextComposer::cLineHeight;
    }

    // DrawWrapped of the text equals the given lines drawn one by one with DrawText, each centred in its row.
    void ExpectDrawnAs(const std::u16string& text, int32_t width, const std::vector<std::u16string>& lines)
    {
        iDib wrapped({120, 80}, iPixelFormat::RGB565);
        iDib expected({120, 80}, iPixelFormat::RGB565);
        const iRect box{4, 3, width, 20};
        EXPECT_EQ(m_composer.DrawWrapped(Style(), wrapped, U16(text), box),
                  iTextComposer::cLineHeight * static_cast<int32_t>(lines.size()));
        int32_t top = box.y;
        for (const std::u16string& line : lines) {
            m_composer.DrawText(Style(), expected, {}, U16(line), {box.x, top, box.w, iTextComposer::cLineHeight}, 0);
            top += iTextComposer::cLineHeight;
        }
        EXPECT_TRUE(SamePixels(wrapped, expected)) << std::string(text.begin(), text.end());
    }
};

TEST_F(TextWrap, LineFeedsAndEmptyLines)
{
    EXPECT_EQ(m_composer.MeasureWrapped(u"", 200, Style()), (iSize{0, 0}));
    EXPECT_EQ(m_composer.MeasureWrapped(u"one\ntwo", 200, Style()), (iSize{200, 22}));
    EXPECT_EQ(m_composer.MeasureWrapped(u"word\n", 200, Style()), (iSize{200, 11}));
    EXPECT_EQ(m_composer.MeasureWrapped(u"\n\n", 200, Style()), (iSize{200, 22}));
    EXPECT_EQ(m_composer.MeasureWrapped(u"a\n\nb", 200, Style()), (iSize{200, 33}));
    ExpectDrawnAs(u"one\n\ntwo", 100, {u"one", u"", u"two"});
}

TEST_F(TextWrap, BreaksAtTheLastSpaceWhichDisappears)
{
    const int32_t fitsOneWord = 2 + Width(u"ab");
    EXPECT_EQ(Lines(u"ab cd", fitsOneWord), 2);
    ExpectDrawnAs(u"ab cd", fitsOneWord, {u"ab", u"cd"});
    // A space that itself overflows ends the line too.
    ExpectDrawnAs(u"ab cd", fitsOneWord + Width(u' ') - 1, {u"ab", u"cd"});
    const int32_t fitsTwoWords = 2 + Width(u"one two");
    ExpectDrawnAs(u"one two three four", fitsTwoWords, {u"one two", u"three", u"four"});
}

TEST_F(TextWrap, AWordLongerThanTheBoxBreaksInsideWithNoCharacterLost)
{
    const int32_t fitsAbc = 2 + Width(u"abc");
    ExpectDrawnAs(u"abcdefgh", fitsAbc, {u"abc", u"def", u"gh"});
    ExpectDrawnAs(u"xy abcdefgh", fitsAbc, {u"xy", u"abc", u"def", u"gh"});
    // Every line takes at least one character, however narrow the box.
    for (int32_t width : {0, 1, -50}) {
        EXPECT_EQ(Lines(u"abcd", width), 4) << width;
    }
    ExpectDrawnAs(u"WW", 1, {u"W", u"W"});
}

TEST_F(TextWrap, CodesCarryIntoTheFollowingLines)
{
    // The colour code stays in force on the next line, and the font code changes the widths after it.
    const int32_t width = 2 + Width(u"ab");
    ExpectDrawnAs(u"#F00Fab cd", width, {u"#F00Fab", u"#F00Fcd"});
    const int32_t bigTail = 2 + Width(u"ab ") + Width(u"cd", 2);
    ExpectDrawnAs(u"ab #S2cd", bigTail, {u"ab #S2cd"});
    ExpectDrawnAs(u"ab #S2cd", bigTail - 1, {u"ab", u"#S2cd"});
}

TEST_F(TextWrap, LinesBelowTheBoxAreDrawnToo)
{
    iDib surface({60, 60}, iPixelFormat::RGB565);
    EXPECT_EQ(m_composer.DrawWrapped(Style(), surface, u"a\nb\nc", {0, 0, 60, 11}), 33);
    bool inkBelow = false;
    for (int32_t y = 22; y < 33; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
            inkBelow = inkBelow || *surface.GetPtr(iPoint{x, y}) == 0xFFFF;
        }
    }
    EXPECT_TRUE(inkBelow);
}

TEST_F(TextWrap, MatchesTheLineByLineRemeasuringRuleInCountAndPixels)
{
    std::mt19937 random(5);
    const std::u16string pieces[] = {u"a",      u"Wm",           u" ", u" ", u"word", u"\n", u"#S0", u"#S2", u"#F00F",
                                     u"#I0005", u"\u0416\u044F", u"~", u"#", u"\r",   u"  "};
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        const int32_t width = static_cast<int32_t>(random() % 80) - 5;
        const iTextStyle style = Style(static_cast<int32_t>(random() % 3));
        const std::vector<ReferenceLine> lines = ReferenceLines(m_composer, text, width, style);
        const int32_t expected = text.empty() ? 0 : static_cast<int32_t>(lines.size());
        EXPECT_EQ(m_composer.MeasureWrapped(U16(text), width, style).h, 11 * expected)
            << std::string(text.begin(), text.end()) << " width " << width;
        // Drawn, each line is the reference line measured and centred in its own row.
        iDib wrapped({120, 200}, iPixelFormat::RGB565), byLine({120, 200}, iPixelFormat::RGB565);
        const iRect box{20, 2, width, 11};
        m_composer.DrawWrapped(style, wrapped, U16(text), box);
        int32_t top = box.y;
        for (const ReferenceLine& line : lines) {
            if (!line.text.empty()) {
                m_composer.DrawText(line.style, byLine, {}, U16(line.text), {box.x, top, box.w, 11}, 0);
            }
            top += 11;
        }
        EXPECT_TRUE(SamePixels(wrapped, byLine)) << std::string(text.begin(), text.end()) << " width " << width;
    }
}

TEST_F(TextWrap, EllipsizeKeepsTheLongestBeginningThatFits)
{
    const iString text = u"Castle Ironwood";
    const int32_t full = m_composer.MeasureLine(text, Style()).w;
    EXPECT_EQ(m_composer.Ellipsize(text, Style(), full), text);
    EXPECT_EQ(m_composer.Ellipsize(u"", Style(), 0), iString(u""));

    const int32_t dots = m_composer.MeasureLine(u"...", Style()).w;
    // Both measured widths carry their 2-pixel margin: "Cas..." fits in dots + width("Cas") + 2.
    const int32_t castle = dots + 2 + Width(u"Cas");
    EXPECT_EQ(m_composer.Ellipsize(text, Style(), castle), iString(u"Cas..."));
    EXPECT_EQ(m_composer.Ellipsize(text, Style(), castle - 1), iString(u"Ca..."));
    // Not even the first character fits with the dots.
    EXPECT_EQ(m_composer.Ellipsize(text, Style(), dots + 2 + Width(u'C') - 1), iString(u""));
    EXPECT_EQ(m_composer.Ellipsize(text, Style(), -10), iString(u""));
}

TEST_F(TextWrap, EllipsizeGivesNothingForCodesAlone)
{
    // Codes before the first character (an unknown sprite draws nothing) are no beginning worth dots.
    const int32_t dots = m_composer.MeasureLine(u"...", Style()).w;
    for (const char16_t* text : {u"#FF00Castle", u"#S0#A80#FFFFCastle", u"#I0200Castle"}) {
        const int32_t tooNarrow = dots + 2 + Width(u'C') - 1;
        EXPECT_EQ(m_composer.Ellipsize(text, Style(), tooNarrow), iString(u"")) << iString(text).ToUtf8();
    }
    EXPECT_EQ(m_composer.Ellipsize(u"#FF00Castle", Style(), dots + 2 + Width(u'C')), iString(u"#FF00C..."));
}

TEST_F(TextWrap, EllipsizeNeverCutsInsideACode)
{
    const std::u16string text = u"#F00FRed#S2Big#I0003#A80dim#Xend";
    // Where codes end: the only places the text may be cut.
    std::vector<size_t> boundaries;
    iTextStyle style;
    for (const char16_t* cursor = text.data(); cursor < text.data() + text.size();) {
        int32_t sprite;
        if (iTextComposer::ParseMarkup(cursor, text.data() + text.size(), sprite, style)) {
            ++cursor;
        }
        boundaries.push_back(static_cast<size_t>(cursor - text.data()));
    }
    const int32_t full = m_composer.MeasureLine(U16(text), Style()).w;
    for (int32_t width = 0; width <= full + 1; ++width) {
        const iString result = m_composer.Ellipsize(U16(text), Style(), width);
        const std::u16string_view r = result.View();
        if (r.empty() || r == text) {
            continue;
        }
        ASSERT_GE(r.size(), 3u);
        ASSERT_EQ(r.substr(r.size() - 3), u"...");
        const size_t cut = r.size() - 3;
        EXPECT_EQ(r.substr(0, cut), std::u16string_view(text).substr(0, cut));
        EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), cut), boundaries.end()) << "cut at " << cut;
        EXPECT_LE(m_composer.MeasureLine(result, Style()).w + 2, width);
    }
}

} // namespace
