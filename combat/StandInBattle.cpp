// SPDX-License-Identifier: GPL-3.0-or-later
// The stronger army wins: the driver's stand-in for a battle.
#include "combat/StandInBattle.h"

#include "world/iBattleInfo.h"

#include <algorithm>

// Reads both strengths once, then fills the result from the armies as they stood before the
// loser's is emptied.
void ResolveBattleByStrength(iBattleInfo& info)
{
    const int64_t attack = info.attacker->ConstArmy().Strength();
    const int64_t defence = info.defender->ConstArmy().Strength();
    const bool attackerWins = attack > defence;
    iBattleMember& winner = attackerWins ? *info.attacker : *info.defender;
    iBattleMember& loser = attackerWins ? *info.defender : *info.attacker;

    iBattleResult result;
    result.winner = attackerWins ? BW_ATTACKER : BW_DEFENDER;
    result.endKind = BEK_BEATEN;
    result.winnerSide = &winner;
    result.loserSide = &loser;
    // Counted here because Clear below empties these stacks; afterwards the casualties would come
    // out as zero.
    for (const iArmyStack& stack : loser.ConstArmy()) {
        if (!stack.IsEmpty()) {
            result.loserCasualties = AddCounts(result.loserCasualties, stack.count);
        }
    }
    // Strengths are 64-bit, so the value is capped to fit: 900 against 400 gives 400, while a
    // beaten 3,000,000,000 gives 2,147,483,647.
    result.experience = static_cast<int32_t>(std::min<int64_t>(attackerWins ? defence : attack, INT32_MAX));
    loser.Army().Clear();
    winner.OnVictory(result);
    loser.OnDefeat(result);
    // Comes last, since the result handed to both sides points at them.
    info.DeleteSides();
}
