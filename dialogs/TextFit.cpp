// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting long texts into a number of wrapped lines.
#include "dialogs/TextFit.h"

#include "kdmlib/iDynArray.h"

namespace {

// The text up to count units, without the blanks and line breaks that end it, followed by "...".
iString CutWithDots(const iString& text, uint32_t count)
{
    while (count > 0 && (text[count - 1] == u' ' || text[count - 1] == u'\n')) {
        --count;
    }
    iString cut = text.Left(count);
    return cut.Append(u"...");
}

} // namespace

int32_t WrappedHeight(const iString& text, int32_t width, const iTextStyle& style)
{
    return gTextComposer.MeasureWrapped(text, width, style).h;
}

iString FitWrapped(const iString& text, int32_t width, const iTextStyle& style, int32_t maxLines)
{
    const int32_t limit = maxLines * iTextComposer::cLineHeight;
    if (WrappedHeight(text, width, style) <= limit) {
        return text;
    }
    // The places after each printable character: cutting there never splits a code.
    iDynArray<uint32_t> cuts;
    const char16_t* const begin = text.CStr();
    const char16_t* const end = begin + text.Length();
    iTextStyle running = style;
    for (const char16_t* cursor = begin; cursor < end;) {
        int32_t sprite;
        if (iTextComposer::ParseMarkup(cursor, end, sprite, running)) {
            ++cursor;
            cuts.PushBack(static_cast<uint32_t>(cursor - begin));
        }
    }
    // Longer beginnings wrap to at least as many lines, so the longest that fits is found by halving.
    uint32_t lo = 0, hi = cuts.GetSize();
    while (lo < hi) {
        const uint32_t mid = (lo + hi + 1) / 2;
        if (WrappedHeight(CutWithDots(text, cuts[mid - 1]), width, style) <= limit) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo == 0 ? iString() : CutWithDots(text, cuts[lo - 1]);
}
