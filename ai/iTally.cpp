// SPDX-License-Identifier: GPL-3.0-or-later
// iTally: adding keys and finding the most frequent one.
#include "ai/iTally.h"

// Counts repeats by linear search: three Adds of one key leave 2, and the count stops at 65535
// instead of wrapping to 0.
void iTally::Add(uint16_t key)
{
    for (iEntry& entry : m_entries) {
        if (entry.key == key) {
            if (entry.count != UINT16_MAX) {
                ++entry.count;
            }
            return;
        }
    }
    m_entries.PushBack({0, key});
}

int32_t iTally::TopKey() const
{
    int32_t top = -1;
    // Below zero, so that a key added once, with count 0, still wins.
    int32_t best = -1;
    for (const iEntry& entry : m_entries) {
        if (entry.count > best) {
            best = entry.count;
            top = entry.key;
        }
    }
    return top;
}
