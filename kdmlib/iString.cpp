// SPDX-License-Identifier: GPL-3.0-or-later
// iString: byte-level assignment, concatenation, search, formatting and UTF-8 conversion.
#include "kdmlib/iString.h"

#include "platform/DebugOutput.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

// Adds to the shared buffer class what needs UTF-16 or formatting. Concatenation goes through
// Insert, which handles growth and a source inside the string itself. Formatting builds its text
// in a stack buffer and then assigns or inserts it. The UTF-8 conversions work one code point at a
// time, pairing and splitting surrogates, and put U+FFFD in place of malformed input instead of
// failing.
iString& iString::AssignBytes(const void* bytes, uint32_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t n = 0;
    // A unit ends the text only when both its bytes are 0, so the bytes 41 00 still count as one
    // character.
    while (n < count && (p[2 * n] | p[2 * n + 1]))
        ++n;
    SetCapacity(n);
    for (uint32_t k = 0; k < n; ++k)
        m_buffer[k] = char16_t(p[2 * k] | p[2 * k + 1] << 8);
    // With n = 0 SetCapacity has gone back to the static empty buffer, which is shared and already
    // holds its 0, so it is not written.
    if (n)
        m_buffer[n] = 0;
    // Set here because SetCapacity keeps the old length when the capacity does not change.
    m_length = n;
    return *this;
}

iString& iString::Append(const iString& other)
{
    Insert(other.m_buffer, m_length);
    return *this;
}

iString& iString::Append(const char16_t* text)
{
    Insert(text, m_length);
    return *this;
}

iString iString::Concat(const iString& other) const
{
    iString result(*this);
    result.Append(other);
    return result;
}

iString iString::Concat(const char16_t* text) const
{
    iString result(*this);
    result.Append(text);
    return result;
}

iString ConcatTextStr(const char16_t* text, const iString& string)
{
    iString result(string);
    result.Insert(text, 0);
    return result;
}

int32_t iString::Find(const iString& other, uint32_t start) const
{
    // The view's own find would report an empty search string as found at start; here that case
    // gives -1.
    if (m_length == 0 || other.m_length == 0 || start >= m_length)
        return -1;
    const size_t at = View().find(other.View(), start);
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

namespace {

// Formats into buffer (cFormatLimit + 1 cells), terminated. A format that does not match its arguments is a
// programming or translation fault: it is shown on the debug console, and the text keeps the directive.
iFormatResult FormatChecked(char16_t* buffer, const char16_t* format, std::span<const iFormatArg> args)
{
    const iFormatResult result = FormatText(buffer, cFormatLimit, format, args);
    // A result of cFormatLimit characters puts this 0 in the buffer's extra last cell.
    buffer[result.length] = 0;
    if (!result.ok)
        DebugOutput("$$$ format does not match its arguments: " + iString(format).ToUtf8() + "\n");
    return result;
}

} // namespace

bool iString::FormatV(const char16_t* format, std::span<const iFormatArg> args)
{
    char16_t buffer[cFormatLimit + 1];
    const iFormatResult result = FormatChecked(buffer, format, args);
    // The result is complete before the old text goes, so format may point into this string.
    Assign(buffer, result.length);
    return result.ok;
}

uint32_t iString::AppendFormatV(const char16_t* format, std::span<const iFormatArg> args)
{
    char16_t buffer[cFormatLimit + 1];
    FormatChecked(buffer, format, args);
    Insert(buffer, m_length);
    return m_length;
}

std::string iString::ToUtf8() const
{
    std::string out;
    out.reserve(m_length);
    for (uint32_t k = 0; k < m_length; ++k) {
        uint32_t c = m_buffer[k];
        // Joins a high and a low surrogate and steps over the second: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. A half without its partner falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < m_length && m_buffer[k + 1] >= 0xDC00 && m_buffer[k + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (m_buffer[++k] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // The shift binds tighter than the OR: U+00E9 gives C3 A9.
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// Decodes one UTF-8 sequence at text[k]; advances k. Overlong forms, surrogates and truncated sequences give
// U+FFFD and consume one byte.
uint32_t DecodeUtf8(std::string_view text, size_t& k)
{
    const auto byte = [&](size_t at) { return uint32_t(uint8_t(text[at])); };
    const uint32_t b0 = byte(k);
    if (b0 < 0x80) {
        ++k;
        return b0;
    }
    // Sequence length from the lead byte: 2, 3 or 4 bytes, with the least code point each may carry.
    const uint32_t extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : 0;
    // The last byte of the sequence, at k + extra, must lie inside the text. An extra of 0 means a
    // stray continuation byte or a lead byte of no valid form.
    if (extra == 0 || k + extra >= text.size()) {
        ++k;
        return 0xFFFD;
    }
    static constexpr uint32_t cLeast[4] = {0, 0x80, 0x800, 0x10000};
    const uint32_t least = cLeast[extra];
    // Keeps the lead byte's payload: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
    uint32_t c = b0 & (0x7F >> (extra + 1));
    for (uint32_t n = 1; n <= extra; ++n) {
        const uint32_t b = byte(k + n);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 41 42
            // gives U+FFFD, A, B.
            ++k;
            return 0xFFFD;
        }
        c = c << 6 | (b & 0x3F);
    }
    // The least value rejects overlong forms: C0 80 would decode to 0 and end the string early in
    // FromUtf8, but gives U+FFFD twice.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++k;
        return 0xFFFD;
    }
    k += extra + 1;
    return c;
}

} // namespace

iString iString::FromUtf8(std::string_view text)
{
    std::u16string units;
    // Enough for any input, since no sequence yields more units than it has bytes.
    units.reserve(text.size());
    for (size_t k = 0; k < text.size();) {
        const uint32_t c = DecodeUtf8(text, k);
        if (c == 0)
            break; // a string ends at its first 0
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the top ten bits give D83D, the low ten DE00.
            units += char16_t(0xD800 + ((c - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += char16_t(c);
        }
    }
    iString result;
    result.Assign(units.data(), uint32_t(units.size()));
    return result;
}
