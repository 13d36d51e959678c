// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPlayer: the plain computer player's turn.
#include "world/iAIPlayer.h"

#include "world/GameTables.h"
#include "world/iArmy.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

// Plays a turn in which no hero moves: OnStartTurn applies the timed events, selects the first
// hero and updates the fog, and the next Process call passes the turn on. AddStack stands apart
// from the turn and tries the steps that lose no creatures before it replaces a stack.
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

bool iAIPlayer::AddStack(iArmy& army, const iArmyStack& stack)
{
    if (army.AddCreatures(stack.type, stack.count)) {
        return true;
    }
    // Reached only when no slot is empty or of this type. A merge that joins anything empties a
    // slot, so the second attempt finds room.
    if (army.MergeSameTypes()) {
        return army.AddCreatures(stack.type, stack.count);
    }
    const int32_t weakest = army.WeakestStack();
    if (weakest < 0) {
        return false;
    }
    const iArmyStack& old = army[weakest];
    // Equal worth keeps the old stack: 10 creatures of value 50 do not give way to 5 of value 100.
    if (int64_t{old.count} * gCreatureDesc[old.type].value >= int64_t{stack.count} * gCreatureDesc[stack.type].value) {
        return false;
    }
    army.SetStack(weakest, stack.type, stack.count);
    return true;
}
