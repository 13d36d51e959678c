// SPDX-License-Identifier: GPL-3.0-or-later
// FreeType rendering of title lettering.
#include "tools/spritebuild/Lettering.h"

#include "tools/spritebuild/Paint.h"

#include <algorithm>
#include <ft2build.h>
#include <stdexcept>
#include FT_FREETYPE_H

namespace {

// Coverage of the text at a pixel size, tightly cropped; one byte per pixel.
struct Coverage
{
    int w = 0, h = 0;
    std::vector<uint8_t> a;
};

Coverage Rasterise(FT_Face face, const std::string& text, int pixelSize)
{
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    int penX = 0;
    std::vector<std::pair<int, FT_UInt>> glyphs;
    for (char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
        glyphs.emplace_back(penX, index);
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
    Coverage c;
    c.w = penX + 4;
    c.h = ascent + descent + 4;
    c.a.assign(static_cast<size_t>(c.w) * c.h, 0);
    for (const auto& [x, index] : glyphs) {
        FT_Load_Glyph(face, index, FT_LOAD_RENDER);
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int left = x + 2 + face->glyph->bitmap_left, top = 2 + ascent - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                if (px >= 0 && py >= 0 && px < c.w && py < c.h) {
                    uint8_t& dst = c.a[static_cast<size_t>(py) * c.w + px];
                    dst = std::max(dst, bm.buffer[row * static_cast<unsigned>(bm.pitch) + col]);
                }
            }
        }
    }
    return c;
}

} // namespace

Image Lettering(const std::string& fontPath, const std::string& text, int width, int height, Rgba top, Rgba bottom,
                Rgba outline, const std::string& align)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    FT_Face face;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot read font " + fontPath);
    }
    // The largest size whose text fits inside the box less the outline and shadow.
    Coverage best;
    for (int size = height; size > 6; --size) {
        best = Rasterise(face, text, size);
        if (best.w <= width - 4 && best.h <= height + 8) {
            break;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    Image letters(best.w, best.h);
    int y0 = best.h, y1 = 0;
    for (int y = 0; y < best.h; ++y) {
        for (int x = 0; x < best.w; ++x) {
            if (best.a[static_cast<size_t>(y) * best.w + x] > 0) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    for (int y = 0; y < best.h; ++y) {
        const float t = y1 > y0 ? std::clamp(static_cast<float>(y - y0) / static_cast<float>(y1 - y0), 0.0f, 1.0f) : 0;
        // A bright band just above the middle gives the gold its shine.
        const Rgba fill = t < 0.45f ? Mix(top, Rgba::Opaque(1, 0.97f, 0.8f), t / 0.45f * 0.6f) : Mix(top, bottom, t);
        for (int x = 0; x < best.w; ++x) {
            letters.At(x, y) = fill.Scaled(best.a[static_cast<size_t>(y) * best.w + x] / 255.0f);
        }
    }
    Image out(width, height);
    Image shadow = Outlined(letters, outline, 1);
    Tint(shadow, 0, 0, 0);
    const int ox = align == "left"    ? -1
                   : align == "right" ? width - best.w - 1
                                      : (width - best.w) / 2,
              oy = (height - (y1 - y0 + 1)) / 2 - y0;
    out.Draw(shadow, ox + 2, oy + 2, 0.8f);
    out.Draw(Outlined(letters, outline, 1), ox, oy);
    return out;
}
