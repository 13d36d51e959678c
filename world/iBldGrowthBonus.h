// SPDX-License-Identifier: GPL-3.0-or-later
// iBldGrowthBonus: a building that adds to the weekly growth of one of its castle's dwellings.
#pragma once

#include "world/iBuilding.h"

class iBldGrowthBonus final : public iTypedObj<iBldGrowthBonus, iBuilding>
{
public:
    iBldGrowthBonus(iCastle& castle, int32_t id) : iTypedObj(castle, id) {}

    // The dwelling's building id, and what it adds per week (the dwelling counts it in its growth).
    int32_t GetDwelling() const { return GetDesc().param1; }
    int32_t GetExtraGrowth() const { return GetDesc().param2; }

    iString GetDescription() const override;
};
