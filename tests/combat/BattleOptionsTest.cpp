// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the acting group's options: melee and approach targets with their sectors, the moat as a stand
// cell, shot targets and the divisor of a shot by range, walls and the crown.
#include "CombatFixture.h"

#include "combat/iCastleFort.h"
#include "world/iArtifactTemplate.h"

namespace {

using namespace combattest;

class BattleOptions : public CombatTest
{
protected:
    // The attacker's groups, then the defender's, on their cells; the first attacker group acts.
    void Stand(Stands attackers, Stands defenders)
    {
        SetUpStanding(attackers, defenders, 5, 1);
        Begin();
        ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    }
    // The mask of the target record for the cell in the list, 0 when there is none.
    static uint16_t MaskAt(const iDynArray<iMeleeTarget>& targets, const iPoint& cell)
    {
        for (const iMeleeTarget& target : targets)
            if (target.cell == cell)
                return target.mask;
        return 0;
    }
};

TEST_F(BattleOptions, AShooterNextToAnEnemyFightsInMeleeOnly)
{
    Stand({{{ARCHER, 10}, {3, 5}}}, {{{PEASANT, 10}, {4, 5}}, {{PEASANT, 10}, {10, 2}}});
    const iBattleGroup& archers = Attacker(0);
    EXPECT_TRUE(archers.ShotTargets().IsEmpty());
    EXPECT_NE(MaskAt(archers.MeleeTargets(), {4, 5}) & (1u << 10), 0); // from where it stands
    // Away from it, both enemies can be shot.
    Put(Defender(0), {8, 8}, BF_LEFT);
    Battle().PrepareActions();
    ASSERT_EQ(archers.ShotTargets().GetSize(), 2u);
    EXPECT_EQ(archers.ShotTargets()[0].cell, (iPoint{8, 8}));
    EXPECT_EQ(archers.ShotTargets()[1].cell, (iPoint{10, 2}));
}

TEST_F(BattleOptions, AnEnemyBeyondThisTurnIsAnApproachTargetWithTheSectorsOfLater)
{
    // Peasants walk 5 cells here; the enemy stands 9 away.
    Stand({{{PEASANT, 10}, {0, 5}}}, {{{PEASANT, 10}, {9, 5}}});
    const iBattleGroup& walkers = Attacker(0);
    EXPECT_TRUE(walkers.MeleeTargets().IsEmpty());
    ASSERT_EQ(walkers.ApproachTargets().GetSize(), 1u);
    EXPECT_EQ(walkers.ApproachTargets()[0].cell, (iPoint{9, 5}));
    EXPECT_EQ(walkers.ApproachTargets()[0].mask, 0x555); // the six even sectors around it
    // Within reach they become melee targets, by the sectors reachable now.
    Put(Defender(0), {3, 5}, BF_LEFT);
    Battle().PrepareActions();
    EXPECT_TRUE(walkers.ApproachTargets().IsEmpty());
    EXPECT_NE(MaskAt(walkers.MeleeTargets(), {3, 5}) & (1u << 10), 0);
}

TEST_F(BattleOptions, PairsAgainstAPairHaveARecordPerCellWithTheCornerSectors)
{
    // Wolves (a walking pair) against cavalry standing on (6, 4)-(7, 4).
    Stand({{{WOLF, 10}, {3, 4}}}, {{{CAVALRY, 10}, {6, 4}}});
    const iBattleGroup& wolves = Attacker(0);
    ASSERT_EQ(Defender(0).TailCell(), (iPoint{7, 4}));
    ASSERT_EQ(wolves.MeleeTargets().GetSize(), 2u);
    EXPECT_EQ(wolves.MeleeTargets()[0].cell, (iPoint{6, 4})); // the left cell first
    EXPECT_EQ(wolves.MeleeTargets()[1].cell, (iPoint{7, 4}));
    const uint16_t left = wolves.MeleeTargets()[0].mask;
    const uint16_t right = wolves.MeleeTargets()[1].mask;
    // Above and below between the enemy's cells: 3 and 5 on the left cell's record, 11 and 9 on the right's.
    EXPECT_EQ(left & 0x28, 0x28);
    EXPECT_EQ(right & 0xA00, 0xA00);
    EXPECT_EQ(left & 0xA00, 0);
    EXPECT_EQ(right & 0x28, 0);
    // Over and under a cell (1, 7), and the left side of the left cell (10).
    EXPECT_EQ(left & 0x482, 0x482);
    // Nothing from inside the enemy: the right cell is no stand cell for the left one.
    EXPECT_EQ(left & (1u << 4), 0);
    EXPECT_EQ(right & (1u << 10), 0);
}

TEST_F(BattleOptions, DivisorsFollowTheRangeAndTheCrown)
{
    Stand({{{ARCHER, 10}, {0, 5}}}, {{{PEASANT, 10}, {7, 5}}, {{PEASANT, 10}, {8, 5}}, {{PEASANT, 10}, {12, 0}}});
    const iBattleGroup& archers = Attacker(0);
    ASSERT_EQ(archers.ShotTargets().GetSize(), 3u);
    EXPECT_EQ(archers.ShotTargets()[0].divisor, 1); // 7 cells
    EXPECT_EQ(archers.ShotTargets()[1].divisor, 2); // 8 cells
    EXPECT_EQ(archers.ShotTargets()[2].divisor, 2);
    // A hero of the class whose crown makes sharpshooters: never a penalty.
    iHero& hero = MakeHero(6);
    hero.Artifacts().Equip(Data().GetArtifacts(), cCrownArtifact, 0);
    ASSERT_TRUE(hero.HasCrownPower(0));
    attacker.hero = &hero;
    EXPECT_EQ(Battle().ShotDivisor(archers, {12, 0}), 1);
    EXPECT_EQ(Battle().ShotDivisor(archers, {8, 5}), 1);
}

TEST_F(BattleOptions, WallsHalveTheAttackersShotsButNotTheCastlesAndNotThroughABreach)
{
    attacker.army = ArmyOf({{ARCHER, 10}});
    defender.army = ArmyOf({{ARCHER, 10}});
    Besiege({});
    SetUpBattle();
    Put(Attacker(0), {3, 3}, BF_RIGHT);
    Put(Defender(0), {10, 3}, BF_LEFT);
    iBattle& battle = Battle();
    const iBattleGroup& outside = Attacker(0);
    const iBattleGroup& inside = Defender(0);
    // The line from (3, 3) to (10, 3) passes the wall at (8, 3): 7 cells away.
    EXPECT_EQ(battle.ShotDivisor(outside, {10, 3}), 2);
    EXPECT_EQ(battle.ShotDivisor(outside, {11, 3}), 4); // 8 cells
    EXPECT_EQ(battle.ShotDivisor(inside, {3, 3}), 1);   // out of the castle
    EXPECT_EQ(battle.ShotDivisor(outside, {4, 8}), 1);  // nothing in between
    battle.Fort()->Piece(3)->TakeDamage(1000);
    EXPECT_EQ(battle.ShotDivisor(outside, {10, 3}), 1); // through the breach
}

TEST_F(BattleOptions, AStandCellInTheMoatServesOnlyAGroupAlreadyInIt)
{
    attacker.army = ArmyOf({{PIKEMAN, 10}});
    defender.army = ArmyOf({{PIKEMAN, 10}});
    Besiege({52});
    SetUpBattle();
    // The enemy outside the walls at (6, 3): its right (7, 3) and lower right (6, 4) neighbours are moat.
    Put(Attacker(0), {3, 3}, BF_RIGHT);
    Put(Defender(0), {6, 3}, BF_LEFT);
    SetSpeed(Attacker(0), 5);
    SetSpeed(Defender(0), 1);
    Begin();
    LetTheCatapultFire();
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    const uint16_t from = MaskAt(Attacker(0).MeleeTargets(), {6, 3});
    EXPECT_NE(from & (1u << 10), 0);
    EXPECT_EQ(from & ((1u << 4) | (1u << 6)), 0);
    // Standing in it, the group strikes from there.
    Put(Attacker(0), {7, 3}, BF_LEFT);
    Battle().PrepareActions();
    EXPECT_NE(MaskAt(Attacker(0).MeleeTargets(), {6, 3}) & (1u << 4), 0);
}

} // namespace
