// SPDX-License-Identifier: GPL-3.0-or-later
// iStringBase: buffer management and editing, for the two string types.
#include "kdmlib/iStringBase.h"

#include "kdmlib/iCharStr.h"
#include "kdmlib/iString.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {

// Longest string the capacity field can describe with room for the rule's two extra cells.
constexpr uint32_t cMaxLength = 0xFFFFFFC0u;

// Keeps each string either on a static empty buffer with capacity 0 or on a heap buffer it alone
// owns. Assign, SetCapacity and Insert size that buffer through CapacityFor, and Release is the
// one way back to the static one. As CapacityFor returns at least 16, a capacity equal to
// m_capacity proves that the buffer is owned and writable. Editing methods therefore settle the
// capacity first, then move characters, and set length and terminator last.
uint32_t CapacityFor(uint32_t n)
{
    if (n > cMaxLength)
        throw std::bad_alloc();
    // n = 14 gives 16 cells and n = 15 gives 32, so at least two cells are left beyond the text.
    // The limit above keeps n + 17 from wrapping.
    return 16 * ((n + 17) / 16);
}

} // namespace

// The source is left on the shared empty buffer, so its destructor frees nothing and it can be
// used again.
template <class Derived, class Char>
iStringBase<Derived, Char>::iStringBase(iStringBase&& other) noexcept
    : m_buffer(std::exchange(other.m_buffer, s_empty)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_length(std::exchange(other.m_length, 0))
{
}

template <class Derived, class Char>
iStringBase<Derived, Char>& iStringBase<Derived, Char>::operator=(iStringBase&& other) noexcept
{
    // Without this test a self-move would release its own text.
    if (this != &other) {
        Release();
        std::swap(m_buffer, other.m_buffer);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_length, other.m_length);
    }
    return *this;
}

template <class Derived, class Char> uint32_t iStringBase<Derived, Char>::TextLength(const Char* text)
{
    uint32_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

template <class Derived, class Char> void iStringBase<Derived, Char>::Release()
{
    // The shared buffer is a static array and must not reach delete[].
    if (m_buffer != s_empty)
        delete[] m_buffer;
    m_buffer = s_empty;
    m_capacity = 0;
    m_length = 0;
}

template <class Derived, class Char> bool iStringBase<Derived, Char>::Overlaps(const Char* text) const
{
    // std::less_equal orders unrelated pointers too, which the plain operator does not promise.
    // The end is inclusive; a needless match only costs a copy.
    const std::less_equal<const Char*> le;
    return m_buffer != s_empty && le(m_buffer, text) && le(text, m_buffer + m_capacity);
}

template <class Derived, class Char> Derived& iStringBase<Derived, Char>::Assign(const Char* text, uint32_t count)
{
    uint32_t n = 0;
    // The count is tested first, so a null text with count 0 is not read.
    while (n < count && text[n])
        ++n;
    if (n == 0) {
        Release();
        return static_cast<Derived&>(*this);
    }
    const uint32_t capacity = CapacityFor(n);
    if (capacity == m_capacity) {
        // memmove: the text may be a part of this string.
        std::memmove(m_buffer, text, n * sizeof(Char));
    } else {
        // The new buffer is filled before the old one goes, for the same reason.
        Char* buffer = new Char[capacity];
        std::memcpy(buffer, text, n * sizeof(Char));
        Release();
        m_buffer = buffer;
        m_capacity = capacity;
    }
    m_buffer[n] = 0;
    m_length = n;
    return static_cast<Derived&>(*this);
}

template <class Derived, class Char> void iStringBase<Derived, Char>::SetCapacity(uint32_t n)
{
    if (n == 0) {
        Release();
        return;
    }
    const uint32_t capacity = CapacityFor(n);
    // Text and length stay as they are, even for n below the length: with 20 characters and n = 16
    // both capacities are 32. Callers set the new length themselves.
    if (capacity == m_capacity)
        return;
    // Allocated before the old buffer goes, so a throw leaves the string unchanged.
    Char* buffer = new Char[capacity];
    // A smaller capacity cuts the text: 20 characters with n = 5 keep the first 5.
    const uint32_t keep = std::min(m_length, n);
    std::memcpy(buffer, m_buffer, keep * sizeof(Char));
    buffer[keep] = 0;
    Release();
    m_buffer = buffer;
    m_capacity = capacity;
    m_length = keep;
}

template <class Derived, class Char> void iStringBase<Derived, Char>::Insert(const Char* text, uint32_t position)
{
    const uint32_t count = TextLength(text);
    if (count == 0)
        return;
    if (Overlaps(text)) {
        // The capacity change below may free the buffer the text lies in.
        Derived copy;
        copy.Assign(text, count);
        // The copy has a buffer of its own, so this call does not come back here.
        Insert(copy.m_buffer, position);
        return;
    }
    // Written as a subtraction because m_length + count could wrap.
    if (count > cMaxLength - m_length)
        throw std::bad_alloc();
    position = std::min(position, m_length);
    SetCapacity(m_length + count);
    // The tail moves up before the gap is filled: XY at 1 in abc first moves bc to 3, giving
    // aXYbc. The terminator is not moved but written at the end.
    std::memmove(m_buffer + position + count, m_buffer + position, (m_length - position) * sizeof(Char));
    std::memcpy(m_buffer + position, text, count * sizeof(Char));
    m_length += count;
    m_buffer[m_length] = 0;
}

template <class Derived, class Char> void iStringBase<Derived, Char>::Truncate(uint32_t n)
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

template <class Derived, class Char> void iStringBase<Derived, Char>::Fill(Char ch, uint32_t n)
{
    SetCapacity(n);
    // Nothing may be written to the shared buffer that SetCapacity(0) has just restored.
    if (n == 0)
        return;
    std::fill_n(m_buffer, n, ch);
    m_buffer[n] = 0;
    m_length = n;
}

template <class Derived, class Char> void iStringBase<Derived, Char>::Erase(uint32_t position, uint32_t count)
{
    if (count == 0 || position >= m_length)
        return;
    const uint32_t d = std::min(count, m_length - position);
    // The extra cell carries the terminator along: erasing 2 at 1 from abcdef moves def and its 0.
    // Erasing everything leaves an empty string that still owns its buffer.
    std::memmove(m_buffer + position, m_buffer + position + d, (m_length - position - d + 1) * sizeof(Char));
    m_length -= d;
}

template <class Derived, class Char> void iStringBase<Derived, Char>::Trim(const Char* set)
{
    if (m_buffer == s_empty)
        return;
    const uint32_t setLength = TextLength(set);
    const auto inSet = [&](Char c) { return std::find(set, set + setLength, c) != set + setLength; };
    uint32_t run = 0;
    while (run < m_length && inSet(m_buffer[run]))
        ++run;
    Erase(0, run);
    // A string made up of set characters is empty by now, and m_length - 1 would wrap.
    if (m_length == 0)
        return;
    uint32_t last = m_length - 1;
    // Stops at index 0 at the latest, whose character is known to be outside the set.
    while (last > 0 && inSet(m_buffer[last]))
        --last;
    Truncate(last + 1);
}

template <class Derived, class Char> Derived iStringBase<Derived, Char>::Left(uint32_t n) const
{
    Derived result;
    result.Assign(m_buffer, std::min(n, m_length));
    return result;
}

template <class Derived, class Char> Derived iStringBase<Derived, Char>::Right(uint32_t n) const
{
    const uint32_t count = std::min(n, m_length);
    Derived result;
    result.Assign(m_buffer + m_length - count, count);
    return result;
}

template <class Derived, class Char> Derived iStringBase<Derived, Char>::Mid(uint32_t position, uint32_t count) const
{
    Derived result;
    if (position >= m_length)
        return result;
    const uint32_t rest = m_length - position;
    // On abcdef, position 2 with count 0 gives cdef, and position 4 with count 9 gives ef.
    result.Assign(m_buffer + position, count == 0 ? rest : std::min(count, rest));
    return result;
}

// The member definitions live in this source file, so a further string type needs its own
// instantiation here to link.
template class iStringBase<iString, char16_t>;
template class iStringBase<iCharStr, char>;
