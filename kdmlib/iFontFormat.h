// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap font file format and the glyph repertoire, shared by the font loader and the font builder.
#pragma once

#include <cstdint>

// File layout (little-endian, no gaps): magic "KDMF", u32 glyph count, u8 height, u8 baseline, one u8 width per
// glyph, then the glyph sheet: (sum of (width + 2)) x (height + 2) bytes, row-major. Each glyph cell carries a
// one-pixel border on every side for the shadow. Sheet values are palette indices:
inline constexpr uint8_t cFontTransparent = 0;
inline constexpr uint8_t cFontInk = 1;
// Values 2 and 3 both draw in the shadow colour. The font builder writes 2 for a drop shadow right of, below and
// below-right of the ink, so a cell's top and left border rows stay transparent.
inline constexpr uint8_t cFontShadow = 2;

inline constexpr char cFontMagic[4] = {'K', 'D', 'M', 'F'};
inline constexpr uint32_t cFontHeaderSize = 10;

// The repertoire: U+0020..U+007D (glyphs 0..93, glyph 0 the space) and the 64 basic Cyrillic letters
// U+0410..U+044F (glyphs 94..157). No other character has a glyph.
inline constexpr char16_t cFontFirstAscii = 0x0020;
inline constexpr char16_t cFontLastAscii = 0x007D;
inline constexpr char16_t cFontFirstCyrillic = 0x0410;
inline constexpr char16_t cFontLastCyrillic = 0x044F;
inline constexpr uint32_t cFontAsciiGlyphs = cFontLastAscii - cFontFirstAscii + 1;
inline constexpr uint32_t cFontGlyphCount = cFontAsciiGlyphs + (cFontLastCyrillic - cFontFirstCyrillic + 1);

// The glyph index of a character, or -1 when the character has no glyph.
constexpr int32_t FontGlyphIndex(char16_t c)
{
    if (c >= cFontFirstAscii && c <= cFontLastAscii) {
        return c - cFontFirstAscii;
    }
    if (c >= cFontFirstCyrillic && c <= cFontLastCyrillic) {
        return static_cast<int32_t>(cFontAsciiGlyphs + (c - cFontFirstCyrillic));
    }
    return -1;
}

// The character of glyph index (0 .. cFontGlyphCount - 1).
constexpr char16_t FontGlyphChar(uint32_t index)
{
    return static_cast<char16_t>(index < cFontAsciiGlyphs ? cFontFirstAscii + index
                                                          : cFontFirstCyrillic + (index - cFontAsciiGlyphs));
}

static_assert(cFontGlyphCount == 158);
static_assert(FontGlyphIndex(u'A') == 33 && FontGlyphIndex(0x0410) == 94 && FontGlyphIndex(0x044F) == 157);
static_assert(FontGlyphChar(157) == 0x044F && FontGlyphChar(93) == u'}');
