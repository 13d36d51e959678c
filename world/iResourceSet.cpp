// SPDX-License-Identifier: GPL-3.0-or-later
// The seven resource amounts: gold, ore, wood, mercury, gems, crystal, sulfur.
#include "world/iResourceSet.h"

#include <algorithm>
#include <limits>

int32_t iResourceSet::TimesAffordable(const iResourceSet& stock, const iResourceSet& cost)
{
    int32_t times = std::numeric_limits<int32_t>::max();
    bool costsAnything = false;
    for (int32_t r = 0; r < RES_COUNT; ++r) {
        if (stock[r] < cost[r])
            return 0;
        if (cost[r] != 0) {
            costsAnything = true;
            times = std::min(times, stock[r] / cost[r]);
        }
    }
    return costsAnything ? times : 0;
}
