// SPDX-License-Identifier: GPL-3.0-or-later
// iString: buffer management, editing, formatting and UTF-8 conversion.
#include "kdmlib/iString.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

char16_t iString::s_empty[1] = {0};

namespace {

// Longest string the capacity field can describe with room for the rule's two extra cells.
constexpr uint32_t cMaxLength = 0xFFFFFFC0u;

uint32_t CapacityFor(uint32_t n)
{
    if (n > cMaxLength)
        throw std::bad_alloc();
    return 16 * ((n + 17) / 16);
}

uint32_t TextLength(const char16_t* text)
{
    uint32_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

} // namespace

iString::iString(const char16_t* text)
{
    Assign(text, TextLength(text));
}

iString::iString(const iString& other)
{
    Assign(other.m_buffer, other.m_length);
}

iString::iString(iString&& other) noexcept
    : m_buffer(other.m_buffer), m_capacity(other.m_capacity), m_length(other.m_length)
{
    other.m_buffer = s_empty;
    other.m_capacity = 0;
    other.m_length = 0;
}

iString& iString::operator=(const iString& other)
{
    return Assign(other);
}

iString& iString::operator=(iString&& other) noexcept
{
    if (this != &other) {
        Release();
        std::swap(m_buffer, other.m_buffer);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_length, other.m_length);
    }
    return *this;
}

iString& iString::operator=(const char16_t* text)
{
    return Assign(text, TextLength(text));
}

void iString::Release()
{
    if (m_buffer != s_empty)
        delete[] m_buffer;
    m_buffer = s_empty;
    m_capacity = 0;
    m_length = 0;
}

bool iString::Overlaps(const char16_t* text) const
{
    std::less_equal<const char16_t*> le;
    return m_buffer != s_empty && le(m_buffer, text) && le(text, m_buffer + m_capacity);
}

iString& iString::Assign(const char16_t* text, uint32_t count)
{
    uint32_t n = 0;
    while (n < count && text[n])
        ++n;
    if (n == 0) {
        Release();
        return *this;
    }
    const uint32_t capacity = CapacityFor(n);
    if (capacity == m_capacity) {
        // memmove: the text may be a part of this string.
        std::memmove(m_buffer, text, n * sizeof(char16_t));
    } else {
        // The new buffer is filled before the old one goes, for the same reason.
        char16_t* buffer = new char16_t[capacity];
        std::memcpy(buffer, text, n * sizeof(char16_t));
        Release();
        m_buffer = buffer;
        m_capacity = capacity;
    }
    m_buffer[n] = 0;
    m_length = n;
    return *this;
}

iString& iString::Assign(const iString& other)
{
    return Assign(other.m_buffer, other.m_length);
}

iString& iString::AssignBytes(const void* bytes, uint32_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t n = 0;
    while (n < count && (p[2 * n] | p[2 * n + 1]))
        ++n;
    SetCapacity(n);
    for (uint32_t k = 0; k < n; ++k)
        m_buffer[k] = char16_t(p[2 * k] | p[2 * k + 1] << 8);
    if (n)
        m_buffer[n] = 0;
    m_length = n;
    return *this;
}

void iString::SetCapacity(uint32_t n)
{
    if (n == 0) {
        Release();
        return;
    }
    const uint32_t capacity = CapacityFor(n);
    if (capacity == m_capacity)
        return;
    char16_t* buffer = new char16_t[capacity];
    const uint32_t keep = std::min(m_length, n);
    std::memcpy(buffer, m_buffer, keep * sizeof(char16_t));
    buffer[keep] = 0;
    Release();
    m_buffer = buffer;
    m_capacity = capacity;
    m_length = keep;
}

void iString::Insert(const char16_t* text, uint32_t position)
{
    const uint32_t count = TextLength(text);
    if (count == 0)
        return;
    if (Overlaps(text)) {
        // The capacity change below may free the buffer the text lies in.
        const iString copy(text);
        Insert(copy.m_buffer, position);
        return;
    }
    if (count > cMaxLength - m_length)
        throw std::bad_alloc();
    position = std::min(position, m_length);
    SetCapacity(m_length + count);
    std::memmove(m_buffer + position + count, m_buffer + position, (m_length - position) * sizeof(char16_t));
    std::memcpy(m_buffer + position, text, count * sizeof(char16_t));
    m_length += count;
    m_buffer[m_length] = 0;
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

void iString::Truncate(uint32_t n)
{
    if (n == 0) {
        Release();
    } else if (n > m_length) {
        SetCapacity(n);
    } else {
        m_length = n;
        m_buffer[n] = 0;
    }
}

void iString::Fill(char16_t ch, uint32_t n)
{
    SetCapacity(n);
    if (n == 0)
        return;
    std::fill_n(m_buffer, n, ch);
    m_buffer[n] = 0;
    m_length = n;
}

iString iString::Left(uint32_t n) const
{
    iString result;
    result.Assign(m_buffer, std::min(n, m_length));
    return result;
}

iString iString::Right(uint32_t n) const
{
    const uint32_t count = std::min(n, m_length);
    iString result;
    result.Assign(m_buffer + m_length - count, count);
    return result;
}

iString iString::Mid(uint32_t position, uint32_t count) const
{
    iString result;
    if (position >= m_length)
        return result;
    const uint32_t rest = m_length - position;
    result.Assign(m_buffer + position, count == 0 ? rest : std::min(count, rest));
    return result;
}

int32_t iString::Find(const iString& other, uint32_t start) const
{
    if (m_length == 0 || other.m_length == 0 || start >= m_length)
        return -1;
    const size_t at = View().find(other.View(), start);
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

void iString::Erase(uint32_t position, uint32_t count)
{
    if (count == 0 || position >= m_length)
        return;
    const uint32_t d = std::min(count, m_length - position);
    std::memmove(m_buffer + position, m_buffer + position + d, (m_length - position - d + 1) * sizeof(char16_t));
    m_length -= d;
}

void iString::Trim(const char16_t* set)
{
    if (m_buffer == s_empty)
        return;
    const std::u16string_view chars(set);
    const auto inSet = [&](char16_t c) { return chars.find(c) != std::u16string_view::npos; };
    uint32_t run = 0;
    while (run < m_length && inSet(m_buffer[run]))
        ++run;
    Erase(0, run);
    if (m_length == 0)
        return;
    uint32_t last = m_length - 1;
    while (last > 0 && inSet(m_buffer[last]))
        --last;
    Truncate(last + 1);
}

bool iString::FormatV(const char16_t* format, std::span<const iFormatArg> args)
{
    char16_t buffer[cFormatLimit + 1];
    const iFormatResult result = FormatText(buffer, cFormatLimit, format, args);
    Assign(buffer, result.length);
    return result.ok;
}

uint32_t iString::AppendFormatV(const char16_t* format, std::span<const iFormatArg> args)
{
    char16_t buffer[cFormatLimit + 1];
    const iFormatResult result = FormatText(buffer, cFormatLimit, format, args);
    buffer[result.length] = 0;
    Insert(buffer, m_length);
    return m_length;
}

std::string iString::ToUtf8() const
{
    std::string out;
    out.reserve(m_length);
    for (uint32_t k = 0; k < m_length; ++k) {
        uint32_t c = m_buffer[k];
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < m_length && m_buffer[k + 1] >= 0xDC00 && m_buffer[k + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (m_buffer[++k] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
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
    if (extra == 0 || k + extra >= text.size()) {
        ++k;
        return 0xFFFD;
    }
    static constexpr uint32_t cLeast[4] = {0, 0x80, 0x800, 0x10000};
    const uint32_t least = cLeast[extra];
    uint32_t c = b0 & (0x7F >> (extra + 1));
    for (uint32_t n = 1; n <= extra; ++n) {
        const uint32_t b = byte(k + n);
        if ((b & 0xC0) != 0x80) {
            ++k;
            return 0xFFFD;
        }
        c = c << 6 | (b & 0x3F);
    }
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
    units.reserve(text.size());
    for (size_t k = 0; k < text.size();) {
        const uint32_t c = DecodeUtf8(text, k);
        if (c == 0)
            break; // a string ends at its first 0
        if (c >= 0x10000) {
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
