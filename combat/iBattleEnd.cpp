// SPDX-License-Identifier: GPL-3.0-or-later
// iBattle: who has won, the outcome record with casualties and experience, the price of surrender, and the
// outcome carried back into the world.
#include "combat/iBattle.h"

#include "combat/iCastleFort.h"
#include "world/iCastle.h"
#include "world/iHero.h"

#include <algorithm>
#include <climits>

namespace {

// Decides who has won and turns the final state of both rosters into casualties, experience and a
// surrender price, then writes the outcome into the world. FillResult completes a record whose
// winner and end kind are already set, and ApplyResult hands that record to both sides. Sums run
// in 64 bits and are clamped once at the end.
constexpr int64_t cExperiencePerHeroLevel = 500;
constexpr int64_t cExperiencePerCastleSize = 1000;

// Negative values become 0 and values above INT32_MAX become INT32_MAX.
int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

} // namespace

int32_t iBattle::GetResult() const
{
    // The defenders are tested first, so the attacker wins when neither side has a living group.
    if (m_defenders.LivingGroups() > 0) {
        return m_attackers.LivingGroups() > 0 ? BST_RUNNING : BST_DEFENDER_WON;
    }
    return BST_ATTACKER_WON;
}

void iBattle::FillResult(iBattleResult& result) const
{
    // Without a winner the record is left as it came. ApplyResult informs the sides only when both
    // are set.
    if (result.winner != BW_ATTACKER && result.winner != BW_DEFENDER) {
        return;
    }
    const bool attackerWon = result.winner == BW_ATTACKER;
    result.winnerSide = attackerWon ? m_sides.attacker : m_sides.defender;
    result.loserSide = attackerWon ? m_sides.defender : m_sides.attacker;
    result.winnerCasualties = (attackerWon ? m_attackers : m_defenders).Losses();
    result.loserCasualties = (attackerWon ? m_defenders : m_attackers).Losses();

    int64_t experience = result.winnerSide->DamageDealt();
    const iBattleMember& loser = *result.loserSide;
    const iHero* beaten = loser.Kind() == BMK_HERO ? loser.Hero() : nullptr;
    if (result.endKind == BEK_BEATEN && beaten) {
        experience += cExperiencePerHeroLevel * beaten->GetLevel();
    }
    if (const iCastleMember* castle = DynamicCast<iCastleMember>(&loser)) {
        experience += cExperiencePerCastleSize * castle->GetCastle().GetSize();
        if (const iHero* visitor = castle->Hero()) {
            experience += cExperiencePerHeroLevel * visitor->GetLevel();
        }
    }
    // Learning raises the whole sum, bonuses included. Damage of 1200 and a beaten hero of level 4
    // give 1200 + 2000 = 3200; learning of 10 percent makes it 3520.
    if (const iHero* winner = result.winnerSide->Kind() == BMK_HERO ? result.winnerSide->Hero() : nullptr) {
        experience += experience * winner->GetStat(STAT_LEARNING) / 100;
    }
    result.experience = ClampToInt32(experience);
}

int32_t iBattle::SurrenderCost(int32_t side) const
{
    const iBattleRoster& roster = side == BSIDE_ATTACKER ? m_attackers : m_defenders;
    const int64_t gold = roster.GoldValue();
    // A discount outside 0 to 100 percent neither raises the price nor pays the side to surrender.
    const int64_t discount = std::clamp(roster.Owner().Stats()[STAT_DIPLOMACY], 0, 100);
    // The discount is rounded down, so the price rounds up: 999 gold at 15 percent takes off 149
    // and costs 850.
    return ClampToInt32(gold - gold * discount / 100);
}

void iBattle::ApplyResult(const iBattleResult& result)
{
    // The survivors are written back before OnVictory and OnDefeat, so both see the armies as the
    // battle left them.
    m_attackers.WriteBack(m_sides.attacker->Army());
    m_defenders.WriteBack(m_sides.defender->Army());
    if (result.winnerSide && result.loserSide) {
        result.winnerSide->OnVictory(result);
        result.loserSide->OnDefeat(result);
    }
    if (m_fort) {
        // The pieces are deleted while the fort that holds them still exists.
        m_fort->DeletePieces();
        DeleteFort();
    }
    m_started = 0;
}
