// SPDX-License-Identifier: GPL-3.0-or-later
// GuardSize: the count a guard stack gets when a map leaves it open.
#include "world/GuardSize.h"

#include "shell/RandomUpTo.h"
#include "world/GameTables.h"

#include <algorithm>

int32_t GuardSize(uint32_t& random, int32_t type)
{
    // Total creature value of the stack, by level 1 to 6.
    constexpr int32_t cLow[6] = {750, 1000, 1500, 2000, 3000, 10000};
    constexpr int32_t cHigh[6] = {1500, 2000, 3000, 4000, 6000, 25000};
    const iCreatureDesc& desc = gCreatureDesc[type];
    const int32_t value = std::max<int32_t>(desc.value, 1);
    const int32_t low = cLow[desc.level - 1] / value;
    const int32_t high = cHigh[desc.level - 1] / value;
    if (high <= low) {
        return std::max(1, low);
    }
    return low + RandomUpTo(random, high - low);
}
