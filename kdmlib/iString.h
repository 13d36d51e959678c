// SPDX-License-Identifier: GPL-3.0-or-later
// iString: the program's one string type, zero-terminated UTF-16 with value semantics.
#pragma once

#include "kdmlib/iFormat.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// Every copy owns its characters. Empty strings share one static empty buffer and allocate nothing. The capacity
// follows the last requested size (16 x floor((n + 17) / 16) cells), so a buffer shrinks as well as grows.
// Assignment and insertion stop at a source's first 0 character; only Fill can put 0 characters inside.
class iString
{
public:
    iString() = default;
    iString(const char16_t* text);
    iString(const iString& other);
    iString(iString&& other) noexcept;
    // Formats; a format without arguments is taken as plain text by the constructor above.
    template <class... Args>
    requires(sizeof...(Args) > 0) iString(const char16_t* format, const Args&... args) { Format(format, args...); }
    ~iString() { Release(); }

    iString& operator=(const iString& other);
    iString& operator=(iString&& other) noexcept;
    iString& operator=(const char16_t* text);

    const char16_t* CStr() const { return m_buffer; }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    bool Empty() const { return m_length == 0; }
    char16_t operator[](uint32_t index) const { return m_buffer[index]; }
    // Writable access to the characters before the terminator (not on an empty string).
    char16_t& operator[](uint32_t index) { return m_buffer[index]; }
    std::u16string_view View() const { return {m_buffer, m_length}; }

    // At most count characters of text, stopping early at a 0 character.
    iString& Assign(const char16_t* text, uint32_t count);
    iString& Assign(const iString& other);
    // At most count little-endian UTF-16 units from raw bytes (a file image at any alignment), stopping at a 0.
    iString& AssignBytes(const void* bytes, uint32_t count);
    // Reserves room for n characters (see the class comment); n = 0 returns to the shared empty buffer.
    void SetCapacity(uint32_t n);
    // Inserts the zero-terminated text at position (clamped to the length).
    void Insert(const char16_t* text, uint32_t position);
    iString& Append(const iString& other);
    iString& Append(const char16_t* text);
    iString Concat(const iString& other) const;
    iString Concat(const char16_t* text) const;

    // n = 0 empties; n > length only reserves room; otherwise cuts to n characters in the same buffer.
    void Truncate(uint32_t n);
    // n copies of ch.
    void Fill(char16_t ch, uint32_t n);
    iString Left(uint32_t n) const;
    iString Right(uint32_t n) const;
    // count characters from position; count 0 means to the end.
    iString Mid(uint32_t position, uint32_t count) const;
    // Index of the first occurrence at or after start; -1 when either string is empty, start >= length or none.
    int32_t Find(const iString& other, uint32_t start = 0) const;
    void Erase(uint32_t position, uint32_t count);
    // Removes leading and trailing characters of the set; the buffer stays.
    void Trim(const char16_t* set = u"\t\r\n ");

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
    friend bool operator==(const iString& a, const char16_t* b) { return a.View() == std::u16string_view(b); }
    friend std::strong_ordering operator<=>(const iString& a, const iString& b) { return a.View() <=> b.View(); }

private:
    static char16_t s_empty[1];

    // Frees the buffer unless shared and goes back to the shared empty buffer.
    void Release();
    bool Overlaps(const char16_t* text) const;

    char16_t* m_buffer = s_empty;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
};

// The text followed by the string.
iString ConcatTextStr(const char16_t* text, const iString& string);
