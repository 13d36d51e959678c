// SPDX-License-Identifier: GPL-3.0-or-later
// iAIRecruiter: the creatures a castle offers its computer owner, highest level first: what a stock could buy
// there, and the purchase into an army.
#pragma once

#include "shell/iSortedPairArray.h"
#include "world/iResourceSet.h"

#include <cstdint>

class iArmy;
class iBldDwelling;
class iCastle;

class iAIRecruiter
{
public:
    // The castle's built dwellings with creatures available; among dwellings of one level the castle's order.
    explicit iAIRecruiter(iCastle& castle);

    // The creature value the stock could buy here, dwelling by dwelling.
    int64_t AffordableValue(iResourceSet stock) const;
    // Buys into the army, from the owner's whole stock, until its strength reaches the target (the highest
    // target, cNoLimit, buys all the owner can pay); only creatures the army has room for.
    void RecruitUpTo(iArmy& army, uint32_t target) const;

    static constexpr uint32_t cNoLimit = UINT32_MAX;

private:
    iSortedPairArray<iBldDwelling*> m_dwellings;
};
