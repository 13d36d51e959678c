// SPDX-License-Identifier: GPL-3.0-or-later
// iDynArray: the program's one growable array, holding its elements by value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Storage grows to max(2 x capacity, needed + 1) elements and never shrinks: Clear, Erase and RemoveAt keep it,
// so arrays refilled every turn allocate only while they grow. Positions are element pointers; a position equal
// to end() appends. Indices are unchecked: callers test the size first. Pointer elements are not owned.
// Trivially copyable elements move with memcpy and memmove; others (iString) are constructed and destroyed.
template <class T> class iDynArray
{
public:
    iDynArray() = default;
    iDynArray(const iDynArray& other) { CopyFrom(other); }
    iDynArray(iDynArray&& other) noexcept
        : m_begin(std::exchange(other.m_begin, nullptr)), m_capEnd(std::exchange(other.m_capEnd, nullptr)),
          m_end(std::exchange(other.m_end, nullptr))
    {
    }
    ~iDynArray() { Destroy(); }

    iDynArray& operator=(const iDynArray& other)
    {
        if (this != &other) {
            Destroy();
            CopyFrom(other);
        }
        return *this;
    }
    iDynArray& operator=(iDynArray&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            m_begin = std::exchange(other.m_begin, nullptr);
            m_capEnd = std::exchange(other.m_capEnd, nullptr);
            m_end = std::exchange(other.m_end, nullptr);
        }
        return *this;
    }

    uint32_t GetSize() const { return uint32_t(m_end - m_begin); }
    uint32_t GetCapacity() const { return uint32_t(m_capEnd - m_begin); }
    bool IsEmpty() const { return m_end == m_begin; }

    T& operator[](uint32_t index) { return m_begin[index]; }
    const T& operator[](uint32_t index) const { return m_begin[index]; }
    T* begin() { return m_begin; }
    T* end() { return m_end; }
    const T* begin() const { return m_begin; }
    const T* end() const { return m_end; }
    // The last element; the array must not be empty.
    T& Back() { return m_end[-1]; }
    const T& Back() const { return m_end[-1]; }

    void Clear()
    {
        std::destroy(m_begin, m_end);
        m_end = m_begin;
    }

    void PushBack(const T& value)
    {
        if (m_end != m_capEnd) {
            ::new (static_cast<void*>(m_end)) T(value);
            ++m_end;
        } else {
            InsertN(m_end, 1, value);
        }
    }

    // Inserts one copy before position; returns the new element's position (after any reallocation).
    T* Insert(T* position, const T& value)
    {
        const uint32_t index = uint32_t(position - m_begin);
        if (position == m_end)
            PushBack(value);
        else
            InsertN(position, 1, value);
        return m_begin + index;
    }

    // Inserts n copies of value before position.
    void InsertN(T* position, uint32_t n, const T& value)
    {
        if (n == 0)
            return;
        const T copy(value); // value may be an element of this array
        const uint32_t index = uint32_t(position - m_begin);
        T* slot = MakeGap(index, n);
        for (uint32_t k = 0; k < n; ++k)
            ::new (static_cast<void*>(slot + k)) T(copy);
    }

    // Inserts copies of [first, last) before position.
    void InsertRange(T* position, const T* first, const T* last)
    {
        if (first == last)
            return;
        const uint32_t index = uint32_t(position - m_begin);
        const uint32_t n = uint32_t(last - first);
        if (Holds(first)) {
            // The range is part of this array, which the insertion moves: copy it out first.
            iDynArray copy;
            copy.CopyRange(first, last);
            std::uninitialized_move(copy.m_begin, copy.m_end, MakeGap(index, n));
        } else {
            std::uninitialized_copy(first, last, MakeGap(index, n));
        }
    }

    void Append(const iDynArray& other) { InsertRange(m_end, other.m_begin, other.m_end); }

    // Removes the element at index; returns 1.
    uint32_t RemoveAt(uint32_t index)
    {
        Erase(m_begin + index, m_begin + index + 1);
        return 1;
    }

    // Removes [first, last); the elements behind move down in order.
    void Erase(T* first, T* last)
    {
        if (first == last)
            return;
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memmove(static_cast<void*>(first), last, size_t(m_end - last) * sizeof(T));
        } else {
            T* to = std::move(last, m_end, first);
            std::destroy(to, m_end);
        }
        m_end -= last - first;
    }
    T* Erase(T* position)
    {
        Erase(position, position + 1);
        return position;
    }

    // Removes and returns the first element; the array must not be empty.
    T PopFront()
    {
        T value(std::move(*m_begin));
        Erase(m_begin);
        return value;
    }
    // Removes and returns the last element; the array must not be empty.
    T PopBack()
    {
        T value(std::move(m_end[-1]));
        --m_end;
        std::destroy_at(m_end);
        return value;
    }

    // Index of the first element equal to value, -1 when there is none.
    int32_t Find(const T& value) const
    {
        for (const T* p = m_begin; p != m_end; ++p)
            if (*p == value)
                return int32_t(p - m_begin);
        return -1;
    }

private:
    bool Holds(const T* p) const
    {
        std::less_equal<const T*> le;
        return m_begin && le(m_begin, p) && le(p, m_end);
    }

    void CopyFrom(const iDynArray& other) { CopyRange(other.m_begin, other.m_end); }

    // Storage of exactly the range's size.
    void CopyRange(const T* first, const T* last)
    {
        const size_t n = size_t(last - first);
        if (n == 0)
            return;
        m_begin = Allocate(n);
        m_end = std::uninitialized_copy(first, last, m_begin);
        m_capEnd = m_begin + n;
    }

    static T* Allocate(size_t n)
    {
        if (n > SIZE_MAX / sizeof(T) || n > UINT32_MAX)
            throw std::bad_alloc();
        void* p = std::malloc(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void Destroy()
    {
        std::destroy(m_begin, m_end);
        std::free(m_begin);
        m_begin = m_capEnd = m_end = nullptr;
    }

    // Opens n raw (unconstructed) slots at index, growing the storage when needed; returns the first slot.
    T* MakeGap(uint32_t index, uint32_t n)
    {
        const size_t size = GetSize();
        const size_t needed = size + n;
        if (needed > GetCapacity()) {
            const size_t capacity = std::max(2 * size_t(GetCapacity()), needed + 1);
            T* storage = Allocate(capacity);
            Relocate(m_begin, m_begin + index, storage);
            Relocate(m_begin + index, m_end, storage + index + n);
            std::free(m_begin);
            m_begin = storage;
            m_capEnd = storage + capacity;
            m_end = storage + needed;
            return storage + index;
        }
        T* gap = m_begin + index;
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memmove(static_cast<void*>(gap + n), gap, (size - index) * sizeof(T));
        } else {
            // Back to front: each element moves into the slot n places up, constructed where it was raw.
            for (T* from = m_end; from != gap;) {
                --from;
                ::new (static_cast<void*>(from + n)) T(std::move(*from));
                std::destroy_at(from);
            }
        }
        m_end += n;
        return gap;
    }

    // Moves the elements [first, last) into raw storage at to; the sources are left raw.
    static void Relocate(T* first, T* last, T* to)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (first != last)
                std::memcpy(static_cast<void*>(to), first, size_t(last - first) * sizeof(T));
        } else {
            for (; first != last; ++first, ++to) {
                ::new (static_cast<void*>(to)) T(std::move(*first));
                std::destroy_at(first);
            }
        }
    }

    T* m_begin = nullptr;
    T* m_capEnd = nullptr;
    T* m_end = nullptr;
};
