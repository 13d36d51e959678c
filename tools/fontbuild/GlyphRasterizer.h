// SPDX-License-Identifier: GPL-3.0-or-later
// Renders characters of a TrueType face into 1-bit glyph bitmaps with FreeType.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A rendered glyph: ink is width x rows bytes (1 ink, 0 none), row-major. left is the ink's offset from the pen,
// top the distance from the baseline up to the top ink row, advance the hinted pen advance; all in pixels.
struct RenderedGlyph
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t advance = 0;
    std::vector<uint8_t> ink;

    bool InkAt(int32_t x, int32_t y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
};

class GlyphRasterizer
{
public:
    GlyphRasterizer() = default;
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Opens the face at the pixel size (hinted for monochrome rendering); the error text is set on failure.
    bool Open(const std::string& path, int32_t pixelSize);
    // Renders one character; false (with the error text) when the face has no glyph for it.
    bool Render(char32_t c, RenderedGlyph& out);
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what, int code);

    struct Handles;
    Handles* m_handles = nullptr;
    std::string m_error;
};
