// SPDX-License-Identifier: GPL-3.0-or-later
// iBldTavern: rumours, hiring and the morale bonus of a castle's tavern.
#include "world/iBldTavern.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/iCastle.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

// Offers the owner's tavern hero for hire once a week, draws a rumour and lends morale to the hero
// in the castle. GetHireState decides whether hiring is possible, and HireHero acts only on its
// HS_OK. The m_hired flag blocks a second hire until NewWeek clears it, and it is saved so that
// loading does not free the tavern early.
iHero* iBldTavern::GetHeroForHire() const
{
    const iPlayer* owner = m_castle->GetOwnerPlayer();
    return owner && !m_hired ? owner->GetTavernHero() : nullptr;
}

HireState iBldTavern::GetHireState() const
{
    const iPlayer* owner = m_castle->GetOwnerPlayer();
    const iHero* hero = owner ? owner->GetTavernHero() : nullptr;
    // This test comes first because it also covers a missing owner, whom the later checks
    // dereference. The first reason found is the one reported: a tavern that has hired says
    // HS_HIRED even with a hero in the castle.
    if (!hero) {
        return HS_NO_HERO;
    }
    if (m_hired) {
        return HS_HIRED;
    }
    if (m_castle->GetVisitingHero()) {
        return HS_OCCUPIED;
    }
    if (iResourceSet::TimesAffordable(owner->Resources(), hero->GetTemplate().cost) == 0) {
        return HS_UNAFFORDABLE;
    }
    if (owner->Heroes().GetCount() >= MAX_HEROES) {
        return HS_TOO_MANY_HEROES;
    }
    return HS_OK;
}

bool iBldTavern::HireHero()
{
    if (!CanHireHero()) {
        return false;
    }
    m_hired = 1;
    // The owner cannot be null here, since HS_OK requires an owner with a hero to offer.
    m_castle->GetOwnerPlayer()->HireTavernHero(*m_castle);
    return true;
}

void iBldTavern::OnActivate()
{
    m_rumour = RandomUpTo(Random(), TAVERN_RUMOURS);
}

void iBldTavern::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    m_hired = 0;
    m_rumour = RandomUpTo(Random(), TAVERN_RUMOURS);
}

void iBldTavern::OnHeroEnter(iHero& hero)
{
    // Must match the removal in OnHeroLeave exactly, or a hero would carry morale away from the
    // castle or lose some of its own.
    hero.GetDerivedStats().Add(STAT_MORALE, 1);
}

void iBldTavern::OnHeroLeave(iHero& hero)
{
    hero.GetDerivedStats().Remove(STAT_MORALE, 1);
}

bool iBldTavern::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_rumour));
    return stream.WriteValue(m_hired);
}

bool iBldTavern::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint16_t rumour = 0;
    uint8_t hired = 0;
    // Valid rumours are 0 to 38; a bad value fails before any member changes.
    if (!stream.ReadValue(rumour) || rumour >= TAVERN_RUMOURS || !stream.ReadValue(hired)) {
        return false;
    }
    m_rumour = rumour;
    m_hired = hired != 0;
    return iBuilding::Load(stream, context);
}
