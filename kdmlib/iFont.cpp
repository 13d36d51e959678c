// SPDX-License-Identifier: GPL-3.0-or-later
// A bitmap font: one sheet of 8-bit glyph cells drawn through a four-colour palette, for text in any colour.
#include "kdmlib/iFont.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFontFormat.h"
#include "kdmlib/iSpans.h"
#include "kdmlib/iString.h"
#include "platform/DebugOutput.h"

#include <algorithm>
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

// The lanes of eight pixels for each byte of a row mask: all ones in lane i when bit i is set. A glyph row
// takes its ink and shadow lanes from here, one load each, rather than working them out.
struct iLaneTable
{
    alignas(16) uint16_t lanes[256][8];
    constexpr iLaneTable() : lanes{}
    {
        for (uint32_t byte = 0; byte < 256; ++byte) {
            for (uint32_t lane = 0; lane < 8; ++lane) {
                lanes[byte][lane] = (byte >> lane & 1) != 0 ? 0xFFFF : 0;
            }
        }
    }
};
constexpr iLaneTable cLanes;

// The lanes of the mask's left (half 0) or right (half 8) eight columns.
Pixels8 Lanes(uint16_t mask, int32_t half)
{
    return Load8(cLanes.lanes[(mask >> half) & 0xFF]);
}

// The colour blended over the pixels as BlendPixel does; every product fits 16 bits (at most 63 x 255).
Pixels8 BlendOver(Pixels8 under, uint16_t colour, uint8_t alpha)
{
    const uint16_t keep = static_cast<uint16_t>(255 - alpha);
    const auto part = [alpha](int32_t channel) { return static_cast<uint16_t>(channel * alpha); };
    const Pixels8 r = ((under >> 11) * keep + part(Red565(colour))) >> 8;
    const Pixels8 g = (((under >> 5) & 0x3F) * keep + part(Green565(colour))) >> 8;
    const Pixels8 b = ((under & 0x1F) * keep + part(Blue565(colour))) >> 8;
    return (r << 11) | (g << 5) | b;
}

// How a glyph is drawn: its colours, its alpha, and which of ink and shadow show (the palette key draws
// nothing, as in the sheet's keyed blit).
struct iPen
{
    uint16_t colour, shadow;
    uint8_t alpha;
    uint16_t inkShows, shadowShows; // all ones or none
};

// Draws `rows` cell rows from their masks (ink then shadow per row), `lanes` (8 or 16) pixels from each row's
// start: ink and shadow colour stored, or blended when not opaque; other pixels are written back unchanged.
template <bool opaque, int32_t lanes>
void DrawMaskRows(uint16_t* row, int32_t stride, const uint16_t* masks, int32_t rows, const iPen& pen)
{
    const Pixels8 inkColour = Pixels8{} + pen.colour, shadowColour = Pixels8{} + pen.shadow;
    for (int32_t y = 0; y < rows; ++y, row += stride, masks += 2) {
        const uint16_t inkMask = masks[0] & pen.inkShows, shadowMask = masks[1] & pen.shadowShows;
        for (int32_t half = 0; half < lanes; half += 8) {
            const Pixels8 under = Load8(row + half);
            const Pixels8 ink = Lanes(inkMask, half), shade = Lanes(shadowMask, half);
            const Pixels8 overInk = opaque ? inkColour : BlendOver(under, pen.colour, pen.alpha);
            const Pixels8 overShadow = opaque ? shadowColour : BlendOver(under, pen.shadow, pen.alpha);
            Store8(row + half, (ink & overInk) | (shade & overShadow) | (~(ink | shade) & under));
        }
    }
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
    m_masks.clear();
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
    MakeMasks();
    return true;
}

void iFont::MakeMasks()
{
    const int32_t rows = m_sheet.GetHeight();
    for (iGlyph& glyph : m_glyphs) {
        const int32_t columns = glyph.width + 2;
        if (columns > 16) {
            continue;
        }
        const size_t first = m_masks.size();
        bool drawable = true;
        for (int32_t y = 0; y < rows && drawable; ++y) {
            const uint8_t* cell = m_sheet.GetPtr({glyph.x, y});
            uint16_t ink = 0, shadow = 0;
            for (int32_t x = 0; x < columns; ++x) {
                const uint16_t bit = static_cast<uint16_t>(1u << x);
                if (cell[x] == cFontInk) {
                    ink |= bit;
                } else if (cell[x] == cFontShadow || cell[x] == cFontShadow + 1) {
                    shadow |= bit;
                } else if (cell[x] != cFontTransparent) {
                    drawable = false;
                }
            }
            m_masks.push_back(ink);
            m_masks.push_back(shadow);
        }
        if (drawable) {
            glyph.masks = static_cast<uint32_t>(first);
            const auto blank = [&](int32_t y) { return (m_masks[first + 2 * y] | m_masks[first + 2 * y + 1]) == 0; };
            int32_t top = 0, bottom = rows;
            while (top < bottom && blank(top)) {
                ++top;
            }
            while (bottom > top && blank(bottom - 1)) {
                --bottom;
            }
            glyph.top = static_cast<uint16_t>(top);
            glyph.bottom = static_cast<uint16_t>(bottom);
        } else {
            m_masks.resize(first);
        }
    }
}

bool iFont::DrawFromMasks(const iGlyph& glyph, iDib& surface, const iPoint& at, uint16_t colour, uint16_t shadow,
                          uint8_t alpha) const
{
    // Each row reads and writes back eight or sixteen pixels from the cell's left column on: they must all
    // lie in the surface's row.
    const int32_t lanes = glyph.width + 2 <= 8 ? 8 : 16;
    if (glyph.masks == cNoMasks || at.x < 0 || at.x + lanes > surface.GetWidth()) {
        return false;
    }
    const int32_t top = std::max<int32_t>(glyph.top, -at.y);
    const int32_t bottom = std::min<int32_t>(glyph.bottom, surface.GetHeight() - at.y);
    if (top < bottom) {
        const iPen pen{colour, shadow, alpha, static_cast<uint16_t>(colour == kPaletteKey ? 0 : 0xFFFF),
                       static_cast<uint16_t>(shadow == kPaletteKey ? 0 : 0xFFFF)};
        uint16_t* row = surface.GetPtr({at.x, at.y + top});
        const uint16_t* masks = m_masks.data() + glyph.masks + 2 * top;
        const int32_t stride = surface.GetWidth(), rows = bottom - top;
        if (alpha == 255 && lanes == 8) {
            DrawMaskRows<true, 8>(row, stride, masks, rows, pen);
        } else if (alpha == 255) {
            DrawMaskRows<true, 16>(row, stride, masks, rows, pen);
        } else if (lanes == 8) {
            DrawMaskRows<false, 8>(row, stride, masks, rows, pen);
        } else {
            DrawMaskRows<false, 16>(row, stride, masks, rows, pen);
        }
    }
    return true;
}

uint16_t iFont::DrawChar(char16_t c, iDib& surface, const iPoint& point, uint16_t colour, uint16_t shadow,
                         uint8_t alpha)
{
    const int32_t index = FontGlyphIndex(c);
    if (index < 0 || !HasGlyphs()) {
        return 0;
    }
    const iGlyph& glyph = m_glyphs[index];
    const iPoint at{point.x, point.y - m_baseline};
    // The space has nothing to draw.
    if (index != 0 && !DrawFromMasks(glyph, surface, at, colour, shadow, alpha)) {
        m_palette[1] = colour;
        m_palette[2] = m_palette[3] = shadow;
        const iRect cell{glyph.x, 0, glyph.width + 2, m_height + 2};
        m_sheet.BlitToKeyed(surface, cell, at, m_palette, alpha);
    }
    return glyph.width;
}

int32_t iFont::DrawChars(const char16_t* text, size_t count, iDib& surface, const iPoint& point, uint16_t colour,
                         uint16_t shadow, uint8_t alpha)
{
    iPoint pen = point;
    for (size_t i = 0; i < count; ++i) {
        pen.x += DrawChar(text[i], surface, pen, colour, shadow, alpha);
    }
    return pen.x - point.x;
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
