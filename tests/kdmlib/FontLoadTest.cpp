// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the font loader: the glyph table it reads, and corrupt or truncated files that it must refuse.
#include "FontTestImage.h"

#include "kdmlib/iFont.h"
#include "kdmlib/iString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds the font loader images built in memory and files from the fixture and build folders, then
// reads the result back through the font's getters. The memory cases start from a well-formed
// image and change its fields before Bytes() or its bytes afterwards, which keeps each fault apart
// from the others. A refused load has to leave an empty font, with no glyphs and zero widths,
// whatever it held before. The path helpers widen char by char without decoding UTF-8, so the
// folder names need to be ASCII.
iString Path(const std::string& path)
{
    return iString(std::u16string(path.begin(), path.end()).c_str());
}

iString FixturePath(const char* name)
{
    return Path(std::string(TARNWICK_TEST_DATA) + "/fonts/" + name);
}

TEST(iFontLoad, ReadsWidthsHeightAndBaseline)
{
    FontTestImage image;
    image.widths[0] = 4; // space
    image.widths[1] = 0; // '!'
    image.widths[2] = 6; // '"'
    image.height = 9;
    image.baseline = 8;
    const std::vector<uint8_t> bytes = image.Bytes();
    iFont font;
    ASSERT_TRUE(font.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(font.GetGlyphCount(), 158u);
    EXPECT_EQ(font.GetHeight(), 9);
    EXPECT_EQ(font.GetBaseline(), 8);
    EXPECT_EQ(font.GetCharWidth(u' '), 4);
    EXPECT_EQ(font.GetCharWidth(u'!'), 0);
    EXPECT_EQ(font.GetCharWidth(u'"'), 6);
    // Unchanged widths follow 3 + i % 4. 'A' is code 65 and the space, code 32, is glyph 0, so 'A'
    // is glyph 33 and 4 columns wide.
    EXPECT_EQ(font.GetCharWidth(u'A'), 3 + 33 % 4);
    // The last of the 158 glyphs, index 157, which catches a table that ends one entry early.
    EXPECT_EQ(font.GetCharWidth(0x044F), 3 + 157 % 4);
}

TEST(iFontLoad, MoreGlyphsThanTheRepertoireAndTrailingBytesAreAccepted)
{
    FontTestImage image(200);
    std::vector<uint8_t> bytes = image.Bytes();
    bytes.push_back(0x55);
    iFont font;
    EXPECT_TRUE(font.Load(bytes.data(), bytes.size()));
    // The count comes from the file and is not cut to the 158 glyphs the program needs.
    EXPECT_EQ(font.GetGlyphCount(), 200u);
}

TEST(iFontLoad, RefusesCorruptImages)
{
    const std::vector<uint8_t> good = FontTestImage().Bytes();
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // The header takes 10 bytes: magic 4, count 4, height 1 and baseline 1. Nine bytes lack the
    // baseline.
    cases.push_back({"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 9)});
    std::vector<uint8_t> magic = good;
    magic[3] = 'X';
    cases.push_back({"wrong magic", magic});
    cases.push_back({"157 glyphs", FontTestImage(157).Bytes()});
    std::vector<uint8_t> huge = good;
    // Bytes 4 to 7 hold the glyph count, low byte first, so this claims 4294967295 glyphs.
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF;
    cases.push_back({"glyph count beyond the file", huge});
    cases.push_back({"sheet one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    // 100 bytes hold the header and 90 of the 158 widths.
    cases.push_back({"widths cut short", std::vector<uint8_t>(good.begin(), good.begin() + 100)});
    FontTestImage wide(300);
    for (uint8_t& w : wide.widths) {
        w = 255; // 300 cells of 257 columns: past the 16-bit cell positions
    }
    // 300 * 257 is 77100 columns. The image is complete for that width, so the width alone is the
    // reason to refuse it.
    std::vector<uint8_t> wideBytes = wide.Bytes();
    cases.push_back({"sheet wider than 65535", wideBytes});
    // The sheet has height + 2 = 257 rows of 1025 columns, and 200 missing bytes leave the last
    // row incomplete. In 8 bits 257 would wrap to 1, and the short file would then look long
    // enough.
    FontTestImage tall;
    tall.height = 255;
    std::vector<uint8_t> tallBytes = tall.Bytes();
    tallBytes.resize(tallBytes.size() - 200);
    cases.push_back({"tall sheet cut short", tallBytes});

    for (const Case& c : cases) {
        iFont font;
        EXPECT_FALSE(font.Load(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(font.GetGlyphCount(), 0u) << c.what;
        EXPECT_EQ(font.GetCharWidth(u'A'), 0) << c.what;
    }
}

TEST(iFontLoad, AFailedLoadEmptiesALoadedFont)
{
    const std::vector<uint8_t> good = FontTestImage().Bytes();
    iFont font;
    ASSERT_TRUE(font.Load(good.data(), good.size()));
    // The same bytes less one: the glyphs of the first load must not survive the refusal.
    EXPECT_FALSE(font.Load(good.data(), good.size() - 1));
    EXPECT_EQ(font.GetGlyphCount(), 0u);
    EXPECT_EQ(font.GetHeight(), 0);
}

TEST(iFontLoad, ReadsFilesAndRefusesBadFixtures)
{
    iFont font;
    EXPECT_TRUE(font.Load(FixturePath("tiny_valid.fnt")));
    EXPECT_EQ(font.GetHeight(), 1);
    for (const char* name : {"bad_magic.fnt", "few_glyphs.fnt", "truncated_sheet.fnt", "missing.fnt"}) {
        EXPECT_FALSE(font.Load(FixturePath(name))) << name;
    }
}

// The fonts the build makes: the whole repertoire present, each glyph with ink, within the line pitch.
TEST(iFontLoad, BuiltFontsHoldTheWholeRepertoire)
{
    for (const char* name : {"sml.fnt", "std.fnt", "big.fnt"}) {
        iFont font;
        // ASSERT ends the whole test here, as the checks below mean nothing for a font that did
        // not load.
        ASSERT_TRUE(font.Load(Path(std::string(TARNWICK_BUILT_DATA) + "/" + name))) << name;
        EXPECT_EQ(font.GetGlyphCount(), cFontGlyphCount) << name;
        // Wrapped lines step 11 pixels: the glyph rows and the shadow row below them fit in one step.
        EXPECT_LE(font.GetHeight() + 1, 11) << name;
        EXPECT_GT(font.GetCharWidth(u' '), 0) << name;
        // Starts at 1 because glyph 0 is the space, which needs a width but no ink.
        for (uint32_t i = 1; i < cFontGlyphCount; ++i) {
            EXPECT_GT(font.GetCharWidth(FontGlyphChar(i)), 1) << name << " glyph " << i;
        }
    }
}

} // namespace
