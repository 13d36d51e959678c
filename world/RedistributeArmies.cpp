// SPDX-License-Identifier: GPL-3.0-or-later
// RedistributeArmies: the pool of stacks ordered by weight and the two ways of dealing it out.
#include "world/RedistributeArmies.h"

#include "shell/iSortedPairArray.h"
#include "world/GameTables.h"
#include "world/iArmy.h"

#include <algorithm>
#include <climits>

namespace {

int32_t Weight(const iArmyStack& stack, uint32_t flags)
{
    int64_t weight = 1;
    const iCreatureDesc& desc = gCreatureDesc[stack.type];
    if (flags & RF_VALUE) {
        weight = int64_t{stack.count} * desc.value;
    }
    if (flags & RF_SPEED) {
        weight *= desc.speed / 2;
    }
    // The pool's keys are 32-bit; the heaviest stacks share the top key and keep their order.
    return static_cast<int32_t>(std::min<int64_t>(weight, INT32_MAX));
}

// Two armies hold the at most fourteen types of a pool, so a stack that does not fit one fits the other.
void Place(iArmy& army, iArmy& other, const iArmyStack& stack)
{
    if (!army.AddCreatures(stack.type, stack.count)) {
        other.AddCreatures(stack.type, stack.count);
    }
}

} // namespace

void RedistributeArmies(iArmy& first, iArmy& second, uint32_t flags, int64_t limit)
{
    iSortedPairArray<iArmyStack> pool;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        if (!first[slot].IsEmpty()) {
            pool.Insert(first[slot], -Weight(first[slot], flags));
        }
        if (!second[slot].IsEmpty()) {
            pool.Insert(second[slot], -Weight(second[slot], flags));
        }
    }
    // Equal types merge into the earliest (heaviest) entry of the type, which keeps its place.
    for (uint32_t i = 0; i < pool.Size(); ++i) {
        iArmyStack& merged = pool.ValueAt(i);
        for (uint32_t j = i + 1; j < pool.Size();) {
            if (pool.ValueAt(j).type == merged.type) {
                merged.count = AddCounts(merged.count, pool.ValueAt(j).count);
                pool.RemoveAt(j);
            } else {
                ++j;
            }
        }
    }
    first.Clear();
    second.Clear();

    if (limit > 0) {
        uint32_t i = 0;
        for (; i < pool.Size() && first.Strength() < limit; ++i) {
            Place(first, second, pool.ValueAt(i));
        }
        for (; i < pool.Size(); ++i) {
            Place(second, first, pool.ValueAt(i));
        }
        if ((flags & RF_KEEP_ONE) && second.IsEmpty()) {
            const int32_t cheapest = first.CheapestStack();
            if (cheapest >= 0) {
                iArmyStack& stack = first[cheapest];
                second.SetStack(0, stack.type, 1);
                if (--stack.count == 0) {
                    first.ResetSlot(cheapest);
                }
            }
        }
        return;
    }
    for (uint32_t i = 0; i < pool.Size(); ++i) {
        const iArmyStack& stack = pool.ValueAt(i);
        if (i < uint32_t(ARMY_SLOTS)) {
            first.SetStack(int32_t(i), stack.type, stack.count);
        } else {
            second.SetStack(int32_t(i) - ARMY_SLOTS, stack.type, stack.count);
        }
    }
}
