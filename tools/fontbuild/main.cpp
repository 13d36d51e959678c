// SPDX-License-Identifier: GPL-3.0-or-later
// Font builder: renders the glyph repertoire of a TrueType face in 1-bit mode into a bitmap font file.
#include "kdmlib/iFontFormat.h"
#include "tools/fontbuild/FontSheet.h"
#include "tools/fontbuild/GlyphRasterizer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Wrapped text steps 11 pixels per line. The drop shadow leaves a cell's top border row blank, so a glyph of 10
// rows and its shadow row fill one step and never reach into the next line's ink.
constexpr int32_t cMaxGlyphHeight = 10;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "fntbuild: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        return Fail("usage: fntbuild <face.ttf> <pixel size> <output.fnt>");
    }
    const std::string face = argv[1];
    const int32_t pixelSize = std::atoi(argv[2]);
    const std::string output = argv[3];
    if (pixelSize < 4 || pixelSize > 64) {
        return Fail("pixel size must be 4 to 64");
    }

    GlyphRasterizer rasterizer;
    if (!rasterizer.Open(face, pixelSize)) {
        return Fail(rasterizer.Error());
    }
    std::vector<RenderedGlyph> glyphs(cFontGlyphCount);
    for (uint32_t i = 0; i < cFontGlyphCount; ++i) {
        if (!rasterizer.Render(FontGlyphChar(i), glyphs[i])) {
            return Fail(rasterizer.Error());
        }
    }
    FontSheet font;
    std::string error;
    if (!BuildFontSheet(glyphs, cFontAsciiGlyphs, cMaxGlyphHeight, font, error) ||
        !WriteFontFile(font, output, error)) {
        return Fail(face + ": " + error);
    }
    return 0;
}
