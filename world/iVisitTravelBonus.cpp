// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTravelBonus: the week's travel bonus.
#include "world/iVisitTravelBonus.h"

#include "world/iArmy.h"
#include "world/iHero.h"
#include "world/iVisitTemplate.h"

// Adds travel points at once and a week-long logistics effect of the same number. The effect's
// source, shared by the whole kind, is what IsVisited checks.
void iVisitTravelBonus::Activate(iHero& hero, bool interactive)
{
    static_cast<void>(interactive);
    const int32_t bonus = VisitParams<VK_TRAVEL_BONUS>(*m_template).travelBonus;
    AddVisitor(hero.GetId());
    hero.SetTravelPoints(AddCounts(hero.GetTravelPoints(), bonus));
    // A bonus of 20 thus gives 20 points now and 20 percent logistics for the week.
    hero.Effects().Add({cTravelBonusSource, STAT_LOGISTICS, ED_WEEK, bonus});
}

bool iVisitTravelBonus::IsVisited(const iHero& hero) const
{
    return hero.Effects().HasSource(cTravelBonusSource);
}

void iVisitTravelBonus::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    m_visitors.Clear();
}
