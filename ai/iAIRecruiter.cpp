// SPDX-License-Identifier: GPL-3.0-or-later
// iAIRecruiter: valuing and buying a castle's creatures.
#include "ai/iAIRecruiter.h"

#include "world/GameTables.h"
#include "world/iArmy.h"
#include "world/iBldDwelling.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

#include <algorithm>

iAIRecruiter::iAIRecruiter(iCastle& castle)
{
    for (iBuilding* building : castle.Buildings()) {
        iBldDwelling* dwelling = DynamicCast<iBldDwelling>(building);
        if (dwelling && dwelling->IsBuilt() && dwelling->GetAvailable() > 0) {
            // The array keeps its smallest key first, so subtracting the level puts the highest
            // creatures in front: level 6 gets key 249 and comes before level 1 with 254.
            m_dwellings.Insert(dwelling, 255 - gCreatureDesc[dwelling->GetCreature()].level);
        }
    }
}

int64_t iAIRecruiter::AffordableValue(iResourceSet stock) const
{
    int64_t total = 0;
    for (const auto& entry : m_dwellings) {
        const iCreatureDesc& desc = gCreatureDesc[entry.value->GetCreature()];
        const int32_t count = std::min(iResourceSet::TimesAffordable(stock, desc.cost), entry.value->GetAvailable());
        if (count > 0) {
            total += int64_t{count} * desc.value;
            // The stock is this call's own copy; paying from it here leaves later, lower-level
            // dwellings only what remains, so no resource is counted twice.
            for (int32_t res = 0; res < RES_COUNT; ++res) {
                stock[res] -= count * desc.cost[res];
            }
        }
    }
    return total;
}

void iAIRecruiter::RecruitUpTo(iArmy& army, uint32_t target) const
{
    int64_t strength = army.Strength();
    for (const auto& entry : m_dwellings) {
        if (strength >= target) {
            break;
        }
        iBldDwelling& dwelling = *entry.value;
        const int32_t creature = dwelling.GetCreature();
        // Skips only this dwelling, since whether there is room depends on the creature.
        if (!army.HasRoomFor(creature)) {
            continue;
        }
        const int64_t value = gCreatureDesc[creature].value;
        int64_t count = dwelling.Affordable();
        // A value of zero must not reach the division below; such creatures are limited only by
        // what is affordable.
        if (target != cNoLimit && value > 0) {
            // The extra one carries the strength past the target: a gap of 250 at value 100 gives
            // 2 + 1 = 3 creatures, adding 300.
            count = std::min<int64_t>(count, (target - strength) / value + 1);
        }
        // A failed purchase leaves the strength as it was, so the next dwelling still tries to
        // fill the whole gap.
        if (count > 0 && dwelling.Recruit(army, static_cast<int32_t>(count))) {
            strength += count * value;
        }
    }
}
