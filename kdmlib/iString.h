// SPDX-License-Identifier: GPL-3.0-or-later
// iString: the program's one string type, zero-terminated UTF-16 with value semantics.
#pragma once

#include "kdmlib/iFormat.h"
#include "kdmlib/iStringBase.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// The UTF-16 string of every caption, name, message and path; the buffer rules are iStringBase's.
class iString : public iStringBase<iString, char16_t>
{
public:
    iString() = default;
    iString(const char16_t* text) { Assign(text, TextLength(text)); }
    // Formats; a format without arguments is taken as plain text by the constructor above.
    template <class... Args>
    requires(sizeof...(Args) > 0) iString(const char16_t* format, const Args&... args) { Format(format, args...); }

    iString& operator=(const char16_t* text) { return Assign(text, TextLength(text)); }

    using iStringBase::Assign;
    std::u16string_view View() const { return {m_buffer, m_length}; }

    // At most count little-endian UTF-16 units from raw bytes (a file image at any alignment), stopping at a 0.
    iString& AssignBytes(const void* bytes, uint32_t count);
    iString& Append(const iString& other);
    iString& Append(const char16_t* text);
    iString Concat(const iString& other) const;
    iString Concat(const char16_t* text) const;
    // Index of the first occurrence at or after start; -1 when either string is empty, start >= length or none.
    int32_t Find(const iString& other, uint32_t start = 0) const;

    // Replaces the text by the formatted text (at most cFormatLimit characters); false when a directive did not
    // match its argument (that directive is copied as it stands).
    template <class... Args> bool Format(const char16_t* format, const Args&... args)
    {
        const std::array<iFormatArg, sizeof...(Args)> list{iFormatArg(args)...};
        return FormatV(format, list);
    }
    bool FormatV(const char16_t* format, std::span<const iFormatArg> args);
    // Appends the formatted text; returns the new length.
    template <class... Args> uint32_t AppendFormat(const char16_t* format, const Args&... args)
    {
        const std::array<iFormatArg, sizeof...(Args)> list{iFormatArg(args)...};
        return AppendFormatV(format, list);
    }
    uint32_t AppendFormatV(const char16_t* format, std::span<const iFormatArg> args);

    // Conversion at the OS boundary; invalid UTF-8 and unpaired surrogates become U+FFFD.
    std::string ToUtf8() const;
    static iString FromUtf8(std::string_view text);

    friend bool operator==(const iString& a, const iString& b) { return a.View() == b.View(); }
    friend bool operator==(const iString& a, const char16_t* b)
    {
        return b ? a.View() == std::u16string_view(b) : a.Empty();
    }
    friend std::strong_ordering operator<=>(const iString& a, const iString& b) { return a.View() <=> b.View(); }
};

extern template class iStringBase<iString, char16_t>;

// The text followed by the string.
iString ConcatTextStr(const char16_t* text, const iString& string);
