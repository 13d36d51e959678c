// SPDX-License-Identifier: GPL-3.0-or-later
// iResBudget: the resource costs a computer player reserves during its turn, by urgency, and their spending at
// the turn's end.
#pragma once

#include "shell/iSortedPairArray.h"
#include "world/iResourceSet.h"

#include <cstdint>

// The cost of count units, each amount saturating at the 32-bit limit.
iResourceSet CostOf(const iResourceSet& unit, int64_t count);

// What reserved a cost: it spends the cost, from the real stock, when the budget lets it.
class iBudgetOwner
{
public:
    // True when it spent.
    virtual bool Execute(const iResourceSet& cost) = 0;

protected:
    ~iBudgetOwner() = default;
};

class iResBudget
{
public:
    // The budget works on the stock, which outlives it.
    explicit iResBudget(iResourceSet& stock) : m_stock(&stock) {}

    // Per resource, the part of the wanted amount that the stock holds beyond the reserved totals (at least 0);
    // true when that covers everything wanted.
    bool Query(const iResourceSet& wanted, iResourceSet& covered) const;
    // The cost is reserved after every entry of a lower or the same priority (1 is the most urgent).
    void Reserve(const iResourceSet& cost, int32_t priority, iBudgetOwner* owner);
    // Entries in priority order act while a copy of the stock covers their cost; an entry the copy cannot
    // cover still takes its cost off the copy, so that the money stays saved for it and no less urgent entry
    // spends it. Afterwards the budget is empty.
    void Spend();

    const iResourceSet& Reserved() const { return m_reserved; }
    uint32_t EntryCount() const { return m_entries.Size(); }

private:
    struct iEntry
    {
        iResourceSet cost;
        iBudgetOwner* owner;
    };

    iSortedPairArray<iEntry> m_entries;
    iResourceSet m_reserved;
    iResourceSet* m_stock;
};
