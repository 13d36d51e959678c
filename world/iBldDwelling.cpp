// SPDX-License-Identifier: GPL-3.0-or-later
// iBldDwelling: weekly growth, the description and the state record of a castle's dwelling.
#include "world/iBldDwelling.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/iArmy.h"
#include "world/iBldGrowthBonus.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"
#include "world/iWeekInfo.h"

#include <algorithm>

// Keeps a castle dwelling's stock of recruitable creatures, which rises at each new week and falls
// with each purchase. The weekly step combines the stock, the growth with its bonus buildings and
// the kind of week; recruiting then draws on the stock within what the owner can pay. From 10
// available and a growth of 4, a plague leaves 5 and a normal week 14, while the creature's own
// week gives 19 and its own month 28.
int32_t AvailableAfterWeek(int32_t available, int32_t growth, int32_t creature, const iWeekInfo& week)
{
    const bool ownWeek = week.creature == creature;
    switch (week.type) {
    case WT_PLAGUE:
        return available / 2;
    case WT_CREATURE_WEEK:
        return AddCounts(AddCounts(available, growth), ownWeek ? 5 : 0);
    case WT_CREATURE_MONTH: {
        const int32_t grown = AddCounts(available, growth);
        return ownWeek ? AddCounts(grown, grown) : grown;
    }
    default:
        return AddCounts(available, growth);
    }
}

// The starting stock is the creature's base growth, without bonus buildings; OnBuilt replaces it
// with the full weekly growth.
iBldDwelling::iBldDwelling(iCastle& castle, int32_t id)
    : iTypedObj(castle, id), m_creature(GetDesc().param1), m_available(gCreatureDesc[m_creature].growth)
{
}

int32_t iBldDwelling::WeeklyGrowth() const
{
    int32_t growth = gCreatureDesc[m_creature].growth;
    for (const iBuilding* building : m_castle->Buildings()) {
        const iBldGrowthBonus* bonus = DynamicCast<iBldGrowthBonus>(building);
        // A bonus building counts only once built and only for the dwelling whose id it names.
        if (bonus && bonus->IsBuilt() && bonus->GetDwelling() == m_id) {
            growth = AddCounts(growth, bonus->GetExtraGrowth());
        }
    }
    return growth;
}

int32_t iBldDwelling::Affordable() const
{
    const iPlayer* owner = m_castle->GetOwnerPlayer();
    return owner ? std::min(m_available,
                            iResourceSet::TimesAffordable(owner->Resources(), gCreatureDesc[m_creature].cost))
                 : 0;
}

bool iBldDwelling::Recruit(iArmy& army, int32_t count)
{
    // AddCreatures comes last because it changes the army: by then every other check has passed,
    // so a refusal leaves nothing to undo. A positive count within Affordable() also proves that
    // the castle has an owner, which the next lines rely on.
    if (!IsBuilt() || count <= 0 || count > Affordable() || !army.AddCreatures(m_creature, count)) {
        return false;
    }
    iResourceSet& stock = m_castle->GetOwnerPlayer()->Resources();
    const iResourceSet& cost = gCreatureDesc[m_creature].cost;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        stock[res] -= count * cost[res];
    }
    m_available -= count;
    return true;
}

iString iBldDwelling::GetDescription() const
{
    return iString(GameText(745), GameText(BuildingNameText(m_id)),
                   GameText(CreatureText(m_creature, iCreatureForm::Plural)));
}

void iBldDwelling::NewWeek(const iWeekInfo& week)
{
    m_available = AvailableAfterWeek(m_available, WeeklyGrowth(), m_creature, week);
}

bool iBldDwelling::Save(iDynBuffer& stream) const
{
    return stream.WriteValue(m_available);
}

bool iBldDwelling::Load(iDynBuffer& stream, const iRecordContext& context)
{
    int32_t available = 0;
    // The value is read into a local and checked first, so a short or negative record leaves the
    // current stock untouched.
    if (!stream.ReadValue(available) || available < 0) {
        return false;
    }
    m_available = available;
    return iBuilding::Load(stream, context);
}
