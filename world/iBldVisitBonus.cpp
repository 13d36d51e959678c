// SPDX-License-Identifier: GPL-3.0-or-later
// iBldVisitBonus: the once-per-hero skill bonus and its visitors.
#include "world/iBldVisitBonus.h"

#include "world/VisitorLists.h"
#include "world/iHero.h"
#include "world/iRecordContext.h"

// Raises a hero's base stat on its first entry and records the hero's id, so later entries do
// nothing. The raise is permanent, so the visitor list has to survive in the record, or the same
// hero could collect it again after a load. Load fills a local list first and keeps the old one on
// failure.
void iBldVisitBonus::OnHeroEnter(iHero& hero)
{
    if (IsVisited(hero)) {
        return;
    }
    hero.AddBaseStat(GetStat(), GetAmount());
    m_visitors.PushBack(hero.GetId());
}

bool iBldVisitBonus::IsVisited(const iHero& hero) const
{
    return m_visitors.Find(hero.GetId()) >= 0;
}

bool iBldVisitBonus::Save(iDynBuffer& stream) const
{
    return WriteVisitorList(stream, m_visitors);
}

bool iBldVisitBonus::Load(iDynBuffer& stream, const iRecordContext& context)
{
    iDynArray<uint16_t> visitors;
    if (!ReadVisitorList(stream, visitors, context.heroCount)) {
        return false;
    }
    m_visitors = std::move(visitors);
    return iBuilding::Load(stream, context);
}
