// SPDX-License-Identifier: GPL-3.0-or-later
// A bitmap font: one sheet of 8-bit glyph cells drawn through a four-colour palette, for text in any colour.
#include "kdmlib/iFont.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFontFormat.h"
#include "kdmlib/iString.h"
#include "platform/DebugOutput.h"

#include <cstring>
#include <string>

namespace {

// The game's fonts are about 16 KB; anything far larger is not a font and is not read into memory.
constexpr uint32_t cMaxFontFileSize = 4u << 20;
// Cell positions are 16-bit, so the whole sheet is at most this wide.
constexpr uint64_t cMaxSheetWidth = 0xFFFF;

constexpr uint16_t cTransparentColour = 0x0000;
constexpr uint16_t cDefaultTextColour = 0xFFFF;
constexpr uint16_t cDefaultShadowColour = 0x4208;

bool Reject(const char* reason)
{
    DebugOutput(std::string("Font rejected: ") + reason + "\n");
    return false;
}

} // namespace

iFont::iFont() = default;

void iFont::AllocGlyphs(uint32_t n)
{
    m_glyphs.assign(n, iGlyph{});
}

void iFont::Clear()
{
    m_glyphs.clear();
    m_sheet.Cleanup();
    m_height = 0;
    m_baseline = 0;
}

bool iFont::Load(const iString& path)
{
    Clear();
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    if (!file) {
        return false;
    }
    const uint32_t size = file->GetSize();
    if (size > cMaxFontFileSize) {
        return Reject("the file is too large");
    }
    std::vector<uint8_t> bytes(size);
    if (file->Read(bytes.data(), size) != size) {
        return Reject("the file could not be read whole");
    }
    return Load(bytes.data(), bytes.size());
}

bool iFont::Load(const uint8_t* data, size_t size)
{
    Clear();
    if (size < cFontHeaderSize || std::memcmp(data, cFontMagic, sizeof cFontMagic) != 0) {
        return Reject("no font header");
    }
    const uint32_t count = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
    if (count < cFontGlyphCount) {
        return Reject("fewer glyphs than the repertoire needs");
    }
    if (count > size - cFontHeaderSize) {
        return Reject("the glyph widths do not fit in the file");
    }
    const uint8_t* widths = data + cFontHeaderSize;
    uint64_t sheetWidth = 0;
    for (uint32_t i = 0; i < count; ++i) {
        sheetWidth += widths[i] + 2u;
    }
    if (sheetWidth > cMaxSheetWidth) {
        return Reject("the glyph sheet is too wide");
    }
    const uint8_t height = data[8];
    const uint64_t sheetBytes = sheetWidth * (height + 2u);
    if (sheetBytes > size - cFontHeaderSize - count) {
        return Reject("the glyph sheet is cut short");
    }

    AllocGlyphs(count);
    uint16_t x = 0;
    for (uint32_t i = 0; i < count; ++i) {
        m_glyphs[i] = {x, widths[i]};
        x = static_cast<uint16_t>(x + widths[i] + 2);
    }
    m_sheet.Init({static_cast<int32_t>(sheetWidth), height + 2});
    std::memcpy(m_sheet.GetPtr(), widths + count, sheetBytes);
    m_height = height;
    m_baseline = data[9];
    m_palette[0] = cTransparentColour;
    m_palette[1] = cDefaultTextColour;
    m_palette[2] = m_palette[3] = cDefaultShadowColour;
    return true;
}

uint16_t iFont::GetCharWidth(char16_t c) const
{
    const int32_t index = FontGlyphIndex(c);
    return index >= 0 && static_cast<uint32_t>(index) < m_glyphs.size() ? m_glyphs[index].width : 0;
}

uint16_t iFont::DrawChar(char16_t c, iDib& surface, const iPoint& point, uint16_t colour, uint16_t shadow,
                         uint8_t alpha)
{
    const int32_t index = FontGlyphIndex(c);
    if (index < 0 || static_cast<uint32_t>(index) >= m_glyphs.size()) {
        return 0;
    }
    const iGlyph& glyph = m_glyphs[index];
    if (index != 0) { // the space has nothing to draw
        m_palette[1] = colour;
        m_palette[2] = m_palette[3] = shadow;
        const iRect cell{glyph.x, 0, glyph.width + 2, m_height + 2};
        m_sheet.BlitToKeyed(surface, cell, {point.x, point.y - m_baseline}, m_palette, alpha);
    }
    return glyph.width;
}

bool iFont::IsDrawable(const char16_t* text)
{
    for (; *text; ++text) {
        if (FontGlyphIndex(*text) < 0) {
            return false;
        }
    }
    return true;
}
