// SPDX-License-Identifier: GPL-3.0-or-later
// iStringBase: the buffer rules shared by the UTF-16 iString and the 8-bit iCharStr.
#pragma once

#include <cstdint>

// A growable, zero-terminated string with value semantics: every copy owns its characters. Empty strings share
// one static empty buffer and allocate nothing. The capacity follows the last requested size (16 x floor((n +
// 17) / 16) cells), so a buffer shrinks as well as grows. Assignment and insertion stop at a source's first 0
// character; only Fill can put 0 characters inside. A source may be a part of the string itself.
template <class Derived, class Char> class iStringBase
{
public:
    const Char* CStr() const { return m_buffer; }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    bool Empty() const { return m_length == 0; }
    Char operator[](uint32_t index) const { return m_buffer[index]; }
    // Writable access to the characters before the terminator (not on an empty string).
    Char& operator[](uint32_t index) { return m_buffer[index]; }

    // At most count characters of text, stopping early at a 0 character.
    Derived& Assign(const Char* text, uint32_t count);
    Derived& Assign(const Derived& other) { return Assign(other.m_buffer, other.m_length); }
    // Reserves room for n characters (see the class comment); n = 0 returns to the shared empty buffer.
    void SetCapacity(uint32_t n);
    // Inserts the zero-terminated text at position (clamped to the length).
    void Insert(const Char* text, uint32_t position);
    // n = 0 empties; n > length only reserves room; otherwise cuts to n characters in the same buffer.
    void Truncate(uint32_t n);
    // n copies of ch.
    void Fill(Char ch, uint32_t n);
    void Erase(uint32_t position, uint32_t count);
    // Removes leading and trailing characters of the set (default tab, carriage return, line feed and blank);
    // the buffer stays.
    void Trim(const Char* set = cTrimSet);

    Derived Left(uint32_t n) const;
    Derived Right(uint32_t n) const;
    // count characters from position; count 0 means to the end.
    Derived Mid(uint32_t position, uint32_t count) const;

protected:
    static constexpr Char cTrimSet[] = {'\t', '\r', '\n', ' ', 0};

    iStringBase() = default;
    iStringBase(const iStringBase& other) { Assign(other.m_buffer, other.m_length); }
    iStringBase(iStringBase&& other) noexcept;
    ~iStringBase() { Release(); }
    iStringBase& operator=(const iStringBase& other)
    {
        Assign(other.m_buffer, other.m_length);
        return *this;
    }
    iStringBase& operator=(iStringBase&& other) noexcept;

    static uint32_t TextLength(const Char* text);
    // Frees the buffer unless shared and goes back to the shared empty buffer.
    void Release();

    Char* m_buffer = s_empty;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;

private:
    bool Overlaps(const Char* text) const;

    static inline Char s_empty[1] = {0};
};
