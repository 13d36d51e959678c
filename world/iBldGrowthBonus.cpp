// SPDX-License-Identifier: GPL-3.0-or-later
// iBldGrowthBonus: the description of a growth bonus building.
#include "world/iBldGrowthBonus.h"

#include "shell/iTextMgr.h"

iString iBldGrowthBonus::GetDescription() const
{
    const int32_t creature = gBuildingDesc[GetDwelling()].param1;
    return iString(GameText(762), GameText(BuildingNameText(m_id)),
                   GameText(CreatureText(creature, iCreatureForm::Plural)), GetExtraGrowth());
}
