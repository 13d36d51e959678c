// SPDX-License-Identifier: GPL-3.0-or-later
// iBldManaVortex: the weekly doubling of a hero's spell points.
#include "world/iBldManaVortex.h"

#include "shell/iDynBuffer.h"
#include "world/iCastle.h"
#include "world/iHero.h"

#include <algorithm>

// Raises one hero a week to twice its maximum spell points, with m_used as the state that entry,
// the weekly reset and the record share. A hero with 12 points and a maximum of 30 gets 60, while
// one already at 60 leaves the week unused. The doubling runs in 64 bits and is capped, so a very
// large maximum cannot overflow.
void iBldManaVortex::OnHeroEnter(iHero& hero)
{
    const int32_t doubled = static_cast<int32_t>(std::min<int64_t>(2 * int64_t{hero.MaxSpellPoints()}, INT32_MAX));
    if (!m_used && hero.GetSpellPoints() < doubled) {
        hero.SetSpellPoints(doubled);
        m_used = 1;
    }
}

void iBldManaVortex::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    // Cleared before the call below, or OnHeroEnter would pass over the waiting hero.
    m_used = 0;
    if (iHero* hero = m_castle->GetVisitingHero()) {
        OnHeroEnter(*hero);
    }
}

bool iBldManaVortex::IsVisited(const iHero& hero) const
{
    // One use counts for all heroes, so the answer does not depend on who asks.
    static_cast<void>(hero);
    return m_used != 0;
}

bool iBldManaVortex::Save(iDynBuffer& stream) const
{
    return stream.WriteValue(m_used);
}

bool iBldManaVortex::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t used = 0;
    if (!stream.ReadValue(used)) {
        return false;
    }
    m_used = used != 0;
    return iBuilding::Load(stream, context);
}
