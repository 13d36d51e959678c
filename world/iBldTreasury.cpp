// SPDX-License-Identifier: GPL-3.0-or-later
// iBldTreasury: the weekly interest on the owner's gold.
#include "world/iBldTreasury.h"

#include "world/iCastle.h"
#include "world/iPlayer.h"

void iBldTreasury::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    if (iPlayer* owner = m_castle->GetOwnerPlayer()) {
        owner->AddResource(RES_GOLD, owner->Resources()[RES_GOLD] / 10);
    }
}
