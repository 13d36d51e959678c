// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the combat AI: the worth of damage, the choice of shot and strike, waiting, defending and
// approaching, the turrets' and the catapult's turns, and when a computer hero flees.
#include "CombatFixture.h"

#include "combat/iBattleAI.h"
#include "combat/iCastleFort.h"
#include "world/iArtifactTemplate.h"
#include "world/iCastleTemplate.h"
#include "world/iPlayer.h"

namespace {

using namespace combattest;

// Battles are staged on the fixture's recording controller, iBattleAI decides for whoever acts,
// and the decision is read from the action queue, the group's state or the log. ChooseAction
// returns true when it has queued actions; the test must then play the queue and call NextTurn
// itself. It returns false when the group waited or defended, and by then the turn has already
// passed on. ChooseRetreat works apart from the queue: true means fight on, false means the hero
// flees and the result is filled in.
class CombatAI : public CombatTest
{
protected:
    // Groups on their cells, the first attacker group to act.
    void Stand(Stands attackers, Stands defenders) { SetUpStanding(attackers, defenders, 5, 1); }
    // The group the first queued strike or shot aims at.
    const iBattleGroup* Aimed()
    {
        // A retaliation is a melee action too, but it is queued behind the blow it answers, so the
        // first melee action is the acting group's own. Null means that neither a strike nor a
        // shot is queued.
        if (const iBattleActStrike* strike = FirstQueued<iBattleActMelee>())
            return strike->Targets()[0];
        if (const iBattleActStrike* shot = FirstQueued<iBattleActShot>())
            return shot->Targets()[0];
        return nullptr;
    }
};

TEST_F(CombatAI, DamageIsWorthMoreAgainstShootersAndFlyersAndLittleAgainstTheDeadOrBlinded)
{
    iBattleGroup& peasants = MakeGroup(attacker, PEASANT, 5);
    iBattleGroup& archers = MakeGroup(attacker, ARCHER, 5);
    iBattleGroup& sprites = MakeGroup(attacker, SPRITE, 5);
    iBattleGroup& blinded = MakeGroup(attacker, PEASANT, 5);
    blinded.SetBlind(true, 2);
    iBattleGroup& dead = MakeGroup(attacker, ARCHER, 1);
    int32_t damage = 100;
    dead.TakeDamage(damage);
    iBattleGroup& spent = MakeGroup(attacker, ARCHER, 5);
    // Archers without shots must be worth no more than peasants: it is the ability to shoot now
    // that counts, not the type.
    while (spent.Shots() > 0)
        spent.SpendShot();
    struct Case
    {
        const iBattleGroup* group;
        int32_t value;
        // Factors combine and fractions go down. Dead archers: 100 becomes 150, a quarter of that
        // is 37.5, giving 37. Archers at -5: -7.5 gives -8. Negative values are scaled by the same
        // factors as positive ones.
        int32_t worth;
    } const cases[] = {
        {&peasants, 100, 100},   {&archers, 100, 150},  {&spent, 100, 100},
        {&sprites, 100, 125},    {&blinded, 100, 25},   {&dead, 100, 37},
        {&peasants, -100, -100}, {&blinded, -100, -25}, {&archers, -5, -8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreatValue(*c.group, c.value), c.worth) << c.group->Type() << " " << c.value;
}

TEST_F(CombatAI, AShooterPrefersAFullStrengthShotAtANonShooter)
{
    // Enemy archers far away (divisor 2, they shoot back: 3) and peasants near (divisor 1: 5).
    Stand({{{ARCHER, 10}, {0, 5}}}, {{{ARCHER, 10}, {12, 0}}, {{PEASANT, 10}, {5, 5}}});
    Begin();
    // By type alone the archers' damage is worth half as much again, so they would win at equal
    // strength. The halved shot and their answer turn the choice to the peasants.
    EXPECT_TRUE(iBattleAI::ChooseAction(Battle()));
    EXPECT_EQ(Aimed(), &Defender(1));
    EXPECT_EQ(FirstQueued<iBattleActShot>()->Divisor(), 1);
}

TEST_F(CombatAI, AStrikeGoesToTheNearestOfEquallyWorthyTargets)
{
    // Both targets are the same type and count, and both are in reach at speed 5. The nearer one
    // stands second, so taking the first in the list would fail the test.
    Stand({{{PIKEMAN, 10}, {3, 5}}}, {{{PEASANT, 10}, {7, 5}}, {{PEASANT, 10}, {4, 5}}});
    Begin();
    EXPECT_TRUE(iBattleAI::ChooseAction(Battle()));
    EXPECT_EQ(Aimed(), &Defender(1));
    EXPECT_EQ(Queued(), "strike retaliate delay"); // no step needed
}

// The two defenders are alike except that the second has used its retaliation. Pikemen gain by
// striking that one; sprites are never struck back, so it has no advantage for them and the first
// is taken.
TEST_F(CombatAI, ATargetThatCannotStrikeBackIsWorthMoreUnlessNobodyStrikesBackAnyway)
{
    struct Case
    {
        int32_t type;
        uint32_t aimed;
    } const cases[] = {{PIKEMAN, 1}, {SPRITE, 0}};
    // Each case needs a fresh battle, so it brings its own controller and sides instead of the
    // fixture's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingController sink;
        TestSide a(world, BSIDE_ATTACKER);
        TestSide d(world, BSIDE_DEFENDER);
        a.army = ArmyOf({{c.type, 10}});
        d.army = ArmyOf({{PEASANT, 10}, {PEASANT, 10}});
        iBattleInfo info;
        info.attacker = &a;
        info.defender = &d;
        iBattle& battle = sink.Battle();
        battle.Setup(info);
        iBattleGroup& group = *battle.Attackers().Groups()[0];
        Put(group, {5, 5}, BF_RIGHT);
        // Both enemies stand next to the group, so distance can't decide between them.
        Put(*battle.Defenders().Groups()[0], {6, 5}, BF_LEFT);
        Put(*battle.Defenders().Groups()[1], {5, 6}, BF_LEFT);
        SetSpeed(group, 20);
        battle.NextRound();
        // This comes after NextRound because the count belongs to the round in progress.
        battle.Defenders().Groups()[1]->AddRetaliation(); // it has struck back this round
        battle.PrepareActions();
        ASSERT_EQ(battle.ActingGroup(), &group);
        EXPECT_TRUE(iBattleAI::ChooseAction(battle));
        const iBattleActMelee* strike = nullptr;
        // FirstQueued searches the fixture's battle, not this local one, so the search is written
        // out. It keeps the first melee action, since a retaliation may follow in the queue.
        for (iBattleAct& act : battle.ActionQueue())
            if (!strike)
                strike = DynamicCast<iBattleActMelee>(&act);
        ASSERT_NE(strike, nullptr);
        EXPECT_EQ(strike->Targets()[0], battle.Defenders().Groups()[c.aimed]);
    }
}

TEST_F(CombatAI, AGroupOutOfReachWaitsFirstAndThenApproachesTheWorthiestEnemy)
{
    Stand({{{PEASANT, 10}, {0, 5}}}, {{{PEASANT, 10}, {12, 2}}, {{ARCHER, 10}, {12, 8}}});
    Begin();
    // False with an empty queue is a wait: nothing to play, and the turn has moved on.
    EXPECT_FALSE(iBattleAI::ChooseAction(Battle()));
    EXPECT_TRUE(Attacker(0).HasWaited());
    EXPECT_TRUE(Battle().ActionQueue().IsEmpty());
    // The defenders wait or shoot; the peasants' second turn of the round comes after them.
    for (int32_t turn = 0; turn < 4 && Battle().ActingGroup() != &Attacker(0); ++turn) {
        // Only a queued action needs playing and a NextTurn. After false, a further NextTurn would
        // skip somebody's turn. The limit of 4 ends the loop even if the peasants' turn never
        // comes.
        if (iBattleAI::ChooseAction(Battle())) {
            PlayQueue();
            Battle().NextTurn();
        }
    }
    ASSERT_TRUE(Attacker(0).HasWaited());
    EXPECT_TRUE(iBattleAI::ChooseAction(Battle()));
    EXPECT_NE(Queued().find("move"), std::string::npos);
    PlayQueue();
    // Five steps along the way to the shooters, the worthier target, rather than to the peasants.
    const iPoint& at = Attacker(0).Pos();
    EXPECT_EQ(CellDistance(0, 5, at.x, at.y), 5);
    // (11, 8) is the cell in front of the archers at (12, 8). Five steps taken must be five steps
    // gained, so no step was a detour.
    EXPECT_EQ(CellDistance(at.x, at.y, 11, 8), CellDistance(0, 5, 11, 8) - 5);
}

TEST_F(CombatAI, AGroupWithNothingToReachWaitsAndThenDefends)
{
    Stand({{{PIKEMAN, 10}, {0, 5}}}, {{{PEASANT, 10}, {12, 5}}});
    // These three cells, together with the edge of the field, shut in the group at (0, 5), so it
    // has no enemy to approach.
    for (const iPoint cell : {iPoint{0, 4}, iPoint{1, 5}, iPoint{0, 6}})
        Battle().Field()[CellIndex(cell)] = CK_BLOCKED;
    Begin();
    EXPECT_TRUE(Attacker(0).ApproachTargets().IsEmpty());
    EXPECT_FALSE(iBattleAI::ChooseAction(Battle()));
    EXPECT_TRUE(Attacker(0).HasWaited());
    // The enemy has nothing to reach either: it waits, and as the slower waiting group then defends first.
    EXPECT_FALSE(iBattleAI::ChooseAction(Battle()));
    EXPECT_TRUE(Defender(0).HasWaited());
    EXPECT_FALSE(iBattleAI::ChooseAction(Battle()));
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    EXPECT_FALSE(iBattleAI::ChooseAction(Battle()));
    // The stance is the line before the last, because one more line has been logged by the time
    // the call returns with round 2 begun.
    EXPECT_EQ(controller.log[controller.log.size() - 2],
              "#S0#FAAAThe Pikemen take a defensive stance and gain +2 defense skill.");
    EXPECT_EQ(Battle().Round(), 2); // it was the last to act
}

TEST_F(CombatAI, TurretsAimAtFlyersShootersAndGroupsAtTheWalls)
{
    Stand({{{PEASANT, 10}, {2, 5}}, {{SPRITE, 10}, {3, 3}}, {{ARCHER, 10}, {9, 0}}, {{ARCHER, 1}, {4, 4}}},
          {{{PEASANT, 10}, {12, 5}}});
    const auto kill = [](iBattleGroup& group) {
        int32_t damage = 1000;
        group.TakeDamage(damage);
    };
    // A dead shooter must not count. Alive, it would score 1 + 3 = 4 and beat the sprites' 3 in
    // the later check.
    kill(Attacker(3));
    // The scores add up: 1 for a living group, 3 more for a shooter, 2 for a flyer, 4 at the
    // walls. The archers at (9, 0) have 8, the sprites 3 and the peasants 1.
    EXPECT_EQ(iBattleAI::ChooseTurretTarget(Battle()), &Attacker(2)); // 1 + 3 + 4
    Put(Attacker(2), {7, 0}, BF_RIGHT);                               // short of the walls: 4
    EXPECT_EQ(iBattleAI::ChooseTurretTarget(Battle()), &Attacker(2));
    kill(Attacker(2));
    EXPECT_EQ(iBattleAI::ChooseTurretTarget(Battle()), &Attacker(1)); // a flyer: 3
    kill(Attacker(1));
    Put(Attacker(0), {6, 5}, BF_RIGHT); // at the gate: row 5 starts at column 6
    EXPECT_EQ(iBattleAI::ChooseTurretTarget(Battle()), &Attacker(0));
    kill(Attacker(0));
    // With every attacker dead there is no target, and the answer is null.
    EXPECT_EQ(iBattleAI::ChooseTurretTarget(Battle()), nullptr);
}

TEST_F(CombatAI, InASiegeTheTurretsAndTheCatapultTakeTheirTurns)
{
    iHero& hero = MakeHero();
    // Brings the hero's total ballistics to 0 wherever it comes from: with a total of 2 and a base
    // of 1, the base becomes -1. More skill could add shots and change the expected queue.
    hero.GetBaseStats()[STAT_BALLISTICS] += -hero.GetStat(STAT_BALLISTICS);
    attacker.hero = &hero;
    attacker.army = ArmyOf({{PIKEMAN, 10}});
    defender.army = ArmyOf({{PIKEMAN, 10}});
    // Besiege copies the defender's army into the castle's garrison, so the army has to be set
    // before this call. The two buildings give the two turret turns expected below.
    Besiege({53, 54});
    SetUpBattle();
    // Puts the pikemen ahead of the garrison, so they are next once the turrets and the catapult
    // have acted.
    SetSpeed(Attacker(0), 20);
    Begin();
    for (const char* expected : {"turret delay", "turret delay", "catapult delay"}) {
        ASSERT_TRUE(iBattleAI::ChooseAction(Battle()));
        EXPECT_EQ(Queued(), expected);
        PlayQueue();
        Battle().NextTurn();
    }
    EXPECT_EQ(Battle().ActingGroup(), &Attacker(0));
    EXPECT_GT(Attacker(0).Losses(), 0);
}

// A human hero (player 0) against a computer hero (player 3) who has a castle to flee to.
class Retreat : public CombatAI
{
protected:
    void SetUp() override
    {
        AddHumanAndComputer();
        const iCastleTemplate* tmpl = data.GetCastleTemplate(0);
        refuge = new iCastle(*tmpl, {12, 10}, u"Harrowgate", false, world);
        refuge->SetOwner(computer);
        world.AddCastle(refuge);
    }
    // Releases the sides that Fight's iBattleInfo made for the two heroes. GoogleTest runs
    // TearDown even after a failed ASSERT in the test.
    void TearDown() override { info.DeleteSides(); }
    // The battle between the two heroes; the fleeing side's group acts first.
    void Fight(iPlayer* fleeing, const iArmy& fleeingArmy, const iArmy& enemyArmy)
    {
        iHero* runner = world.AddHero(data.TakeHero(6), fleeing, {3, 2}, 3, false);
        iHero* enemy = world.AddHero(data.TakeHero(0), fleeing == human ? computer : human, {2, 2}, 3, false);
        runner->Army() = fleeingArmy;
        enemy->Army() = enemyArmy;
        // The fleeing hero is the defender, so a retreat is a win for BW_ATTACKER. Both armies are
        // replaced before this, so the battle is set up with the test's numbers.
        info = iBattleInfo(world, *enemy, *runner);
        Battle().Setup(info);
        for (iBattleGroup* group : Battle().Defenders().Groups())
            SetSpeed(*group, 20);
        Begin();
        ASSERT_EQ(Battle().ActingGroup(), &Defender(0));
    }

    iCastle* refuge = nullptr;
    // A member rather than a local of Fight, because the sides must last through the test and
    // until TearDown.
    iBattleInfo info;
};

TEST_F(Retreat, AComputerHeroFleesAtAFifthOfTheEnemysStrengthOrLess)
{
    // 100 peasants: a fifth is 20 peasants' worth.
    Fight(computer, ArmyOf({{PEASANT, 20}}), ArmyOf({{PEASANT, 100}}));
    iBattleResult result;
    // Exactly a fifth still flees: 20 * 5 = 100. The result names the winner, the kind of end and
    // the castle the hero goes to.
    EXPECT_FALSE(iBattleAI::ChooseRetreat(Battle(), result));
    EXPECT_EQ(result.winner, BW_ATTACKER);
    EXPECT_EQ(result.endKind, BEK_RETREAT);
    EXPECT_EQ(result.castle, refuge);
}

TEST_F(Retreat, OneMoreCreatureFightsOn)
{
    // 21 * 5 = 105 is more than 100, so the hero stays, and the result must keep its initial
    // BW_NONE.
    Fight(computer, ArmyOf({{PEASANT, 21}}), ArmyOf({{PEASANT, 100}}));
    iBattleResult result;
    EXPECT_TRUE(iBattleAI::ChooseRetreat(Battle(), result));
    EXPECT_EQ(result.winner, BW_NONE);
}

TEST_F(Retreat, AHumansHeroNeverFleesByThisRule)
{
    // One against a hundred is far below a fifth, so the owner being human is what keeps this hero
    // in the battle.
    Fight(human, ArmyOf({{PEASANT, 1}}), ArmyOf({{PEASANT, 100}}));
    iBattleResult result;
    EXPECT_TRUE(iBattleAI::ChooseRetreat(Battle(), result));
}

TEST_F(Retreat, NoHeroFleesAcrossAnArtifactThatForbidsIt)
{
    Fight(computer, ArmyOf({{PEASANT, 1}}), ArmyOf({{PEASANT, 100}}));
    // Put on after the battle is set up, so the rule has to look at what is worn when the decision
    // is made.
    info.attacker->Hero()->Artifacts().Equip(data.GetArtifacts(), 44, 3); // worn by the enemy
    // Confirms that artifact 44 really carries the ability and is found on the enemy, so the test
    // exercises the intended rule.
    ASSERT_NE(info.FindArtifactWearer(AK_NO_RETREAT), nullptr);
    iBattleResult result;
    EXPECT_TRUE(iBattleAI::ChooseRetreat(Battle(), result));
}

TEST_F(Retreat, AHeroWithNoFreeCastleFightsOn)
{
    Fight(computer, ArmyOf({{PEASANT, 1}}), ArmyOf({{PEASANT, 100}}));
    // The guest belongs to the same computer player and stands in its one castle, which is then no
    // longer free. Were the hero not placed, the refuge would stay open, hence the check that
    // follows.
    iHero* guest = world.AddHero(data.TakeHero(12), computer, refuge->GetPos(), 3, false);
    ASSERT_NE(guest, nullptr);
    iBattleResult result;
    EXPECT_TRUE(iBattleAI::ChooseRetreat(Battle(), result));
}

} // namespace
