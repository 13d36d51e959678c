// SPDX-License-Identifier: GPL-3.0-or-later
// A bitmap font: one sheet of 8-bit glyph cells drawn through a four-colour palette, for text in any colour.
#pragma once

#include "kdmlib/iDib8.h"
#include "kdmlib/iFontFormat.h"
#include "kdmlib/iGeometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class iDib;
class iString;

// The glyph sheet's values index a palette whose entry 0 is transparent, 1 the text colour and 2 and 3 the
// shadow colour. A glyph's cell is its width plus a one-pixel border on every side; the pen advances by the
// width, so neighbouring cells overlap by two columns and a later glyph draws over an earlier one.
class iFont
{
public:
    iFont();

    // Reads a font file; false, with the font left empty, when the file cannot be read or is not a font whose
    // glyph count, widths and sheet agree with the file's size.
    bool Load(const iString& path);
    // The same from a file image in memory.
    bool Load(const uint8_t* data, size_t size);

    // The advance of a character: its glyph width, 0 for a character outside the repertoire.
    uint16_t GetCharWidth(char16_t c) const
    {
        const int32_t index = FontGlyphIndex(c);
        return index >= 0 && HasGlyphs() ? m_glyphs[index].width : 0;
    }
    // Draws one glyph whose drawing line is at point.y and returns its advance. A shadow colour equal to the
    // palette key draws no shadow; alpha 255 stores, others blend. A character without a glyph draws
    // nothing and advances 0.
    uint16_t DrawChar(char16_t c, iDib& surface, const iPoint& point, uint16_t colour, uint16_t shadow, uint8_t alpha);
    // Draws count characters one after another as DrawChar does, the first at point; returns their advance.
    int32_t DrawChars(const char16_t* text, size_t count, iDib& surface, const iPoint& point, uint16_t colour,
                      uint16_t shadow, uint8_t alpha);
    // True when every character of the zero-terminated text has a glyph (an empty text is drawable).
    static bool IsDrawable(const char16_t* text);

    uint8_t GetHeight() const { return m_height; }
    uint8_t GetBaseline() const { return m_baseline; }
    uint32_t GetGlyphCount() const { return static_cast<uint32_t>(m_glyphs.size()); }

private:
    static constexpr uint32_t cNoMasks = 0xFFFFFFFF;

    struct iGlyph
    {
        uint16_t x = 0;     // the cell's first column in the sheet
        uint16_t width = 0; // without the border; also the advance
        // The glyph's first entry in m_masks, or cNoMasks when the cell is wider than 16 columns or holds
        // values above 3; such a glyph is drawn from the sheet.
        uint32_t masks = cNoMasks;
        // The cell rows [top, bottom) hold all of its ink and shadow; the rows outside them draw nothing.
        uint16_t top = 0, bottom = 0;
    };

    // A loaded font has a glyph for every index of the repertoire; an empty one has none.
    bool HasGlyphs() const { return !m_glyphs.empty(); }
    // Frees the old table and makes n zeroed entries.
    void AllocGlyphs(uint32_t n);
    void Clear();
    // Makes the row masks of every glyph whose cell allows them.
    void MakeMasks();
    // Draws a glyph from its row masks, the cell's top-left at `at`; false (nothing drawn) when the glyph has
    // none or the cell's columns are not all inside the surface.
    bool DrawFromMasks(const iGlyph& glyph, iDib& surface, const iPoint& at, uint16_t colour, uint16_t shadow,
                       uint8_t alpha) const;

    iPalette m_palette{};
    uint8_t m_height = 0;
    std::vector<iGlyph> m_glyphs;
    iDib8 m_sheet;
    // Per cell row of a glyph, top first: the columns (bit i = column i) of ink, then those of shadow.
    std::vector<uint16_t> m_masks;
    uint8_t m_baseline = 0;
};
