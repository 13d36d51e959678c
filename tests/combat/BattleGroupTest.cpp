// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the battle group: derived values and their clamps, the round reset, timed effects, the moat,
// turning, defending and writing back.
#include "CombatFixture.h"

#include "shell/RandomUpTo.h"

namespace {

using namespace combattest;

// An effect that records its undoing.
class CountingEffect final : public iGroupEffect
{
public:
    CountingEffect(int32_t spell, int32_t polarity) : m_spell(spell), m_polarity(polarity) {}
    int32_t SpellId() const override { return m_spell; }
    int32_t Polarity() const override { return m_polarity; }
    // Takes the parameter back off the attack, so a test sees both that Undo ran and which
    // parameter came with it. The counter is mutable because Undo is const.
    void Undo(iBattleGroup& group, int32_t parameter) const override
    {
        group.Stats()[STAT_ATTACK] -= parameter;
        ++undone;
    }
    mutable int32_t undone = 0;

private:
    int32_t m_spell;
    int32_t m_polarity;
};

using BattleGroup = CombatTest;

TEST_F(BattleGroup, DerivedValuesAreClampedAndUndeadHaveNoMorale)
{
    // The modifiers are set before the groups are made and push each value past its limit: morale
    // 5 stops at 3, luck -7 at -3, and the others at 1.
    attacker.Modifiers()[STAT_ATTACK] = -5;
    attacker.Modifiers()[STAT_DEFENCE] = -50;
    attacker.Modifiers()[STAT_SPEED] = -9;
    attacker.Modifiers()[STAT_MORALE] = 5;
    attacker.Modifiers()[STAT_LUCK] = -7;
    attacker.Modifiers()[STAT_HIT_POINTS] = -10;
    iBattleGroup& peasants = MakeGroup(attacker, PEASANT, 10);
    EXPECT_EQ(peasants.Attack(), 1);
    EXPECT_EQ(peasants.Defence(), 1);
    EXPECT_EQ(peasants.Speed(), 1);
    EXPECT_EQ(peasants.Morale(), 3);
    EXPECT_EQ(peasants.Luck(), -3);
    EXPECT_EQ(peasants.HitPointsPerCreature(), 1); // never 0, so losses always end
    EXPECT_EQ(MakeGroup(attacker, SKELETON, 3).Morale(), 0);
    EXPECT_EQ(peasants.Stats()[STAT_MAGIC_RESIST], 0);
    EXPECT_EQ(MakeGroup(attacker, DWARF, 3).Stats()[STAT_MAGIC_RESIST], 40);
    EXPECT_EQ(MakeGroup(attacker, ARCHER, 3).Shots(), gCreatureDesc[ARCHER].shots);
}

TEST_F(BattleGroup, StartsWithItsSidesFacingAndAMoraleRollFromTheWorld)
{
    attacker.Modifiers()[STAT_MORALE] = 2;
    int32_t good = 0;
    for (int32_t i = 0; i < 300; ++i) {
        // This is the state of the generator. Drawing from a copy foretells the roll that
        // MakeGroup is about to make, so the copy must be taken before the group exists.
        uint32_t copy = world.Random();
        const int32_t r = RandomUpTo(copy, 100);
        iBattleGroup& group = MakeGroup(attacker, PEASANT, 1);
        // Each point of morale is worth 5 in 100, so 2 gives a good roll for r below 10.
        EXPECT_EQ(group.MoraleRoll(), r < 10 ? RK_GOOD : RK_NONE) << r;
        EXPECT_EQ(world.Random(), copy); // exactly one draw
        good += group.MoraleRoll() == RK_GOOD;
    }
    EXPECT_GT(good, 0);
    defender.Modifiers()[STAT_MORALE] = -1;
    for (int32_t i = 0; i < 300; ++i) {
        uint32_t copy = world.Random();
        const int32_t r = RandomUpTo(copy, 100);
        iBattleGroup& group = MakeGroup(defender, PEASANT, 1);
        EXPECT_EQ(group.MoraleRoll(), r < 5 ? RK_BAD : RK_NONE) << r;
        EXPECT_EQ(group.Facing(), BF_LEFT);
    }
    // Luck rolls alike, one draw per strike.
    attacker.Modifiers()[STAT_LUCK] = 1;
    const iBattleGroup& lucky = MakeGroup(attacker, PEASANT, 1);
    for (int32_t i = 0; i < 300; ++i) {
        uint32_t copy = world.Random();
        const int32_t r = RandomUpTo(copy, 100);
        EXPECT_EQ(lucky.RollLuck(), r < 5 ? RK_GOOD : RK_NONE);
    }
}

TEST_F(BattleGroup, TimedEffectsEndAtTheirRoundAndZeroRoundsStillEnd)
{
    iBattleGroup& group = MakeGroup(attacker, PEASANT, 5);
    // The group refers to these objects instead of copying them, as the counts read below show, so
    // they must live as long as they are attached.
    const CountingEffect bless(10, 1);
    const CountingEffect curse(11, 2);
    const CountingEffect forever(12, 0);
    // Here -1 means that no effect has a sign, 0 that good and bad ones are mixed, and 1 that only
    // good ones are left; polarity 0 isn't counted.
    EXPECT_EQ(group.EffectsSign(), -1);
    group.AddEffect(bless, 2, 3);
    // With 0 rounds it ends at the first NewRound; bless with 2 ends at the second, and -1 doesn't
    // run down.
    group.AddEffect(curse, 0, 1);
    group.AddEffect(forever, -1, 0);
    EXPECT_EQ(group.EffectsSign(), 0);
    group.Stats()[STAT_ATTACK] = 4;

    group.NewRound();
    EXPECT_EQ(curse.undone, 1);
    EXPECT_EQ(bless.undone, 0);
    EXPECT_EQ(group.EffectsSign(), 1);
    group.NewRound();
    EXPECT_EQ(bless.undone, 1);
    EXPECT_EQ(group.Stats()[STAT_ATTACK], 4 - 1 - 3);
    for (int32_t i = 0; i < 5; ++i)
        group.NewRound();
    ASSERT_EQ(group.Effects().GetSize(), 1u);
    EXPECT_EQ(group.Effects()[0].rounds, -1);
    EXPECT_EQ(group.EffectsSign(), -1);

    group.AddEffect(curse, 5, 0);
    group.AddEffect(curse, 5, 0);
    // Both copies go at once, which with the earlier ending makes 3. Spell 12 stays, at index 0.
    group.RemoveSpellEffects(11);
    EXPECT_EQ(curse.undone, 3);
    group.RemoveEffectAt(0);
    EXPECT_EQ(forever.undone, 1);
    EXPECT_TRUE(group.Effects().IsEmpty());
}

TEST_F(BattleGroup, TurningPairsSwapHeadAndTail)
{
    iBattleGroup& cavalry = MakeGroup(attacker, CAVALRY, 2, {5, 3});
    EXPECT_TRUE(cavalry.Occupies({5, 3}));
    EXPECT_TRUE(cavalry.Occupies({4, 3}));
    EXPECT_FALSE(cavalry.Occupies({6, 3}));
    // The pair keeps its two cells, {5, 3} and {4, 3}, and only swaps which is the head. A
    // one-cell group just changes its facing.
    cavalry.Rotate();
    EXPECT_EQ(cavalry.Pos(), (iPoint{4, 3}));
    EXPECT_EQ(cavalry.Facing(), BF_LEFT);
    EXPECT_EQ(cavalry.TailCell(), (iPoint{5, 3}));
    iBattleGroup& peasants = MakeGroup(attacker, PEASANT, 2, {5, 3});
    peasants.Rotate();
    EXPECT_EQ(peasants.Pos(), (iPoint{5, 3}));
    EXPECT_EQ(peasants.Facing(), BF_LEFT);
}

TEST_F(BattleGroup, TheMoatLowersDefenceOnceAndLeavingRestoresIt)
{
    battleField[CellIndex({6, 4})] = CK_MOAT;
    battleField[CellIndex({6, 6})] = CK_MOAT;
    iBattleGroup& group = MakeGroup(attacker, 2, 4, {5, 4});
    // Read on dry ground: 9 here, 6 in the moat. Going straight from one moat cell to another must
    // not take a further 3 off.
    const int32_t defence = group.Defence();
    group.SetPos({6, 4});
    EXPECT_TRUE(group.InMoat());
    group.SetPos({6, 6});
    EXPECT_EQ(group.Defence(), defence - 3);
    group.SetPos({5, 6});
    EXPECT_FALSE(group.InMoat());
    EXPECT_EQ(group.Defence(), defence);
    // A pair is in the moat when its tail is.
    iBattleGroup& pair = MakeGroup(attacker, CAVALRY, 1, {8, 4});
    pair.UpdatePassability(battleField, nullptr);
    // The head is on dry ground; facing right, the tail lies one cell to the left, at {6, 4},
    // which is moat.
    pair.SetPos({7, 4});
    EXPECT_TRUE(pair.InMoat());
}

TEST_F(BattleGroup, DefendingAddsAQuarterOfDefenceUntilTheNextRound)
{
    iBattleGroup& pikemen = MakeGroup(attacker, 2, 4); // defence 9
    // The gain is 9 / 4 = 2 in whole numbers; for the peasants 1 / 4 is 0.
    pikemen.Defend();
    EXPECT_EQ(pikemen.Defence(), 11);
    pikemen.NewRound();
    EXPECT_EQ(pikemen.Defence(), 9);
    iBattleGroup& peasants = MakeGroup(attacker, PEASANT, 4); // defence 1: nothing gained
    peasants.Defend();
    EXPECT_EQ(peasants.Defence(), 1);
}

TEST_F(BattleGroup, RetaliationsFollowTheExtraStatBlindnessAndUnlimitedCounterstrikes)
{
    iBattleGroup& group = MakeGroup(attacker, PEASANT, 4);
    EXPECT_TRUE(group.CanRetaliate());
    group.AddRetaliation();
    EXPECT_FALSE(group.CanRetaliate());
    group.Stats()[STAT_RETALIATIONS] = 1;
    EXPECT_TRUE(group.CanRetaliate());
    // Clears the used counterstrikes, so that the refusal below comes from blindness alone.
    group.NewRound();
    group.SetBlind(true, 0);
    EXPECT_FALSE(group.CanRetaliate());
    group.SetBlind(true, 2);
    EXPECT_TRUE(group.CanRetaliate());
    iBattleGroup& griffins = MakeGroup(attacker, 20, 2);
    for (int32_t i = 0; i < 5; ++i)
        griffins.AddRetaliation();
    EXPECT_TRUE(griffins.CanRetaliate());
}

TEST_F(BattleGroup, WriteBackKeepsSurvivorsEmptiesLostStacksAndIgnoresSummonedGroups)
{
    iArmy army = ArmyOf({{PEASANT, 10}, {2, 3}});
    // The second argument is the stack that WriteBack will update; -1 for the summoned group names
    // none, so its ghosts don't join the army.
    iBattleGroup survivor(army[0], 0, attacker, controller, 0);
    iBattleGroup lost(army[1], 1, attacker, controller, 0);
    iBattleGroup summoned({GHOST, 5}, -1, attacker, controller, 0);
    int32_t damage = 4;
    survivor.TakeDamage(damage); // two peasants die
    damage = 1000;
    lost.TakeDamage(damage);
    summoned.WriteBack(army);
    survivor.WriteBack(army);
    lost.WriteBack(army);
    EXPECT_EQ(army, ArmyOf({{PEASANT, 8}}));
    // Once written back, the two dead are no longer counted as losses of the group.
    EXPECT_EQ(survivor.Losses(), 0);
}

} // namespace
