// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPlayer: how a computer player takes creatures into an army.
#include "world/iPlayer.h"

#include "world/GameTables.h"
#include "world/iArmy.h"

bool iAIPlayer::AddStack(iArmy& army, const iArmyStack& stack)
{
    if (army.AddCreatures(stack.type, stack.count)) {
        return true;
    }
    if (army.MergeSameTypes()) {
        return army.AddCreatures(stack.type, stack.count);
    }
    const int32_t weakest = army.WeakestStack();
    if (weakest < 0) {
        return false;
    }
    const iArmyStack& old = army[weakest];
    if (int64_t{old.count} * gCreatureDesc[old.type].value >= int64_t{stack.count} * gCreatureDesc[stack.type].value) {
        return false;
    }
    army.SetStack(weakest, stack.type, stack.count);
    return true;
}
