// SPDX-License-Identifier: GPL-3.0-or-later
// iTally: counts of keys in order of first appearance; a build order asks it for the prerequisite to build first.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

class iTally
{
public:
    // The key's count goes up by one; a key not seen before is appended with count 0.
    void Add(uint16_t key);
    // The key of the highest count, the earliest on ties; -1 for an empty tally.
    int32_t TopKey() const;

private:
    struct iEntry
    {
        uint16_t count;
        uint16_t key;
    };

    iDynArray<iEntry> m_entries;
};
