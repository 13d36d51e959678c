// SPDX-License-Identifier: GPL-3.0-or-later
// Lays rendered glyphs out as a bitmap font: cells with a shadow border, the glyph sheet, the font file.
#include "tools/fontbuild/FontSheet.h"

#include "kdmlib/iFontFormat.h"
#include "kdmlib/iSafeWriter.h"

#include <algorithm>
#include <memory>

namespace {

bool IsBlankRow(const RenderedGlyph& glyph, int32_t y)
{
    for (int32_t x = 0; x < glyph.width; ++x) {
        if (glyph.InkAt(x, y)) {
            return false;
        }
    }
    return true;
}

// The glyph's rows that go into the cell, top first. Rows keep their place relative to the baseline unless the
// glyph rises above the ascent: then blank rows inside it go first (from the top down), then its top rows.
std::vector<int32_t> RowsThatFit(const RenderedGlyph& glyph, int32_t ascent)
{
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < glyph.rows; ++y) {
        rows.push_back(y);
    }
    int32_t excess = glyph.top - ascent;
    for (size_t i = 1; excess > 0 && i + 1 < rows.size();) {
        if (IsBlankRow(glyph, rows[i])) {
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(i));
            --excess;
        } else {
            ++i;
        }
    }
    if (excess > 0) {
        rows.erase(rows.begin(), rows.begin() + std::min<ptrdiff_t>(excess, static_cast<ptrdiff_t>(rows.size())));
    }
    return rows;
}

// The drop shadow: a transparent pixel right of, below or below-right of ink.
bool IsShadow(const std::vector<uint8_t>& cell, int32_t w, int32_t x, int32_t y)
{
    auto ink = [&](int32_t dx, int32_t dy) {
        const int32_t nx = x - dx;
        const int32_t ny = y - dy;
        return nx >= 0 && ny >= 0 && cell[static_cast<size_t>(ny) * w + nx] == cFontInk;
    };
    return ink(1, 0) || ink(0, 1) || ink(1, 1);
}

} // namespace

bool BuildFontSheet(const std::vector<RenderedGlyph>& glyphs, uint32_t asciiGlyphs, int32_t maxHeight, FontSheet& out,
                    std::string& error)
{
    int32_t ascent = 0;
    int32_t descent = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RenderedGlyph& g = glyphs[i];
        if (g.rows == 0) {
            continue;
        }
        descent = std::max(descent, g.rows - g.top);
        if (i < asciiGlyphs) {
            ascent = std::max(ascent, g.top);
        }
    }
    const int32_t height = ascent + descent;
    if (height < 1 || height > maxHeight) {
        error = "the glyphs need " + std::to_string(height) + " rows, at most " + std::to_string(maxHeight) +
                " fit the line pitch";
        return false;
    }
    out.height = static_cast<uint8_t>(height);
    out.baseline = static_cast<uint8_t>(1 + ascent);
    out.widths.clear();

    // Pixel-font spacing: the ink starts right after the cell's left border and the pen advances by the ink's
    // width plus one free column, where this glyph's shadow falls under the next glyph's first ink column.
    for (const RenderedGlyph& g : glyphs) {
        const int32_t width = g.width == 0 ? g.advance : g.width + 1;
        if (width < 0 || width > 255) {
            error = "a glyph is " + std::to_string(width) + " pixels wide";
            return false;
        }
        out.widths.push_back(static_cast<uint8_t>(width));
    }

    const int32_t cellHeight = height + 2;
    out.sheetWidth = 0;
    for (uint8_t w : out.widths) {
        out.sheetWidth += w + 2u;
    }
    out.sheet.assign(static_cast<size_t>(out.sheetWidth) * cellHeight, cFontTransparent);

    uint32_t cellX = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RenderedGlyph& g = glyphs[i];
        const int32_t cellWidth = out.widths[i] + 2;
        std::vector<uint8_t> cell(static_cast<size_t>(cellWidth) * cellHeight, cFontTransparent);
        const std::vector<int32_t> rows = RowsThatFit(g, ascent);
        // The bottom row keeps its distance from the baseline; the kept rows stack upwards from it.
        int32_t cellY = out.baseline - g.top + g.rows - 1;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row, --cellY) {
            for (int32_t x = 0; x < g.width; ++x) {
                if (g.InkAt(x, *row)) {
                    cell[static_cast<size_t>(cellY) * cellWidth + 1 + x] = cFontInk;
                }
            }
        }
        for (int32_t y = 0; y < cellHeight; ++y) {
            for (int32_t x = 0; x < cellWidth; ++x) {
                uint8_t v = cell[static_cast<size_t>(y) * cellWidth + x];
                if (v != cFontInk && IsShadow(cell, cellWidth, x, y)) {
                    v = cFontShadow;
                }
                out.sheet[static_cast<size_t>(y) * out.sheetWidth + cellX + x] = v;
            }
        }
        cellX += static_cast<uint32_t>(cellWidth);
    }
    return true;
}

bool WriteFontFile(const FontSheet& font, const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes(cFontMagic, cFontMagic + 4);
    const uint32_t count = static_cast<uint32_t>(font.widths.size());
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(count >> shift));
    }
    bytes.push_back(font.height);
    bytes.push_back(font.baseline);
    bytes.insert(bytes.end(), font.widths.begin(), font.widths.end());
    bytes.insert(bytes.end(), font.sheet.begin(), font.sheet.end());

    const std::unique_ptr<iSafeWriter> file = CreateWriteFile(iString::FromUtf8(path));
    if (!file || file->Write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size() || !file->Commit()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
