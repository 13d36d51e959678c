// SPDX-License-Identifier: GPL-3.0-or-later
// Type-checked printf-style formatting over UTF-16: each argument carries its kind, each directive is checked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

class iString;

// One formatting argument. Only integers (and enums), UTF-16 characters and UTF-16 texts can be formatted: any
// other type (8-bit text, floating point, bool, pointers) fails to compile.
struct iFormatArg
{
    enum class Kind : uint8_t
    {
        Signed,
        Unsigned,
        Char,
        Text,
    };

    Kind kind;
    // Width in bytes of an integer after C's promotions (at least 4): %X of a negative value shows that many
    // bytes of its two's complement, as the C formatters do.
    uint8_t bytes = 0;
    union {
        int64_t i;
        uint64_t u;
        char16_t ch;
        const char16_t* text;
    };
    uint32_t textLength = 0;

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
             !std::is_same_v<T, wchar_t>) iFormatArg(T value)
        : bytes(sizeof(T) < 4 ? 4 : sizeof(T))
    {
        if constexpr (std::is_signed_v<T>) {
            kind = Kind::Signed;
            i = value;
        } else {
            kind = Kind::Unsigned;
            u = value;
        }
    }
    template <class T>
    requires std::is_enum_v<T> iFormatArg(T value) : iFormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    iFormatArg(char16_t value) : kind(Kind::Char), ch(value) {}
    // A null text formats as an empty text.
    iFormatArg(const char16_t* value);
    iFormatArg(const iString& value);
    iFormatArg(std::u16string_view value)
        : kind(Kind::Text), text(value.data()), textLength(uint32_t(std::min<size_t>(value.size(), UINT32_MAX)))
    {
    }
};

// Largest number of characters a formatted text holds; longer output is cut there.
inline constexpr uint32_t cFormatLimit = 8911;

struct iFormatResult
{
    uint32_t length; // characters written (never more than the capacity)
    bool ok;         // false when a directive did not match its argument, an argument was missing or a directive
                     // was unknown; such a directive is copied to the output as it stands
};

// Formats into out (capacity characters, no terminator written). Directives: %[-+ 0][width][.precision][length
// modifiers, ignored]conversion, with the conversions d i (signed decimal), u (unsigned decimal), x X (hex), c
// (character) and s (text), and %% for a percent sign. Arguments beyond the directives are ignored.
iFormatResult FormatText(char16_t* out, uint32_t capacity, const char16_t* format, std::span<const iFormatArg> args);
