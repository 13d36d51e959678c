// SPDX-License-Identifier: GPL-3.0-or-later
// Array of {key, value} entries kept in ascending key order: a stable priority list popped from the back.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

template <typename V> struct iSortedPair
{
    int32_t key;
    V value;
};

// Keys never decrease from front to back, and entries with equal keys keep their order of arrival, so
// the back holds the greatest key, latest of its equals. A user that wants the smallest first stores the
// negated number as the key. Values are held by value and never owned. Indices are unchecked.
template <typename V> class iSortedPairArray
{
public:
    using Entry = iSortedPair<V>;

    // Places the entry after every entry whose key is not greater; always returns 1.
    uint32_t Insert(const V& value, int32_t key)
    {
        const Entry entry{key, value};
        const uint32_t n = m_entries.GetSize();
        if (n == 0 || m_entries.Back().key <= key) {
            m_entries.PushBack(entry);
        } else if (key < m_entries[0].key) {
            m_entries.Insert(m_entries.begin(), entry);
        } else {
            m_entries.Insert(m_entries.begin() + UpperBound(key), entry);
        }
        return 1;
    }

    // Takes out the last entry; the array must not be empty.
    Entry PopBack() { return m_entries.PopBack(); }

    uint32_t Size() const { return m_entries.GetSize(); }
    bool IsEmpty() const { return m_entries.IsEmpty(); }
    const Entry& At(uint32_t index) const { return m_entries[index]; }
    Entry& At(uint32_t index) { return m_entries[index]; }
    const V& ValueAt(uint32_t index) const { return m_entries[index].value; }
    V& ValueAt(uint32_t index) { return m_entries[index].value; }
    const Entry* begin() const { return m_entries.begin(); }
    const Entry* end() const { return m_entries.end(); }

    void Clear() { m_entries.Clear(); }
    uint32_t RemoveAt(uint32_t index) { return m_entries.RemoveAt(index); }

private:
    // Index of the first entry whose key is greater than key.
    uint32_t UpperBound(int32_t key) const
    {
        uint32_t lo = 0;
        uint32_t count = m_entries.GetSize();
        while (count > 0) {
            const uint32_t half = count / 2;
            if (key < m_entries[lo + half].key) {
                count = half;
            } else {
                lo += half + 1;
                count -= half + 1;
            }
        }
        return lo;
    }

    iDynArray<Entry> m_entries;
};
