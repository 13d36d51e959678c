// SPDX-License-Identifier: GPL-3.0-or-later
// The owner stat buildings: their stat, amount and the lookout tower's sight.
#include "world/iBldOwnerStat.h"

#include "world/iCastle.h"
#include "world/iPlayer.h"

namespace {

// Gives the castle's owner a fixed amount of one stat and moves it when the castle changes hands.
// The derived classes only choose stat and amount, which stay as constructed, so a removal takes
// back exactly what was added. The lookout tower also sets a sight bonus on the castle itself,
// which needs no owner.
constexpr int32_t cLookoutSightBonus = 4;
constexpr int32_t cLookoutTravelBonus = 5;
constexpr int32_t cNecromancyBonus = 10;

} // namespace

// Build calls this, but Activate and Load do not, so a building read from a file does not add its
// stat here.
void iBldOwnerStat::OnBuilt()
{
    if (iPlayer* owner = m_castle->GetOwnerPlayer()) {
        owner->Stats().Add(m_stat, m_amount);
    }
}

void iBldOwnerStat::OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
{
    // Either side may be null: taking an unowned castle only adds, and losing one to nobody only
    // removes.
    if (oldOwner) {
        oldOwner->Stats().Remove(m_stat, m_amount);
    }
    if (newOwner) {
        newOwner->Stats().Add(m_stat, m_amount);
    }
}

iBldMagicNode::iBldMagicNode(iCastle& castle, int32_t id) : iTypedObj(castle, id, STAT_MYSTICISM, 1) {}

iBldIncome::iBldIncome(iCastle& castle, int32_t id)
    : iTypedObj(castle, id, STAT_INCOME_GOLD + gBuildingDesc[id].param1, gBuildingDesc[id].param2)
{
}

iBldLookout::iBldLookout(iCastle& castle, int32_t id) : iTypedObj(castle, id, STAT_TRAVEL_BONUS, cLookoutTravelBonus) {}

void iBldLookout::OnBuilt()
{
    // Set before UpdateFog, so that the update already finds the tower's bonus.
    m_castle->SetSightBonus(cLookoutSightBonus);
    iBldOwnerStat::OnBuilt();
    if (iPlayer* owner = m_castle->GetOwnerPlayer()) {
        owner->UpdateFog();
    }
}

void iBldLookout::OnActivate()
{
    m_castle->SetSightBonus(cLookoutSightBonus);
}

bool iBldLookout::Load(iDynBuffer& stream, const iRecordContext& context)
{
    // A tower with a state record comes back activated and so never reaches OnActivate, which
    // would otherwise set the bonus.
    m_castle->SetSightBonus(cLookoutSightBonus);
    return iBuilding::Load(stream, context);
}

iBldNecroAmp::iBldNecroAmp(iCastle& castle, int32_t id) : iTypedObj(castle, id, STAT_NECROMANCY, cNecromancyBonus) {}
