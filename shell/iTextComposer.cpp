// SPDX-License-Identifier: GPL-3.0-or-later
// The text composer: measures and draws marked-up text in the three bitmap fonts, in lines, boxes and wrapped.
#include "shell/iTextComposer.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iFolders.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextSprites.h"

namespace {

// In-line sprites are those of bank 0 of the one sprite manager.
class iBankZeroSprites : public iTextSprites
{
public:
    bool Has(uint16_t index) const override { return gSpriteMgr.IsValid(MakeSpriteId(0, index)); }
    iSize GetSize(uint16_t index) const override { return gSpriteMgr.GetSize(MakeSpriteId(0, index)); }
    void Draw(uint16_t index, iDib& surface, const iPoint& pos) const override
    {
        gSpriteMgr.Draw(MakeSpriteId(0, index), surface, pos);
    }
    void DrawAlpha(uint16_t index, iDib& surface, const iPoint& pos, uint8_t alpha) const override
    {
        gSpriteMgr.DrawAlpha(MakeSpriteId(0, index), surface, pos, alpha);
    }
};

const iBankZeroSprites cBankZeroSprites;

constexpr char16_t cEllipsis[] = u"...";
constexpr const char16_t* cFontFiles[iTextComposer::cFontCount] = {u"sml.fnt", u"std.fnt", u"big.fnt"};

// Reads count hex digits; digits cut off by the end of the text count as 0.
uint32_t ReadHex(const char16_t*& cursor, const char16_t* end, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 4 | (cursor < end ? HexDigitValue(*cursor++) : 0u);
    }
    return value;
}

// A 12-bit r, g, b colour widened to RGB565.
uint16_t WidenColour(uint32_t rgb)
{
    return static_cast<uint16_t>((rgb >> 8 & 0xF) << 12 | (rgb >> 4 & 0xF) << 7 | (rgb & 0xF) << 1);
}

const char16_t* End(std::u16string_view text)
{
    return text.data() + text.size();
}

} // namespace

iTextComposer gTextComposer;

uint8_t HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return static_cast<uint8_t>(c - u'0');
    }
    if (c >= u'A' && c <= u'F') {
        return static_cast<uint8_t>(c - u'A' + 10);
    }
    return 0;
}

iTextComposer::iTextComposer() : m_sprites(&cBankZeroSprites) {}

bool iTextComposer::Init()
{
    return Init(GetFolder(iFolder::Data));
}

bool iTextComposer::Init(const iString& folder)
{
    for (int32_t i = 0; i < cFontCount; ++i) {
        if (!m_fonts[i].Load(folder.Concat(cFontFiles[i]))) {
            return false;
        }
    }
    return true;
}

bool iTextComposer::ParseMarkup(const char16_t*& cursor, const char16_t* end, int32_t& sprite, iTextStyle& style)
{
    sprite = -1;
    if (*cursor == u'\r') {
        ++cursor;
        return false;
    }
    if (*cursor != u'#') {
        return true;
    }
    ++cursor;
    if (cursor == end) {
        return false;
    }
    switch (*cursor) {
    case u'S':
        ++cursor;
        style.font = ClampFont(static_cast<int32_t>(ReadHex(cursor, end, 1)));
        break;
    case u'F':
        ++cursor;
        style.colour = WidenColour(ReadHex(cursor, end, 3));
        break;
    case u'B':
        ++cursor;
        style.shadow = WidenColour(ReadHex(cursor, end, 3));
        break;
    case u'A':
        ++cursor;
        style.alpha = static_cast<uint8_t>(ReadHex(cursor, end, 2));
        break;
    case u'I':
        ++cursor;
        sprite = static_cast<int32_t>(ReadHex(cursor, end, 4));
        break;
    default: // only the # is dropped
        break;
    }
    return false;
}

int32_t iTextComposer::SpriteWidth(int32_t sprite) const
{
    if (!m_sprites || !m_sprites->Has(static_cast<uint16_t>(sprite))) {
        return 0;
    }
    return m_sprites->GetSize(static_cast<uint16_t>(sprite)).w;
}

int32_t iTextComposer::MeasureWidth(std::u16string_view text, iTextStyle style) const
{
    int32_t width = 2;
    const char16_t* end = End(text);
    for (const char16_t* cursor = text.data(); cursor < end;) {
        int32_t sprite;
        if (ParseMarkup(cursor, end, sprite, style)) {
            width += m_fonts[ClampFont(style.font)].GetCharWidth(*cursor++);
        } else if (sprite >= 0) {
            width += SpriteWidth(sprite);
        }
    }
    return width;
}

iSize iTextComposer::MeasureLine(const iString& text, const iTextStyle& style) const
{
    return {MeasureWidth(text.View(), style), m_fonts[ClampFont(style.font)].GetHeight()};
}

void iTextComposer::DrawLine(iTextStyle style, iDib& surface, iPoint pen, std::u16string_view text)
{
    // Glyphs of every font share the drawing line of the starting font.
    const int32_t line = pen.y + m_fonts[ClampFont(style.font)].GetBaseline();
    const char16_t* end = End(text);
    for (const char16_t* cursor = text.data(); cursor < end;) {
        // The characters up to the next code or carriage return go to the font in one run.
        const char16_t* run = cursor;
        while (cursor < end && *cursor != u'#' && *cursor != u'\r') {
            ++cursor;
        }
        if (cursor > run) {
            pen.x += m_fonts[ClampFont(style.font)].DrawChars(run, static_cast<size_t>(cursor - run), surface,
                                                              {pen.x, line}, style.colour, style.shadow, style.alpha);
            continue;
        }
        int32_t sprite;
        ParseMarkup(cursor, end, sprite, style);
        if (sprite >= 0 && SpriteWidth(sprite) > 0) {
            const uint16_t index = static_cast<uint16_t>(sprite);
            const iPoint at{pen.x + 1, pen.y + 2};
            if (style.alpha == 255) {
                m_sprites->Draw(index, surface, at);
            } else {
                m_sprites->DrawAlpha(index, surface, at, static_cast<uint8_t>(style.alpha >> 2));
            }
            pen.x += SpriteWidth(sprite);
        }
    }
}

void iTextComposer::DrawText(const iTextStyle& style, iDib& surface, const iPoint& point, const iString& text,
                             const iRect& box, uint32_t flags)
{
    iPoint pen = point;
    if (box != cInvalidRect) {
        pen = AlignRect(MeasureLine(text, style), box, flags).Point();
    }
    DrawLine(style, surface, pen, text.View());
}

void iTextComposer::DrawTextDefault(iDib& surface, const iPoint& point, const iString& text, const iRect& box,
                                    uint32_t flags)
{
    DrawText(m_defaultStyle, surface, point, text, box, flags);
}

// Lines end at line feeds and where the next character would make the line wider than the width: before the
// line's last space, which disappears, or else before that character. A line always takes its first
// character. Every character is measured once for its line, plus once more when a break at a space hands the
// word after it to the next line, so wrapping is linear in the text's length; the width of each line comes
// out of the same sums. A code applies from its place on, as in DrawText, so each line starts with the style
// that the codes before it left.
template <class Visit>
int32_t iTextComposer::ForEachLine(std::u16string_view text, int32_t width, const iTextStyle& startStyle,
                                   Visit&& visit) const
{
    const char16_t* const begin = text.data();
    const char16_t* const end = End(text);
    int32_t lines = 0;
    auto emit = [&](const char16_t* from, const char16_t* to, const iTextStyle& style, int32_t lineWidth) {
        visit(iLine{{from, static_cast<size_t>(to - from)}, style, lineWidth});
        ++lines;
    };

    iTextStyle style = startStyle;
    const char16_t* lineStart = begin;
    iTextStyle lineStyle = style;
    int32_t lineWidth = 2;
    bool lineHasChar = false;
    const char16_t* space = nullptr; // the line's last space after its first character
    iTextStyle spaceStyle;
    int32_t spaceWidth = 0; // the line's width before that space
    auto startLine = [&](const char16_t* at) {
        lineStart = at;
        lineStyle = style;
        lineWidth = 2;
        lineHasChar = false;
        space = nullptr;
    };

    for (const char16_t* cursor = begin; cursor < end;) {
        int32_t sprite;
        if (!ParseMarkup(cursor, end, sprite, style)) {
            if (sprite >= 0) {
                lineWidth += SpriteWidth(sprite);
            }
            continue;
        }
        const char16_t c = *cursor;
        if (c == u'\n') {
            emit(lineStart, cursor, lineStyle, lineWidth);
            startLine(++cursor);
            continue;
        }
        const int32_t advance = m_fonts[ClampFont(style.font)].GetCharWidth(c);
        if (c == u' ' && lineHasChar) {
            space = cursor;
            spaceStyle = style;
            spaceWidth = lineWidth;
        }
        lineWidth += advance;
        if (lineWidth > width && lineHasChar) {
            if (space) {
                emit(lineStart, space, lineStyle, spaceWidth);
                cursor = space + 1;
                style = spaceStyle;
            } else {
                emit(lineStart, cursor, lineStyle, lineWidth - advance);
            }
            startLine(cursor);
            continue;
        }
        lineHasChar = true;
        ++cursor;
    }
    if (lineStart < end) {
        emit(lineStart, end, lineStyle, lineWidth);
    }
    return lines;
}

iSize iTextComposer::MeasureWrapped(const iString& text, int32_t width, const iTextStyle& style) const
{
    if (text.Empty()) {
        return {0, 0};
    }
    return {width, cLineHeight * ForEachLine(text.View(), width, style, [](const iLine&) {})};
}

int32_t iTextComposer::DrawWrapped(const iTextStyle& style, iDib& surface, const iString& text, const iRect& box)
{
    int32_t top = box.y;
    const int32_t lines = ForEachLine(text.View(), box.w, style, [&](const iLine& line) {
        if (!line.text.empty()) {
            const iSize size{line.width, m_fonts[ClampFont(line.style.font)].GetHeight()};
            DrawLine(line.style, surface, AlignRect(size, {box.x, top, box.w, cLineHeight}, 0).Point(), line.text);
        }
        top += cLineHeight;
    });
    return cLineHeight * lines;
}

int32_t iTextComposer::DrawWrappedDefault(iDib& surface, const iString& text, const iRect& box)
{
    return DrawWrapped(m_defaultStyle, surface, text, box);
}

iString iTextComposer::Ellipsize(const iString& text, const iTextStyle& style, int32_t width) const
{
    const std::u16string_view view = text.View();
    if (view.empty() || MeasureWidth(view, style) <= width) {
        return text;
    }
    // Walk the text once, keeping the longest beginning (a whole number of characters and codes) that still
    // fits with the dots, which take the style in force where the text is cut. A beginning of codes that
    // show nothing is no beginning.
    const char16_t* const begin = view.data();
    const char16_t* const end = End(view);
    iTextStyle running = style;
    int32_t prefixWidth = 2;
    bool hasChar = false;
    const char16_t* best = nullptr;
    for (const char16_t* cursor = begin; cursor < end;) {
        if (hasChar && MeasureWidth(cEllipsis, running) + prefixWidth <= width) {
            best = cursor;
        }
        int32_t sprite;
        if (ParseMarkup(cursor, end, sprite, running)) {
            prefixWidth += m_fonts[ClampFont(running.font)].GetCharWidth(*cursor++);
            hasChar = true;
        } else if (sprite >= 0) {
            prefixWidth += SpriteWidth(sprite);
            hasChar = hasChar || SpriteWidth(sprite) > 0;
        }
    }
    if (!best) {
        return iString();
    }
    iString result;
    result.Assign(begin, static_cast<uint32_t>(best - begin));
    return result.Append(cEllipsis);
}
