// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of glyph drawing: cell placement, glyph indices, colours, shadow, alpha and characters without a glyph.
#include "FontTestImage.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iDib8.h"
#include "kdmlib/iFont.h"
#include "kdmlib/iString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint16_t cInk = 0xFFE0;
constexpr uint16_t cShadow = 0x001F;

class iFontDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FontTestImage image;
        image.widths[0] = 4;
        image.widths[1] = 0;
        image.widths[2] = 6;
        const std::vector<uint8_t> bytes = image.Bytes();
        ASSERT_TRUE(m_font.Load(bytes.data(), bytes.size()));
        m_surface.Init({40, 20}, iPixelFormat::RGB565);
    }

    uint16_t At(int32_t x, int32_t y) const { return *m_surface.GetPtr(iPoint{x, y}); }

    // The glyph index a test-image glyph drawn with its cell's left column at x shows (-1 when none).
    int32_t DrawnIndex(int32_t x, int32_t top) const
    {
        int32_t bits = 0;
        for (int32_t r = 0; r < 8; ++r) {
            if (At(x + 1, top + 1 + r) == cInk) {
                bits |= 1 << r;
            }
        }
        return bits - 1;
    }

    int32_t CountColour(uint16_t colour) const
    {
        int32_t n = 0;
        for (int32_t y = 0; y < m_surface.GetHeight(); ++y) {
            for (int32_t x = 0; x < m_surface.GetWidth(); ++x) {
                n += At(x, y) == colour;
            }
        }
        return n;
    }

    iFont m_font;
    iDib m_surface;
};

TEST_F(iFontDraw, CharactersMapToTheirGlyphs)
{
    struct Case
    {
        char16_t c;
        int32_t index;
    };
    for (const Case& c : {Case{u'"', 2}, Case{u'#', 3}, Case{u'A', 33}, Case{u'}', 93}, Case{0x0410, 94},
                          Case{0x0439, 135}, Case{0x044F, 157}}) {
        m_surface.Fill(0);
        // The cell's top row lands at y - baseline, its left border column at x.
        EXPECT_EQ(m_font.DrawChar(c.c, m_surface, {5, 7 + 3}, cInk, cShadow, 255), m_font.GetCharWidth(c.c));
        EXPECT_EQ(DrawnIndex(5, 3), c.index) << static_cast<int>(c.c);
    }
    // Glyph 2's cell follows a width-4 cell and a width-0 cell (cells at 0, 6 and 8): its own width is 6.
    EXPECT_EQ(m_font.GetCharWidth(u'"'), 6);
}

TEST_F(iFontDraw, TheSpaceAdvancesAndDrawsNothing)
{
    EXPECT_EQ(m_font.DrawChar(u' ', m_surface, {5, 10}, cInk, cShadow, 255), 4);
    EXPECT_EQ(CountColour(0), 40 * 20);
}

TEST_F(iFontDraw, CharactersOutsideTheRepertoireDrawNothing)
{
    for (char16_t c :
         {char16_t{0x0000}, char16_t{0x000A}, char16_t{0x001F}, char16_t{0x007E}, char16_t{0x007F}, char16_t{0x00BD},
          char16_t{0x00E9}, char16_t{0x040F}, char16_t{0x0450}, char16_t{0xD800}, char16_t{0xFFFF}}) {
        EXPECT_EQ(m_font.GetCharWidth(c), 0) << static_cast<int>(c);
        EXPECT_EQ(m_font.DrawChar(c, m_surface, {5, 10}, cInk, cShadow, 255), 0) << static_cast<int>(c);
    }
    EXPECT_EQ(CountColour(0), 40 * 20);
    EXPECT_TRUE(iFont::IsDrawable(u""));
    EXPECT_TRUE(iFont::IsDrawable(u"Gold: 100 \u0416\u044F {}"));
    EXPECT_FALSE(iFont::IsDrawable(u"a~b"));
    EXPECT_FALSE(iFont::IsDrawable(u"line\nfeed"));
}

TEST_F(iFontDraw, ColoursShadowAndAlpha)
{
    // '$' is glyph 4: (4 + 1) sets bits 0 and 2, so ink on two rows with a shadow pixel right of each.
    m_font.DrawChar(u'$', m_surface, {0, 7}, cInk, cShadow, 255);
    EXPECT_EQ(CountColour(cInk), 2);
    EXPECT_EQ(CountColour(cShadow), 2);
    EXPECT_EQ(At(1, 1), cInk);
    EXPECT_EQ(At(2, 1), cShadow);

    // The palette key as shadow colour draws the text without its shadow.
    m_surface.Fill(0);
    m_font.DrawChar(u'$', m_surface, {0, 7}, cInk, kPaletteKey, 255);
    EXPECT_EQ(CountColour(cInk), 2);
    EXPECT_EQ(CountColour(0), 40 * 20 - 2);

    // Alpha 128 of white over black: (31 x 128) >> 8 = 15 red and blue, (63 x 128) >> 8 = 31 green.
    m_surface.Fill(0);
    m_font.DrawChar(u'$', m_surface, {0, 7}, 0xFFFF, 0xFFFF, 128);
    EXPECT_EQ(At(1, 1), 0x7BEF);
    EXPECT_EQ(At(2, 1), 0x7BEF);
}

TEST_F(iFontDraw, GlyphsClipAtTheSurfaceEdges)
{
    for (const iPoint& at :
         {iPoint{-3, 5}, iPoint{38, 5}, iPoint{5, -4}, iPoint{5, 27}, iPoint{-100, -100}, iPoint{100000, 100000}}) {
        m_font.DrawChar(0x044F, m_surface, at, cInk, cShadow, 255);
    }
    SUCCEED(); // the sanitizers watch for writes outside the surface
}

// A glyph is its sheet cell drawn through the palette {transparent, colour, shadow, shadow, black...} by the
// keyed palette blit, wherever it lands; the font file is read here apart from the loader.
void ExpectGlyphsDrawnAsSheetCells(const std::vector<uint8_t>& file, const char* what)
{
    iFont font;
    ASSERT_TRUE(font.Load(file.data(), file.size())) << what;
    const uint32_t count = file[4] | file[5] << 8 | file[6] << 16 | static_cast<uint32_t>(file[7]) << 24;
    const int32_t height = file[8] + 2, baseline = file[9];
    std::vector<int32_t> cellX;
    int32_t sheetWidth = 0;
    for (uint32_t i = 0; i < count; ++i) {
        cellX.push_back(sheetWidth);
        sheetWidth += file[10 + i] + 2;
    }
    iDib8 sheet({sheetWidth, height});
    std::memcpy(sheet.GetPtr(), file.data() + 10 + count, static_cast<size_t>(sheetWidth) * height);

    struct Pen
    {
        uint16_t colour, shadow;
        uint8_t alpha;
    };
    const Pen pens[] = {
        {cInk, cShadow, 255}, {cInk, kPaletteKey, 255}, {kPaletteKey, cShadow, 90}, {0xF800, 0x0000, 200}};
    iDib background({24, 16}, iPixelFormat::RGB565);
    for (uint32_t i = 0; i < background.GetPixelCount(); ++i) {
        background.GetPtr()[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    }
    iDib got = background, want = background;
    for (uint32_t glyph = 1; glyph < cFontGlyphCount; glyph += 7) {
        const char16_t c = FontGlyphChar(glyph);
        const iRect cell{cellX[glyph], 0, file[10 + glyph] + 2, height};
        for (const Pen& pen : pens) {
            iPalette palette{};
            palette[1] = pen.colour;
            palette[2] = palette[3] = pen.shadow;
            for (int32_t y = -height - 1; y <= 17; y += 4) {
                for (int32_t x = -cell.w - 1; x <= 25; ++x) {
                    std::copy(background.GetPtr(), background.GetPtr() + background.GetPixelCount(), got.GetPtr());
                    std::copy(background.GetPtr(), background.GetPtr() + background.GetPixelCount(), want.GetPtr());
                    font.DrawChar(c, got, {x, y + baseline}, pen.colour, pen.shadow, pen.alpha);
                    sheet.BlitToKeyed(want, cell, {x, y}, palette, pen.alpha);
                    ASSERT_TRUE(std::equal(got.GetPtr(), got.GetPtr() + got.GetPixelCount(), want.GetPtr()))
                        << what << " glyph " << glyph << " at " << x << "," << y << " alpha " << int(pen.alpha);
                }
            }
        }
    }
}

TEST(iFontGlyphs, DrawAsTheirSheetCellsThroughThePaletteAtEveryPlace)
{
    for (const char* name : {"sml.fnt", "std.fnt", "big.fnt"}) {
        std::ifstream in(std::string(TARNWICK_BUILT_DATA) + "/" + name, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ExpectGlyphsDrawnAsSheetCells(file, name);
    }
    // Cells wider than sixteen columns and sheet values above 3 are legal too.
    FontTestImage odd;
    for (size_t i = 0; i < odd.widths.size(); i += 3) {
        odd.widths[i] = static_cast<uint8_t>(15 + i % 7);
    }
    std::vector<uint8_t> bytes = odd.Bytes();
    for (size_t i = bytes.size() - 1; i > bytes.size() - 4000; i -= 37) {
        bytes[i] = static_cast<uint8_t>(i % 5);
    }
    ExpectGlyphsDrawnAsSheetCells(bytes, "odd test font");
}

// Every glyph of the built fonts but the space has ink, and ink never falls in a cell's border.
TEST(iFontBuilt, EveryGlyphHasInkInsideItsCell)
{
    for (const char* name : {"sml.fnt", "std.fnt", "big.fnt"}) {
        const std::string path = std::string(TARNWICK_BUILT_DATA) + "/" + name;
        iFont font;
        ASSERT_TRUE(font.Load(iString(std::u16string(path.begin(), path.end()).c_str()))) << name;
        iDib surface({40, 20}, iPixelFormat::RGB565);
        for (uint32_t i = 1; i < cFontGlyphCount; ++i) {
            surface.Fill(0);
            const iPoint origin{10, 5};
            const int32_t width =
                font.DrawChar(FontGlyphChar(i), surface, {origin.x, origin.y + font.GetBaseline()}, cInk, cShadow, 255);
            int32_t ink = 0;
            for (int32_t y = 0; y < surface.GetHeight(); ++y) {
                for (int32_t x = 0; x < surface.GetWidth(); ++x) {
                    if (*surface.GetPtr(iPoint{x, y}) != cInk) {
                        continue;
                    }
                    ++ink;
                    EXPECT_TRUE(x > origin.x && x <= origin.x + width && y > origin.y &&
                                y <= origin.y + font.GetHeight())
                        << name << " glyph " << i << " ink at " << x << "," << y;
                }
            }
            EXPECT_GT(ink, 0) << name << " glyph " << i;
        }
    }
}

} // namespace
