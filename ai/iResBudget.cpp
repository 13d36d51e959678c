// SPDX-License-Identifier: GPL-3.0-or-later
// iResBudget: reserving, querying and spending a computer player's turn budget.
#include "ai/iResBudget.h"

#include <algorithm>

// Reserved costs are kept twice: as totals per resource, which Query subtracts from the stock, and
// as entries by priority, which Spend walks before clearing both. The stock is only read here;
// paying is left to each owner's Execute.
iResourceSet CostOf(const iResourceSet& unit, int64_t count)
{
    iResourceSet cost;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        cost[res] = static_cast<int32_t>(std::clamp<int64_t>(unit[res] * count, INT32_MIN, INT32_MAX));
    }
    return cost;
}

bool iResBudget::Query(const iResourceSet& wanted, iResourceSet& covered) const
{
    bool all = true;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        // With 100 in stock and 130 reserved, nothing is free rather than -30; the 64-bit
        // difference cannot wrap.
        const int64_t free = std::max<int64_t>(0, int64_t{(*m_stock)[res]} - m_reserved[res]);
        covered[res] = static_cast<int32_t>(std::min<int64_t>(free, wanted[res]));
        all = all && covered[res] == wanted[res];
    }
    return all;
}

void iResBudget::Reserve(const iResourceSet& cost, int32_t priority, iBudgetOwner* owner)
{
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        m_reserved[res] = SaturatedAdd(m_reserved[res], cost[res]);
    }
    // Ascending keys: an entry goes after every entry of a lower or equal priority.
    m_entries.Insert({cost, owner}, priority);
}

void iResBudget::Spend()
{
    iResourceSet left = *m_stock;
    for (const auto& entry : m_entries) {
        const iResourceSet& cost = entry.value.cost;
        // An owner that declines an affordable cost leaves it on the copy for later entries. An
        // unaffordable cost skips Execute and is still deducted: 15 from 10 leaves -5.
        if (iResourceSet::TimesAffordable(left, cost) != 0 && !entry.value.owner->Execute(cost)) {
            continue;
        }
        for (int32_t res = 0; res < RES_COUNT; ++res) {
            left[res] = SaturatedAdd(left[res], -cost[res]);
        }
    }
    m_entries.Clear();
    m_reserved.Clear();
}
