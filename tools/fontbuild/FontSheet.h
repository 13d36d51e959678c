// SPDX-License-Identifier: GPL-3.0-or-later
// Lays rendered glyphs out as a bitmap font: cells with a shadow border, the glyph sheet, the font file.
#pragma once

#include "tools/fontbuild/GlyphRasterizer.h"

#include <cstdint>
#include <string>
#include <vector>

struct FontSheet
{
    uint8_t height = 0;   // glyph height without the border
    uint8_t baseline = 0; // from the top of a cell to the drawing line
    std::vector<uint8_t> widths;
    uint32_t sheetWidth = 0;
    std::vector<uint8_t> sheet; // sheetWidth x (height + 2)
};

// Builds the font from one rendered glyph per glyph index. The ascent is that of the first asciiGlyphs; a taller
// glyph (a Cyrillic capital with a breve) loses blank rows inside it, then rows at its top, to fit. Fails
// when the glyphs need more than maxHeight rows or a width beyond 255.
bool BuildFontSheet(const std::vector<RenderedGlyph>& glyphs, uint32_t asciiGlyphs, int32_t maxHeight, FontSheet& out,
                    std::string& error);

// Writes the font file; false with the error text when any write fails.
bool WriteFontFile(const FontSheet& font, const std::string& path, std::string& error);
