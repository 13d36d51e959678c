// SPDX-License-Identifier: GPL-3.0-or-later
// FreeType rendering of title lettering.
#include "tools/spritebuild/Lettering.h"

#include "tools/spritebuild/Paint.h"
#include "tools/support/ContentFiles.h"

#include <algorithm>
#include <ft2build.h>
#include <stdexcept>
#include <string>
#include <vector>
#include FT_FREETYPE_H

namespace {

// The FreeType library and one face read from memory, released however the lettering ends.
class Face
{
public:
    // The destructor does not run when a constructor throws, so the failure paths here release
    // what was already opened.
    explicit Face(const std::string& path) : bytes_(ReadContentFile(path))
    {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            throw std::runtime_error("FreeType does not start");
        }
        if (FT_New_Memory_Face(library_, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) {
            face_ = nullptr;
            FT_Done_FreeType(library_);
            throw std::runtime_error("cannot read font " + path);
        }
    }
    ~Face()
    {
        // The face goes before the library that owns it; bytes_ is destroyed only after this body
        // has finished.
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // A copy would release the same FreeType handles twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face operator->() const { return face_; }
    FT_Face Get() const { return face_; }

private:
    std::vector<uint8_t> bytes_; // FreeType reads the face from here for as long as it lives
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

void Check(FT_Error error, const std::string& what)
{
    if (error != 0) {
        throw std::runtime_error("FreeType cannot " + what + " (error " + std::to_string(error) + ")");
    }
}

// The glyph indices of the text; every character must be in the face.
std::vector<FT_UInt> GlyphIndices(const Face& face, const std::string& text)
{
    std::vector<FT_UInt> glyphs;
    for (char ch : text) {
        // Each byte is looked up as one character code. The cast keeps bytes above 127 positive:
        // 0xE9 is looked up as 233 and not as a sign-extended number.
        const FT_UInt index = FT_Get_Char_Index(face.Get(), static_cast<unsigned char>(ch));
        // Index 0 is FreeType's answer for a missing character, which would otherwise be drawn as
        // the font's placeholder box.
        if (index == 0) {
            throw std::runtime_error(std::string("the font has no letter '") + ch + "'");
        }
        glyphs.push_back(index);
    }
    return glyphs;
}

// The text laid out at a pixel size: each glyph's pen position and the box the coverage needs.
struct Layout
{
    int w = 0, h = 0, ascent = 0;
    std::vector<int> penX;
};

// Leaves the face set to `pixelSize`, and Rasterise renders at whatever size was set last, so the
// layout handed to it must come from the latest call.
Layout Measure(const Face& face, const std::vector<FT_UInt>& glyphs, int pixelSize)
{
    Check(FT_Set_Pixel_Sizes(face.Get(), 0, static_cast<FT_UInt>(pixelSize)),
          "set the size " + std::to_string(pixelSize));
    Layout layout;
    // FreeType metrics are in 1/64 pixel, so the shift gives whole pixels: 1184 becomes 18. The
    // descender is normally negative, hence the sign change below.
    layout.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    int penX = 0;
    for (FT_UInt index : glyphs) {
        layout.penX.push_back(penX);
        Check(FT_Load_Glyph(face.Get(), index, FT_LOAD_DEFAULT), "load a letter");
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
    // The 4 extra pixels leave a margin of 2 on each side, which Rasterise allows for by starting
    // its letters at 2.
    layout.w = penX + 4;
    layout.h = layout.ascent + descent + 4;
    return layout;
}

// Coverage of the laid-out text, one byte per pixel.
struct Coverage
{
    int w = 0, h = 0;
    std::vector<uint8_t> a;
};

Coverage Rasterise(const Face& face, const std::vector<FT_UInt>& glyphs, const Layout& layout)
{
    Coverage c;
    c.w = layout.w;
    c.h = layout.h;
    c.a.assign(static_cast<size_t>(c.w) * static_cast<size_t>(c.h), 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Check(FT_Load_Glyph(face.Get(), glyphs[i], FT_LOAD_RENDER), "render a letter");
        const FT_Bitmap& bm = face->glyph->bitmap;
        // The copy below reads one grey byte per pixel with rows running downwards, so other
        // bitmap forms are refused.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.pitch < 0) {
            throw std::runtime_error("FreeType rendered a letter in an unexpected form");
        }
        // bitmap_left counts from the pen position and bitmap_top upwards from the baseline, which
        // lies at row 2 + ascent.
        const int left = layout.penX[i] + 2 + face->glyph->bitmap_left,
                  top = 2 + layout.ascent - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                if (px >= 0 && py >= 0 && px < c.w && py < c.h) {
                    uint8_t& dst = c.a[static_cast<size_t>(py) * c.w + px];
                    // Neighbouring letters can overlap; keeping the stronger coverage (200 over
                    // 100 stays 200) avoids overflow and doubled edges.
                    dst = std::max(dst, bm.buffer[row * static_cast<unsigned>(bm.pitch) + col]);
                }
            }
        }
    }
    return c;
}

} // namespace

// Measures down to a fitting size, rasterises coverage once, colours it by row, then composes
// shadow and outlined letters into the box. Face and the FreeType checks throw on failure, so no
// partly drawn picture is returned.
Image Lettering(const std::string& fontPath, const std::string& text, int width, int height, Rgba top, Rgba bottom,
                Rgba outline, const std::string& align)
{
    if (text.empty()) {
        throw std::runtime_error("the lettering has no text");
    }
    const Face face(fontPath);
    const std::vector<FT_UInt> glyphs = GlyphIndices(face, text);
    // The largest size whose text fits inside the box less the outline and shadow. Sizes are only measured on
    // the way down; the one chosen is rendered once.
    Layout layout;
    for (int size = height; size > 6; --size) {
        layout = Measure(face, glyphs, size);
        // The width test keeps 4 pixels free, so a box 100 wide takes a layout of up to 96. The
        // height may exceed the box by 8, because the layout counts the font's full ascent and
        // descent while the text is later centred by its inked rows.
        if (layout.w <= width - 4 && layout.h <= height + 8) {
            break;
        }
    }
    // A height of 6 or less never enters the loop, so the layout is still zero here and is
    // refused. The limit is tested before Rasterise allocates its buffer.
    if (layout.w <= 0 || layout.h <= 0 || int64_t{layout.w} * layout.h > cMaxImagePixels) {
        throw std::runtime_error("the lettering does not fit its box");
    }
    const Coverage best = Rasterise(face, glyphs, layout);

    Image letters(best.w, best.h);
    // First and last rows with any ink; the gradient and the vertical centring use these and not
    // the font's nominal height.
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
        // Runs from 0 on the first inked row to 1 on the last: with ink on rows 10 to 30, row 20
        // gets 0.5. Ink on a single row would divide by 0, so it takes 0.
        const float t = y1 > y0 ? std::clamp(static_cast<float>(y - y0) / static_cast<float>(y1 - y0), 0.0f, 1.0f) : 0;
        // A bright band just above the middle gives the gold its shine.
        const Rgba fill = t < 0.45f ? Mix(top, Rgba::Opaque(1, 0.97f, 0.8f), t / 0.45f * 0.6f) : Mix(top, bottom, t);
        for (int x = 0; x < best.w; ++x) {
            letters.At(x, y) = fill.Scaled(best.a[static_cast<size_t>(y) * best.w + x] / 255.0f);
        }
    }
    Image out(width, height);
    Image shadow = Outlined(letters, outline, 1);
    // Zero factors clear the colour but keep alpha, leaving a black silhouette that includes the
    // outline.
    Tint(shadow, 0, 0, 0);
    // With a box 100 wide and letters 40 wide, `ox` is -1, 59 or 30; any other `align` value
    // centres. Subtracting y0 centres the ink itself: rows 10 to 29 in a box 30 high give `oy` =
    // -5, so the ink starts at row 5.
    const int ox = align == "left"    ? -1
                   : align == "right" ? width - best.w - 1
                                      : (width - best.w) / 2,
              oy = (height - (y1 - y0 + 1)) / 2 - y0;
    // The shadow is drawn first so that the letters cover it, leaving the part 2 pixels right and
    // down visible.
    out.Draw(shadow, ox + 2, oy + 2, 0.8f);
    out.Draw(Outlined(letters, outline, 1), ox, oy);
    return out;
}
