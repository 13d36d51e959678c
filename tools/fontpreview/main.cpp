// SPDX-License-Identifier: GPL-3.0-or-later
// Font preview: draws every glyph of the three fonts and a wrapped, marked-up paragraph into a PNG picture.
#include "kdmlib/iDib.h"
#include "kdmlib/iFont.h"
#include "kdmlib/iFontFormat.h"
#include "kdmlib/iString.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

iString FromUtf8Path(const char* path)
{
    const std::string s(path);
    return iString(std::u16string(s.begin(), s.end()).c_str());
}

// Draws glyphs first..last in rows from top (the composer would read "#" as mark-up); returns the next top.
int32_t DrawGlyphs(iFont& font, iDib& screen, uint32_t first, uint32_t last, int32_t top)
{
    int32_t x = 4;
    for (uint32_t i = first; i <= last; ++i) {
        const char16_t c = FontGlyphChar(i);
        if (x + font.GetCharWidth(c) > 316) {
            x = 4;
            top += iTextComposer::cLineHeight;
        }
        x += font.DrawChar(c, screen, {x, top + font.GetBaseline()}, 0xFFFF, 0x0000, 255);
    }
    return top + iTextComposer::cLineHeight;
}

// Writes the RGB565 surface as an 8-bit RGB PNG, each channel widened to its full range.
bool SavePng(const iDib& surface, const char* path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.GetWidth());
    image.height = static_cast<png_uint_32>(surface.GetHeight());
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb;
    for (uint32_t i = 0; i < surface.GetPixelCount(); ++i) {
        const uint16_t p = surface.GetPtr()[i];
        rgb.push_back(static_cast<uint8_t>((p >> 11) * 255 / 31));
        rgb.push_back(static_cast<uint8_t>((p >> 5 & 0x3F) * 255 / 63));
        rgb.push_back(static_cast<uint8_t>((p & 0x1F) * 255 / 31));
    }
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fntpreview <folder with the .fnt files>/ <output.png>\n");
        return 1;
    }
    iTextComposer composer;
    if (!composer.Init(FromUtf8Path(argv[1]))) {
        std::fprintf(stderr, "fntpreview: cannot load the fonts from %s\n", argv[1]);
        return 1;
    }

    // In-line sprites come from the sprite file when the build has made it.
    gSpriteMgr.OpenBank(0, FromUtf8Path((std::string(argv[1]) + "game.gfx").c_str()), iSpriteBank::Read);

    iDib screen({320, 240}, iPixelFormat::RGB565);
    // A two-tone checker, so the text shows against light and dark ground as on the map.
    for (int32_t y = 0; y < 240; y += 16) {
        for (int32_t x = 0; x < 320; x += 16) {
            screen.FillRect({x, y, 16, 16}, ((x + y) / 16) % 2 ? 0x6B4A : 0x3C47);
        }
    }
    const char* const names[] = {"sml.fnt", "std.fnt", "big.fnt"};
    int32_t top = 1;
    for (const char* name : names) {
        iFont font;
        if (!font.Load(FromUtf8Path((std::string(argv[1]) + name).c_str()))) {
            std::fprintf(stderr, "fntpreview: cannot load %s\n", name);
            return 1;
        }
        top = DrawGlyphs(font, screen, 0, cFontAsciiGlyphs - 1, top);
        top = DrawGlyphs(font, screen, cFontAsciiGlyphs, cFontGlyphCount - 1, top) + 1;
    }
    const iString paragraph =
        u"#S2#FFC4The Ruins of Kargath#S1#FFFF\n"
        u"Your scouts report a #F4F4dragon#FFFF nesting in the ruins. Its hoard holds #FFE0500#I0542 gold#FFFF and "
        u"an artifact of great power. #A80Only the bravest heroes return.#AFF "
        u"#S0Small print: \u0417\u0430\u043C\u043E\u043A \u0414\u0440\u0430\u043A\u043E\u043D\u0430.";
    const iRect box{60, top + 2, 200, 240 - top - 4};
    iRect frame = box;
    frame.Inflate(1);
    screen.FrameRect(frame, 0xFFE0);
    composer.DrawWrapped(composer.GetDefaultStyle(), screen, paragraph, box);

    if (!SavePng(screen, argv[2])) {
        std::fprintf(stderr, "fntpreview: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
