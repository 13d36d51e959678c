// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitSpellPoints: the weekly spell point refill.
#include "world/iVisitSpellPoints.h"

#include "world/iHero.h"
#include "world/iVisitTemplate.h"

#include <algorithm>

// Refills a hero's spell points and leaves a week-long effect on the hero, which IsVisited later
// finds by its source.
uint32_t iVisitSpellPoints::EffectSource() const
{
    return cVisitEffectSource | m_template->GetIndex();
}

void iVisitSpellPoints::Activate(iHero& hero, bool interactive)
{
    static_cast<void>(interactive);
    AddVisitor(hero.GetId());
    // A maximum of 30 with factor 2 gives 60. The product is 64-bit so that it cannot overflow
    // before the cap below.
    const int64_t points = int64_t{hero.MaxSpellPoints()} * VisitParams<VK_SPELL_POINTS>(*m_template).spellPointFactor;
    // A hero already holding more keeps its points.
    if (hero.GetSpellPoints() < points) {
        hero.SetSpellPoints(static_cast<int32_t>(std::min<int64_t>(points, INT32_MAX)));
    }
    // Stat -1 and amount 0 change no stat; the entry is only the mark.
    hero.Effects().Add({EffectSource(), -1, ED_WEEK, 0});
}

bool iVisitSpellPoints::IsVisited(const iHero& hero) const
{
    return hero.Effects().HasSource(EffectSource());
}

void iVisitSpellPoints::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    m_visitors.Clear();
}
