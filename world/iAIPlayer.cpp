// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPlayer: the plain computer player's turn.
#include "world/iAIPlayer.h"

#include "world/iGameWorld.h"
#include "world/iHero.h"

void iAIPlayer::Process(int32_t)
{
    World().NextPlayer();
}

void iAIPlayer::OnStartTurn(bool, bool skipTimedEvents)
{
    if (!skipTimedEvents) {
        World().ApplyTimedEvents(*this);
    }
    if (iHero* first = Heroes().First()) {
        first->ClearRoute();
        SelectHero(*first);
    }
    UpdateFog();
}

void iAIPlayer::SetCurCastle(iCastle&) {}

bool iAIPlayer::HasNewlySeen() const
{
    return !NewlySeen().IsEmpty();
}

void iAIPlayer::MeetHeroes(iHero&, iHero&) {}

void iAIPlayer::OnHeroRemoved(iHero&) {}
