// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the damage formula, strikes with luck and abilities, losses, destroying half, raising and healing,
// and the fortification's fixed damage.
#include "CombatFixture.h"

#include "combat/BattleDamage.h"
#include "combat/iTurnEntry.h"
#include "shell/RandomUpTo.h"

namespace {

using namespace combattest;

using BattleDamage = CombatTest;

// Gives the group exactly this attack and defence through its stats.
void SetAttackDefence(iBattleGroup& group, int32_t attack, int32_t defence)
{
    // A group's stats are added to the values of its creature, so the difference is stored: for a
    // creature with attack 7, asking for 5 stores -2. Assigning also replaces whatever the stat
    // held before.
    group.Stats()[STAT_ATTACK] = attack - group.Creature().attack;
    group.Stats()[STAT_DEFENCE] = defence - group.Creature().defence;
}

TEST_F(BattleDamage, FormulaFollowsTheAttackDefenceFactorAndEveryModifier)
{
    // Each row gives the input of one CalcDamage call and its result. In the first, 30 against 1
    // is 29 points ahead, capped at 20, for +200%: 5 x 10 x 3 = 150. In the second the penalty
    // stops at a factor just under 0.2, so 2 x 10 gives slightly less than 4 and is cut to 3.
    struct Case
    {
        const char* what;
        int32_t type;
        int32_t count;
        int32_t attack, defence;
        // This is the damage of one creature, given directly instead of drawn, so the results
        // don't depend on the random state.
        int32_t base;
        bool ranged;
        int32_t divisor;
        // Only the cells beyond the first count for a charge, 5% each and ten at most: distance 5
        // gives 4 cells and +20%, distance 30 gives +50%.
        int32_t distance;
        std::initializer_list<std::pair<int32_t, int32_t>> attackerStats;
        std::initializer_list<std::pair<int32_t, int32_t>> targetStats;
        int32_t damage;
    } const cases[] = {
        {"advantage capped at 20", PEASANT, 10, 30, 1, 5, false, 1, 1, {}, {}, 150},
        {"single precision: 0.199999988 x 10 x 2", PEASANT, 10, 1, 30, 2, false, 1, 1, {}, {}, 3},
        {"never below 1", PEASANT, 1, 1, 30, 1, false, 1, 1, {}, {}, 1},
        {"even", PEASANT, 10, 5, 5, 3, false, 1, 1, {}, {}, 30},
        {"+10% per point", PEASANT, 10, 7, 5, 10, false, 1, 1, {}, {}, 120},
        {"-5% per point", PEASANT, 10, 5, 7, 10, false, 1, 1, {}, {}, 90},
        {"melee attack bonus", PEASANT, 10, 5, 5, 10, false, 1, 1, {{STAT_MELEE_ATTACK, 2}}, {}, 120},
        {"ranged attack bonus not in melee", PEASANT, 10, 5, 5, 10, false, 1, 1, {{STAT_RANGED_ATTACK, 2}}, {}, 100},
        {"archer in melee: half", ARCHER, 10, 5, 5, 10, false, 1, 1, {}, {}, 50},
        {"archer shooting: full", ARCHER, 10, 5, 5, 10, true, 1, 1, {}, {}, 100},
        {"shot at divisor 2", ARCHER, 10, 5, 5, 10, true, 2, 1, {}, {}, 50},
        {"shot at divisor 4, at least 1", ARCHER, 1, 5, 5, 1, true, 4, 1, {}, {}, 1},
        {"no melee penalty", MAGE, 10, 5, 5, 10, false, 1, 1, {}, {}, 100},
        {"offense", PEASANT, 10, 5, 5, 10, false, 1, 1, {{STAT_OFFENSE, 25}}, {}, 125},
        {"archery only for shots", ARCHER, 10, 5, 5, 10, true, 1, 1, {{STAT_ARCHERY, 10}, {STAT_OFFENSE, 50}}, {}, 110},
        {"charge over 4 cells", CAVALRY, 10, 5, 5, 10, false, 1, 5, {}, {}, 120},
        {"charge capped at 10 cells", CAVALRY, 10, 5, 5, 10, false, 1, 30, {}, {}, 150},
        {"no charge from next to the target", CAVALRY, 10, 5, 5, 10, false, 1, 1, {}, {}, 100},
        {"armorer", PEASANT, 10, 5, 5, 10, false, 1, 1, {}, {{STAT_ARMORER, 30}}, 70},
        {"melee reduction", PEASANT, 10, 5, 5, 10, false, 1, 1, {}, {{STAT_MELEE_DEFENCE, 50}}, 50},
        {"ranged reduction only for shots", PEASANT, 10, 5, 5, 10, false, 1, 1, {}, {{STAT_RANGED_DEFENCE, 50}}, 100},
        {"both reductions in turn",
         ARCHER,
         10,
         5,
         5,
         10,
         true,
         1,
         1,
         {},
         {{STAT_ARMORER, 50}, {STAT_RANGED_DEFENCE, 50}},
         25},
        {"100% leaves 1", PEASANT, 10, 5, 5, 10, false, 1, 1, {}, {{STAT_ARMORER, 100}}, 1},
    };
    for (const Case& c : cases) {
        // New groups are made for every row, so the stats set for one case can't leak into the
        // next.
        iBattleGroup& a = MakeGroup(attacker, c.type, c.count);
        iBattleGroup& t = MakeGroup(defender, PEASANT, 100);
        SetAttackDefence(a, c.attack, 1);
        SetAttackDefence(t, 1, c.defence);
        for (auto [stat, value] : c.attackerStats)
            a.Stats()[stat] = value;
        for (auto [stat, value] : c.targetStats)
            t.Stats()[stat] = value;
        // Reductions multiply one after the other instead of adding up: with two of 50%, 100
        // becomes 50 and then 25, not 0.
        EXPECT_EQ(CalcDamage(a, t, c.base, c.ranged, c.divisor, c.distance), c.damage) << c.what;
    }
}

TEST_F(BattleDamage, StrikeDrawsItsBaseAndAppliesLuck)
{
    iBattleGroup& ogres = MakeGroup(attacker, 9, 10, {3, 3}); // damage 5-7
    SetAttackDefence(ogres, 5, 5);
    for (int32_t luck : {RK_NONE, RK_GOOD, RK_BAD}) {
        // A thousand creatures of 60 hit points can't be wiped out by one strike, so the damage is
        // never cut short by the target's size.
        iBattleGroup& target = MakeGroup(defender, 9, 1000, {4, 3});
        SetAttackDefence(target, 5, 5);
        // The test foretells the strike by making the same draw on a copy of the random state. The
        // comparison after the strike then shows that it drew exactly once.
        uint32_t copy = world.Random();
        const int32_t base = 5 + RandomUpTo(copy, 3);
        // With ten ogres and a draw of 6, an ordinary strike does 60, good luck doubles it to 120
        // and bad luck halves it to 30.
        const int32_t expected = luck == RK_GOOD ? base * 20 : luck == RK_BAD ? base * 5 : base * 10;
        const int32_t dealt = attacker.DamageDealt();
        ogres.Strike(target, false, 1, luck, 1);
        EXPECT_EQ(world.Random(), copy);
        EXPECT_EQ(attacker.DamageDealt() - dealt, expected);
        EXPECT_EQ(target.TotalHitPoints(), 1000 * 60 - expected);
        // The whole log is searched because lines about the losses can follow the one about the
        // damage.
        EXPECT_NE(std::find(controller.log.begin(), controller.log.end(),
                            "#S0#FAAA" + iString(u"The %s do %d damage.", ogres.PluralName(), expected).ToUtf8()),
                  controller.log.end());
    }
    // Blessed groups always deal their maximum and draw nothing.
    ogres.SetDamageRoll(1);
    EXPECT_EQ(ogres.MinDamage(), 7);
    EXPECT_EQ(ogres.MaxDamage(), 7);
    iBattleGroup& target = MakeGroup(defender, 9, 1000, {4, 3});
    SetAttackDefence(target, 5, 5);
    const uint32_t before = world.Random();
    ogres.Strike(target, false, 1, RK_NONE, 1);
    EXPECT_EQ(world.Random(), before);
    // A roll of -1 is the opposite of a blessing: the maximum falls to the minimum of 5.
    ogres.SetDamageRoll(-1);
    EXPECT_EQ(ogres.MaxDamage(), 5);
}

TEST_F(BattleDamage, LossesComeOffTheTopAndAWipedStackReportsItsTotal)
{
    iBattleGroup& group = MakeGroup(defender, 2, 5, {6, 6}); // 25 hit points each
    int32_t damage = 30;
    // Of the 30 points, 25 kill the top creature and 5 wound the next, which keeps 20. The return
    // value is the number killed.
    EXPECT_EQ(group.TakeDamage(damage), 1);
    EXPECT_EQ(group.Count(), 4);
    EXPECT_EQ(group.TopHitPoints(), 20);
    EXPECT_EQ(damage, 30);
    EXPECT_EQ(controller.cellTexts.back(), "30 (-1)");
    EXPECT_EQ(controller.cells.back(), (iPoint{6, 6}));
    EXPECT_EQ(controller.log.back(), "#FAAA#S0--- " + iString(u"%d %s perish.", 1, group.PluralName()).ToUtf8());
    damage = 20 - 1;
    EXPECT_EQ(group.TakeDamage(damage), 0);
    EXPECT_EQ(group.TopHitPoints(), 1);
    EXPECT_EQ(controller.cellTexts.back(), "19");
    damage = 100000;
    EXPECT_EQ(group.TakeDamage(damage), 4);
    // The variable comes back with what the stack could really lose: 1 point left on the top
    // creature and 25 on each of the three others, 76 in all.
    EXPECT_EQ(damage, 1 + 3 * 25);
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.State(), GS_DEAD);
    EXPECT_EQ(group.Losses(), 5);
    // The floating text shows the damage asked for, shortened to thousands, and not the 76 points
    // written back.
    EXPECT_EQ(controller.cellTexts.back(), "100K (-4)");
}

TEST_F(BattleDamage, DestroyHalfRoundsUpAndKillsALoneCreature)
{
    iBattleGroup& five = MakeGroup(defender, 2, 5);
    int32_t removed = 0;
    // Half of five is rounded up to three, which at 25 hit points each makes the 75 removed.
    EXPECT_EQ(five.KillHalf(removed), 3);
    EXPECT_EQ(five.Count(), 2);
    EXPECT_EQ(removed, 75);
    iBattleGroup& one = MakeGroup(defender, 2, 1);
    int32_t hit = 7;
    one.TakeDamage(hit);
    EXPECT_EQ(one.KillHalf(removed), 1);
    // The creature was already wounded by 7, so only its remaining 18 points count as removed.
    EXPECT_EQ(removed, 18);
    EXPECT_EQ(one.State(), GS_DEAD);
    EXPECT_EQ(controller.cellTexts.back(), "HALF");

    // A genie's strike destroys half when its draw of 10 comes up 0; that damage counts for its side.
    iBattleGroup& genies = MakeGroup(attacker, GENIE, 1);
    int32_t halves = 0;
    // Every round uses a new target and foretells two draws, first the base damage and then the
    // one of 10. Swapping them in Strike would break the forecast.
    for (int32_t i = 0; i < 200; ++i) {
        iBattleGroup& target = MakeGroup(defender, PEASANT, 40);
        uint32_t copy = world.Random();
        RandomUpTo(copy, 11); // base damage 20-30
        const bool half = RandomUpTo(copy, 10) == 0;
        const int32_t dealt = attacker.DamageDealt();
        genies.Strike(target, false, 1, RK_NONE, 1);
        EXPECT_EQ(world.Random(), copy);
        if (half) {
            ++halves;
            EXPECT_EQ(target.Count(), 20);
            // Twenty peasants of 2 hit points make 40. The base draw of 20 to 30 is made but
            // doesn't enter this sum.
            EXPECT_EQ(attacker.DamageDealt() - dealt, 40);
        }
    }
    // Without this check the test would pass even if the halving never came up in 200 strikes.
    EXPECT_GT(halves, 0);
}

TEST_F(BattleDamage, RaisingNeverPassesTheStartingCount)
{
    iBattleGroup& group = MakeGroup(defender, 2, 10); // 25 hit points
    int32_t damage = 60;
    group.TakeDamage(damage); // two die and the top has 15
    EXPECT_EQ(group.Count(), 8);
    // The 35 points first fill the top creature from 15 to 25, and the remaining 25 bring one
    // back. The return value counts creatures, not hit points.
    EXPECT_EQ(group.Resurrect(35), 1);
    EXPECT_EQ(group.Count(), 9);
    EXPECT_EQ(group.TopHitPoints(), 25);
    // Only one loss is left to undo, so the rest of the 1000 points is lost.
    EXPECT_EQ(group.Resurrect(1000), 1);
    EXPECT_EQ(group.Count(), 10);
    EXPECT_EQ(group.Losses(), 0);
    EXPECT_EQ(group.Resurrect(1000), 0);
    EXPECT_EQ(group.Count(), 10);

    // A dead stack of 4-hit-point creatures raised by 40 has 10 with a full top creature.
    iBattleGroup& dead = MakeGroup(defender, SKELETON, 12);
    damage = 1000;
    dead.TakeDamage(damage);
    EXPECT_EQ(dead.Resurrect(40), 10);
    EXPECT_EQ(dead.Count(), 10);
    EXPECT_EQ(dead.TopHitPoints(), 4);
    EXPECT_EQ(dead.State(), GS_IDLE);
    EXPECT_EQ(dead.Losses(), 2);
    // A negative amount raises nobody and takes nothing away.
    EXPECT_EQ(dead.Resurrect(-5), 0);

    // Healing only fills up the top creature. Unlike Resurrect, it leaves the two losses as they
    // are.
    dead.Heal(100);
    EXPECT_EQ(dead.TopHitPoints(), 4);
    EXPECT_EQ(dead.Count(), 10);
}

TEST_F(BattleDamage, GhostsGrowFromTheLivingAndVampiresDrainThem)
{
    iBattleGroup& ghosts = MakeGroup(attacker, GHOST, 10);
    SetAttackDefence(ghosts, 5, 5);
    ghosts.SetDamageRoll(1);                                    // 6 damage each: 60 a strike
    iBattleGroup& peasants = MakeGroup(defender, PEASANT, 100); // 2 hit points: 30 die
    SetAttackDefence(peasants, 5, 5);
    ghosts.Strike(peasants, false, 1, RK_NONE, 1);
    EXPECT_EQ(peasants.Count(), 70);
    // Each of the 30 peasants killed adds a ghost to the 10. The initial count grows as well,
    // otherwise the cap on raising would lie below the current count.
    EXPECT_EQ(ghosts.Count(), 40);
    EXPECT_EQ(ghosts.InitialCount(), 40);
    EXPECT_EQ(ghosts.Resurrect(1000), 0); // raising never shrinks the grown stack

    iBattleGroup& skeletons = MakeGroup(defender, SKELETON, 100);
    SetAttackDefence(skeletons, 5, 5);
    ghosts.Strike(skeletons, false, 1, RK_NONE, 1);
    // Skeletons aren't among the living, so killing them adds no ghosts.
    EXPECT_EQ(ghosts.Count(), 40);

    iBattleGroup& vampires = MakeGroup(attacker, VAMPIRE, 10); // 40 hit points
    int32_t hurt = 100;
    vampires.TakeDamage(hurt); // two die, the top has 20
    vampires.SetDamageRoll(1);
    SetAttackDefence(vampires, 5, 5);
    iBattleGroup& more = MakeGroup(defender, PEASANT, 100);
    SetAttackDefence(more, 5, 5);
    vampires.Strike(more, false, 1, RK_NONE, 1); // 8 x 7 = 56 damage
    // The 56 points of damage flow back as life: 300 + 56 = 356 hit points, which is eight full
    // vampires of 40 and a ninth with 36. One of the two dead has thus returned.
    EXPECT_EQ(vampires.Count(), 9);
    EXPECT_EQ(vampires.TopHitPoints(), 36);
}

TEST_F(BattleDamage, TurretsAndTheMoatDealFiftyForNoSide)
{
    iBattleGroup& group = MakeGroup(attacker, 2, 4, {5, 5});
    const iTurretEntry turret(defender, 6);
    const iMoatEntry moat(defender);
    DealTurretDamage(turret, group);
    DealMoatDamage(moat, group);
    EXPECT_EQ(group.State(), GS_DEAD); // four of 25 hit points
    // The entries name the defender, yet its damage total must stay untouched.
    EXPECT_EQ(defender.DamageDealt(), 0);
    EXPECT_NE(std::find(controller.log.begin(), controller.log.end(), "#S0#FAAAThe turret does 50 damage."),
              controller.log.end());
    EXPECT_NE(std::find(controller.log.begin(), controller.log.end(), "#S0#FAAAThe moat does 50 damage."),
              controller.log.end());
}

TEST_F(BattleDamage, HugeStacksSaturateInsteadOfWrapping)
{
    iBattleGroup& horde = MakeGroup(attacker, 17, INT32_MAX); // titans: 300 hit points, damage 20-30
    EXPECT_EQ(horde.TotalHitPoints(), int64_t{INT32_MAX} * 300);
    iBattleGroup& target = MakeGroup(defender, 17, INT32_MAX);
    SetAttackDefence(horde, 30, 1);
    SetAttackDefence(target, 1, 1);
    // The bonus of 1000% comes on top of the attack advantage, pushing the product far beyond 32
    // bits, so the result must stop at INT32_MAX.
    horde.Stats()[STAT_OFFENSE] = 1000;
    EXPECT_EQ(CalcDamage(horde, target, 30, false, 1, 1), INT32_MAX);
    horde.Strike(target, false, 1, RK_GOOD, 1);
    // Even the largest possible damage takes only about 7.2 million of the 2.1 billion titans,
    // since each has 300 hit points.
    EXPECT_GT(target.Count(), 0);
    EXPECT_EQ(attacker.DamageDealt(), INT32_MAX);
    horde.Strike(target, false, 1, RK_GOOD, 1);
    // The side's running total is capped too: a second strike of the same size must not wrap it to
    // a negative number.
    EXPECT_EQ(attacker.DamageDealt(), INT32_MAX);
    EXPECT_LE(target.Count(), INT32_MAX);
    EXPECT_GE(target.TopHitPoints(), 1);
    // Negative damage must neither kill nor heal, so the total is compared before and after.
    int32_t negative = -500;
    const int64_t total = target.TotalHitPoints();
    EXPECT_EQ(target.TakeDamage(negative), 0);
    EXPECT_EQ(target.TotalHitPoints(), total);
    const int32_t lost = target.Losses();
    EXPECT_GT(lost, 0);
    // Two strikes cost twice INT32_MAX hit points and one call restores at most INT32_MAX, so this
    // call undoes only about half of the losses.
    const int32_t raised = target.Resurrect(INT32_MAX);
    EXPECT_EQ(raised, lost - target.Losses());
    EXPECT_EQ(int64_t{target.Count()} + target.Losses(), INT32_MAX);
    // The first pass restores what is left, and the second finds nothing more to raise and tests
    // the cap.
    for (int32_t i = 0; i < 2; ++i)
        target.Resurrect(INT32_MAX);
    EXPECT_EQ(target.Count(), INT32_MAX); // every loss undone, never past the starting count
    EXPECT_EQ(target.Losses(), 0);
}

TEST_F(BattleDamage, LinesCarryTheColourOfTheSidesOwnerAndTrollsRegenerate)
{
    // The owner chooses the colour of the lines: F99F here, where the groups of a side without
    // this setting are logged with FAAA.
    attacker.owner = 2;
    iBattleGroup& trolls = MakeGroup(attacker, TROLL, 3, {4, 4});
    int32_t damage = 30;
    trolls.TakeDamage(damage);
    EXPECT_EQ(trolls.TopHitPoints(), 10);
    // A wound that kills nobody writes no line to the log.
    EXPECT_TRUE(controller.log.empty());
    trolls.LogGoodLuck();
    EXPECT_EQ(controller.log.back(), "#S0#F99F" + iString(u"Good luck shines on the %s", trolls.PluralName()).ToUtf8());
    EXPECT_EQ(controller.cellTexts.back(), "#I0061");
    trolls.NewRound();
    // The new round fills the top troll from 10 back to 40, while the count stays at 3.
    EXPECT_EQ(trolls.TopHitPoints(), 40);
    EXPECT_EQ(trolls.Count(), 3);
    damage = 50;
    trolls.TakeDamage(damage);
    // With the top troll healed, 50 points kill exactly one: 40 for the first and 10 off the next.
    EXPECT_EQ(controller.log.back(), "#F99F#S0--- " + iString(u"%d %s perish.", 1, trolls.PluralName()).ToUtf8());
}

} // namespace
