// SPDX-License-Identifier: GPL-3.0-or-later
// iBldTreasury: each week the owner's gold earns a tenth of itself.
#pragma once

#include "world/iBuilding.h"

class iBldTreasury final : public iTypedObj<iBldTreasury, iBuilding>
{
public:
    using iTypedObj::iTypedObj;
    void NewWeek(const iWeekInfo& week) override;
};
