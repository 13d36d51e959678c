// SPDX-License-Identifier: GPL-3.0-or-later
// The text composer: measures and draws marked-up text in the three bitmap fonts, in lines, boxes and wrapped.
#pragma once

#include "kdmlib/iFont.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"

#include <array>
#include <cstdint>
#include <string_view>

class iDib;
class iTextSprites;

struct iTextStyle
{
    int32_t font = 1; // 0 small, 1 standard, 2 big
    uint16_t colour = 0xFFFF;
    uint16_t shadow = 0x0000; // the palette key 0xF01E draws no shadow
    uint8_t alpha = 255;      // 255 opaque
};

// Mark-up inside a text (hex digits are 0-9 and A-F; any other character counts as 0):
//   #S d      font d (a digit above 2 means the big font)
//   #F rgb    text colour, 4 bits a channel, widened to RGB565 as r << 12 | g << 7 | b << 1
//   #B rgb    shadow colour, the same way
//   #A dd     alpha
//   #I dddd   the sprite of bank 0 with that index, drawn in the running text
//   # other   the # is dropped and the next character is text
//   CR        skipped
// A code changes the style from its place to the end of the text; the caller's style is never changed.
// Line feeds break lines in the wrapped functions only. Texts may come from map files: a code cut short by
// the end of the text ends it, a character outside the fonts' repertoire draws nothing and advances 0, and a
// sprite index the sprite bank does not have measures 0 and draws nothing.
class iTextComposer
{
public:
    static constexpr int32_t cFontCount = 3;
    // Wrapped text steps this many pixels per line in every font.
    static constexpr int32_t cLineHeight = 11;

    iTextComposer();
    iTextComposer(const iTextComposer&) = delete;
    iTextComposer& operator=(const iTextComposer&) = delete;

    // Loads "sml.fnt", "std.fnt" and "big.fnt" from the Data folder (or from the given folder, ending with
    // '/'); false at the first font that fails.
    bool Init();
    bool Init(const iString& folder);
    // The source of in-line sprites: bank 0 of gSpriteMgr unless replaced; with none (null) they measure 0 and
    // draw nothing. Not owned.
    void SetSprites(const iTextSprites* sprites) { m_sprites = sprites; }

    // Reads what stands at the cursor: a code (applied to the style, or its sprite index stored in sprite),
    // a carriage return (skipped) or a printable character. True for a printable character, which the cursor
    // does not pass; otherwise the cursor moves past what it read. sprite is -1 unless a #I code was read.
    // The cursor must stand before end; nothing at or past end is read.
    static bool ParseMarkup(const char16_t*& cursor, const char16_t* end, int32_t& sprite, iTextStyle& style);

    // Width: 2 plus the advances of the printable characters and the widths of the in-line sprites; height:
    // the height of the style's font.
    iSize MeasureLine(const iString& text, const iTextStyle& style) const;
    // One line at a point (its top-left), or placed in the box by AlignRect's flags when the box is not
    // cInvalidRect.
    void DrawText(const iTextStyle& style, iDib& surface, const iPoint& point, const iString& text,
                  const iRect& box = cInvalidRect, uint32_t flags = 0);
    void DrawTextDefault(iDib& surface, const iPoint& point, const iString& text, const iRect& box = cInvalidRect,
                         uint32_t flags = 0);

    // {width, 11 x the number of lines of the text wrapped to width}; {0, 0} for an empty text.
    iSize MeasureWrapped(const iString& text, int32_t width, const iTextStyle& style) const;
    // Draws the text wrapped to the box width, each line centred in its own row from the box top down (rows
    // below the box are drawn too); returns 11 x the number of lines.
    int32_t DrawWrapped(const iTextStyle& style, iDib& surface, const iString& text, const iRect& box);
    int32_t DrawWrappedDefault(iDib& surface, const iString& text, const iRect& box);

    // The text itself when it fits the width; else its longest beginning that fits with "..." appended (never
    // cut inside a code); empty when not even the first character fits with the dots.
    iString Ellipsize(const iString& text, const iTextStyle& style, int32_t width) const;

    const iTextStyle& GetDefaultStyle() const { return m_defaultStyle; }
    const iFont& GetFont(int32_t index) const { return m_fonts[ClampFont(index)]; }

private:
    struct iLine
    {
        std::u16string_view text;
        iTextStyle style; // the style at the line's start
        int32_t width;    // as MeasureLine gives it
    };

    static int32_t ClampFont(int32_t index) { return index < 0 ? 0 : index >= cFontCount ? cFontCount - 1 : index; }
    int32_t SpriteWidth(int32_t sprite) const;
    int32_t MeasureWidth(std::u16string_view text, iTextStyle style) const;
    void DrawLine(iTextStyle style, iDib& surface, iPoint pen, std::u16string_view text);
    // Calls visit(iLine) for every line of the wrapped text and returns the number of lines.
    template <class Visit>
    int32_t ForEachLine(std::u16string_view text, int32_t width, const iTextStyle& style, Visit&& visit) const;

    iTextStyle m_defaultStyle;
    std::array<iFont, cFontCount> m_fonts;
    const iTextSprites* m_sprites;
};

// 0..15 for 0-9 and A-F, 0 for any other character.
uint8_t HexDigitValue(char16_t c);

extern iTextComposer gTextComposer;
