// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTeacher: the players and heroes a teaching construction remembers.
#include "world/iVisitTeacher.h"

#include "world/iHero.h"
#include "world/iPlayer.h"

bool iVisitTeacher::GetInfoText(const iHero* hero, iString& text) const
{
    if (!hero || !hero->GetOwner() || m_players.Find(hero->GetOwner()->GetId()) < 0) {
        return false;
    }
    text = TaughtName();
    return true;
}

void iVisitTeacher::ForgetPlayer(int32_t playerId)
{
    if (const int32_t index = m_players.Find(playerId); index >= 0) {
        m_players.RemoveAt(static_cast<uint32_t>(index));
    }
}

void iVisitTeacher::Remember(const iHero& hero)
{
    if (const iPlayer* owner = hero.GetOwner(); owner && m_players.Find(owner->GetId()) < 0) {
        m_players.PushBack(owner->GetId());
    }
    AddVisitor(hero.GetId());
}
