// SPDX-License-Identifier: GPL-3.0-or-later
// iObelisk: puzzle pieces for the visiting hero's owner.
#include "world/iObelisk.h"

#include "world/iAIPlayer.h"
#include "world/iGameSink.h"
#include "world/iHero.h"

// Credits an obelisk to a player once. Activate turns the visit into puzzle pieces through the
// owner's VisitObelisk and then lists the owner's id as a visitor, which makes IsVisited stop
// later calls by any hero of that player.
void iObelisk::Activate(iHero& hero, bool interactive)
{
    iPlayer* owner = hero.GetOwner();
    if (!owner || IsVisited(hero)) {
        return;
    }
    const int32_t pieces = owner->VisitObelisk();
    AddVisitor(static_cast<uint16_t>(owner->GetId()));
    if (interactive) {
        Sink().ShowPuzzleMap(*owner, pieces);
    } else if (owner->GetType() == PT_COMPUTER) {
        static_cast<iAIPlayer*>(owner)->ChooseGoal();
    }
}

void iObelisk::ForgetPlayer(int32_t playerId)
{
    // One removal is enough, since Activate does not add a player who is already listed.
    if (const int32_t index = m_visitors.Find(static_cast<uint16_t>(playerId)); index >= 0) {
        m_visitors.RemoveAt(static_cast<uint32_t>(index));
    }
}

bool iObelisk::IsVisited(const iHero& hero) const
{
    return hero.GetOwner() && m_visitors.Find(static_cast<uint16_t>(hero.GetOwner()->GetId())) >= 0;
}
