// SPDX-License-Identifier: GPL-3.0-or-later
// Renders characters of a TrueType face into 1-bit glyph bitmaps with FreeType.
#include "tools/fontbuild/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

// Turns one character at a time into a trimmed bitmap with one byte per pixel. Open has to succeed
// before Render is called, because Render uses the stored face without testing it. This struct
// keeps the FreeType types out of the header and holds the library and the face until the
// destructor runs. Failures leave their text in m_error and come back as false.
struct GlyphRasterizer::Handles
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GlyphRasterizer::~GlyphRasterizer()
{
    // The face goes first: closing the library also frees its faces, so the other order would free
    // this one twice. Either handle may still be null after a failed Open.
    if (m_handles) {
        if (m_handles->face) {
            FT_Done_Face(m_handles->face);
        }
        if (m_handles->library) {
            FT_Done_FreeType(m_handles->library);
        }
        delete m_handles;
    }
}

bool GlyphRasterizer::Fail(const std::string& what, int code)
{
    m_error = what + " (FreeType error " + std::to_string(code) + ")";
    return false;
}

bool GlyphRasterizer::Open(const std::string& path, int32_t pixelSize)
{
    if (!m_handles) {
        m_handles = new Handles;
        if (const FT_Error e = FT_Init_FreeType(&m_handles->library)) {
            return Fail("cannot start FreeType", e);
        }
    }
    if (const FT_Error e = FT_New_Face(m_handles->library, path.c_str(), 0, &m_handles->face)) {
        return Fail("cannot open " + path, e);
    }
    // A width of 0 tells FreeType to use the height for both.
    if (const FT_Error e = FT_Set_Pixel_Sizes(m_handles->face, 0, static_cast<FT_UInt>(pixelSize))) {
        return Fail("cannot set pixel size " + std::to_string(pixelSize), e);
    }
    return true;
}

bool GlyphRasterizer::Render(char32_t c, RenderedGlyph& out)
{
    FT_Face face = m_handles->face;
    // Index 0 is the face's missing-glyph picture, which would otherwise render as if it were the
    // character.
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        m_error = std::string("the face has no glyph for ") + code;
        return false;
    }
    // The face's own hinting, targeted at monochrome output, then a 1-bit rendering.
    if (const FT_Error e = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO)) {
        return Fail("cannot load a glyph", e);
    }
    if (const FT_Error e = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO)) {
        return Fail("cannot render a glyph", e);
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    // Pixels are packed eight to a byte, leftmost in the highest bit: x = 10 reads byte 1 of the
    // row, shifted right by 5.
    auto inkAt = [&](int32_t x, int32_t y) {
        return (bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
    };
    auto columnHasInk = [&](int32_t x) {
        for (int32_t y = 0; y < rows; ++y) {
            if (inkAt(x, y)) {
                return true;
            }
        }
        return false;
    };
    // Blank columns at either side are dropped, so the ink's width is its visible width.
    int32_t first = 0;
    int32_t end = static_cast<int32_t>(bitmap.width);
    // In a blank glyph such as a space, first runs up to end, so width and rows become 0 and ink
    // stays empty, while the advance is still set.
    while (first < end && !columnHasInk(first)) {
        ++first;
    }
    while (end > first && !columnHasInk(end - 1)) {
        --end;
    }
    // The offset grows by the dropped columns, so the ink keeps its place relative to the pen.
    out.left = slot->bitmap_left + first;
    out.top = slot->bitmap_top;
    out.width = end - first;
    out.rows = out.width == 0 ? 0 : rows;
    // The advance is in 1/64 pixel; adding 32 rounds it to the nearest pixel, so 416 (6.5 pixels)
    // gives 7.
    out.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    out.ink.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int32_t y = 0; y < out.rows; ++y) {
        for (int32_t x = 0; x < out.width; ++x) {
            out.ink[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(inkAt(first + x, y));
        }
    }
    return true;
}
