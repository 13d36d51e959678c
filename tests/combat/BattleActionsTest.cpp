// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the queued actions and the runner: durations by the combat speed, type tokens, actions dropped
// unplayed, a decided battle emptying the queue, the gate closing over the dead, the catapult with nothing to
// hit.
#include "CombatFixture.h"

#include "combat/iCastleFort.h"
#include "shell/iSettings.h"

namespace {

using namespace combattest;

using BattleActions = CombatTest;

TEST_F(BattleActions, EveryKindLastsItsTimeScaledByTheCombatSpeedWhenMade)
{
    attacker.army = ArmyOf({{PEASANT, 5}});
    defender.army = ArmyOf({{PEASANT, 5}});
    // The siege has to be arranged before SetUpBattle, because the catapult, gate and moat actions
    // below need a fort and siegeSide.
    Besiege({});
    SetUpBattle();
    iBattleGroup& group = Attacker(0);
    iCatapultEntry catapult(attacker);
    iTurretEntry turret(*siegeSide, 0);
    // The settings are global to the program, so the speed is saved here and put back at the end
    // to keep it from reaching other tests.
    const int32_t saved = gSettings.Get(iSettings::CombatSpeed);
    for (const int32_t speed : {0, 2, 4}) {
        gSettings.Set(iSettings::CombatSpeed, speed);
        // An action fixes its duration when it is constructed, so the whole list is built again
        // after each change of speed. The number beside each action is its duration before
        // scaling.
        std::vector<std::pair<std::unique_ptr<iBattleAct>, int32_t>> acts;
        acts.emplace_back(new iBattleActMove(group, {1, 1}), 19661);
        acts.emplace_back(new iBattleActRotate(group), 19661);
        acts.emplace_back(new iBattleActMelee(group, Defender(0), {1, 1}, 1, RK_NONE, false, 1), 39322);
        acts.emplace_back(new iBattleActShot(group, Defender(0), {1, 1}, 1, RK_NONE, 3), 32768);
        acts.emplace_back(new iBattleActDelay(), 58982);
        acts.emplace_back(new iBattleActGoodMorale(group), 58982);
        acts.emplace_back(new iBattleActBadLuck(group), 58982);
        acts.emplace_back(new iBattleActCatapult(*Battle().Fort(), catapult, -1), 65536);
        acts.emplace_back(new iBattleActTurret(turret, group), 32768);
        acts.emplace_back(new iBattleActGate(group, Battle().Fort()->Gate(), true), 19661);
        acts.emplace_back(new iBattleActMoat(*siegeSide, group), 19661);
        for (const auto& [act, base] : acts)
            EXPECT_EQ(act->Duration(), ScaledDuration(base, speed)) << ActionName(*act) << " at " << speed;
    }
    gSettings.Set(iSettings::CombatSpeed, saved);
    // Speed 4 halves a step and speed 0 doubles it: half of 19661 is 9830 after rounding down, and
    // twice 19661 is 39322.
    EXPECT_EQ(ScaledDuration(cStepDuration, 4), 9830);
    EXPECT_EQ(ScaledDuration(cStepDuration, 0), 39322);
}

TEST_F(BattleActions, EachKindAnswersItsOwnTypeOnly)
{
    iBattleGroup& a = MakeGroup(attacker, PEASANT, 5, {2, 2});
    iBattleGroup& b = MakeGroup(defender, PEASANT, 5, {3, 2});
    iBattleActMelee melee(a, b, {3, 2}, 1, RK_NONE, false, 1);
    iBattleActGoodMorale good(a);
    iBattleActBadMorale bad(a);
    // A matching cast must return the very same object. The casts below fail although good and bad
    // morale are both built from just a group, so a shared shape isn't enough to match.
    EXPECT_EQ(DynamicCast<iBattleActMelee>(&melee), &melee);
    EXPECT_EQ(DynamicCast<iBattleActShot>(&melee), nullptr);
    EXPECT_EQ(DynamicCast<iBattleActGoodMorale>(&bad), nullptr);
    EXPECT_EQ(DynamicCast<iBattleActBadMorale>(&good), nullptr);
    EXPECT_EQ(DynamicCast<iBattleActGoodLuck>(&good), nullptr);
}

TEST_F(BattleActions, ActionsOfTheDeadAndStrikesAtTheDeadAreDroppedUnplayed)
{
    attacker.army = ArmyOf({{PIKEMAN, 5}, {PIKEMAN, 5}});
    defender.army = ArmyOf({{PIKEMAN, 5}, {PEASANT, 1}});
    SetUpBattle();
    Begin();
    iBattleGroup& striker = Attacker(0);
    iBattleGroup& doomed = Defender(1);
    iBattleActList& queue = Battle().ActionQueue();
    // The delay goes first to give the test a moment in which the later actions are already queued
    // but not begun, so that their group can die in between.
    queue.PushBack(new iBattleActDelay());
    queue.PushBack(new iBattleActMelee(striker, doomed, doomed.Pos(), 1, RK_NONE, false, 1));
    queue.PushBack(new iBattleActMove(doomed, {10, 10}));
    queue.PushBack(new iBattleActRotate(Attacker(1)));
    // PlayNext hands the finished action to the caller, who must delete it. This first call only
    // begins one, and deleting a null result does nothing.
    delete Battle().PlayNext(); // the delay begins
    int32_t damage = 100;
    // TakeDamage needs a variable because it writes back the damage really done. The kill bypasses
    // the queue, so the queued actions are still there and must be checked when their turn comes.
    doomed.TakeDamage(damage);
    delete Battle().PlayNext(); // the delay ends; the strike at the dead and the dead's move are dropped
    EXPECT_EQ(Queued(), "rotate");
    EXPECT_EQ(striker.State(), GS_IDLE); // the strike never began
    // This is still the starting cell, so the queued move to 10,10 had no effect.
    EXPECT_EQ(doomed.Pos(), (iPoint{12, 7}));
    PlayQueue();
    EXPECT_EQ(Attacker(1).Facing(), BF_LEFT);
}

TEST_F(BattleActions, AStrikeKeepsOnlyTheTargetsStillAlive)
{
    iBattleGroup& striker = MakeGroup(attacker, PIKEMAN, 5, {2, 2});
    iBattleGroup& first = MakeGroup(defender, PEASANT, 5, {3, 2});
    iBattleGroup& second = MakeGroup(defender, PEASANT, 5, {3, 3});
    iBattleActMelee strike(striker, first, first.Pos(), 1, RK_NONE, false, 1);
    strike.AddTarget(second);
    // The first target was already set by the constructor, so adding it again leaves two targets,
    // not three.
    strike.AddTarget(first); // once each
    EXPECT_EQ(strike.Targets().GetSize(), 2u);
    // The call below lowers this to 10, all that five peasants of 2 hit points can lose. That is
    // still enough to wipe out the second group, which is the same size.
    int32_t damage = 100;
    first.TakeDamage(damage);
    // KeepGoing does more than ask: it removes the dead from the target list and answers whether
    // anyone is left.
    EXPECT_TRUE(strike.KeepGoing());
    ASSERT_EQ(strike.Targets().GetSize(), 1u);
    EXPECT_EQ(strike.Targets()[0], &second);
    second.TakeDamage(damage);
    EXPECT_FALSE(strike.KeepGoing());
    // IsValid doesn't depend on living targets, so it can't stand in for KeepGoing.
    EXPECT_TRUE(strike.IsValid());
}

TEST_F(BattleActions, ADecidedBattleEmptiesTheQueue)
{
    attacker.army = ArmyOf({{PALADIN, 20}});
    defender.army = ArmyOf({{PEASANT, 1}});
    SetUpBattle();
    Begin();
    iBattleActList& queue = Battle().ActionQueue();
    // The only defender dies from this strike, so the two actions queued behind it have no battle
    // left to play in.
    queue.PushBack(new iBattleActMelee(Attacker(0), Defender(0), Defender(0).Pos(), 1, RK_NONE, false, 1));
    queue.PushBack(new iBattleActDelay());
    queue.PushBack(new iBattleActRotate(Attacker(0)));
    delete Battle().PlayNext();
    // The action that decides the battle is still returned to the caller and must be deleted,
    // although the rest of the queue is thrown away.
    iBattleAct* finished = Battle().PlayNext();
    EXPECT_NE(DynamicCast<iBattleActMelee>(finished), nullptr);
    delete finished;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(Battle().CurrentAction(), nullptr);
    EXPECT_EQ(Battle().GetResult(), BST_ATTACKER_WON);
}

TEST_F(BattleActions, TheGateClosesWhenTheLastGroupInItDies)
{
    attacker.army = ArmyOf({{PIKEMAN, 5}});
    // The lone peasant is the one to die in the gate. The pikemen keep the defender's side alive,
    // so the battle isn't decided and the gate has to close for the death alone.
    defender.army = ArmyOf({{PEASANT, 1}, {PIKEMAN, 5}});
    Besiege({});
    SetUpBattle();
    Begin();
    iFortGate& gate = Battle().Fort()->Gate();
    iBattleGroup& inGate = Defender(0);
    gate.AddOccupant(inGate);
    ASSERT_TRUE(gate.IsOpen());
    // The first PlayNext begins the moat action and the second ends it, and the damage is dealt by
    // then. The delay behind it keeps the queue from running empty.
    Battle().ActionQueue().PushBack(new iBattleActMoat(*siegeSide, inGate));
    Battle().ActionQueue().PushBack(new iBattleActDelay());
    delete Battle().PlayNext();
    delete Battle().PlayNext(); // 50 damage kills the peasant
    EXPECT_FALSE(inGate.IsAlive());
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(gate.Occupants().IsEmpty());
    PlayQueue();
}

TEST_F(BattleActions, ACatapultShotWithNothingLeftToHitChangesNothing)
{
    attacker.army = ArmyOf({{PIKEMAN, 5}});
    defender.army = ArmyOf({{PIKEMAN, 5}});
    Besiege({53, 54, 55});
    SetUpBattle();
    iCastleFort& fort = *Battle().Fort();
    // Damage to a piece isn't stopped at zero: 100 hit points less 1000 leave -900. The loop at
    // the end can therefore notice even a further hit on a destroyed piece.
    for (int32_t piece = 0; piece < FORT_PIECES; ++piece)
        fort.Piece(piece)->TakeDamage(1000);
    iCatapultEntry catapult(attacker);
    iBattleActCatapult shot(fort, catapult, -1);
    // The action is driven by hand, without the queue, so its beginning and end are both seen with
    // no piece to aim at. The -1 must survive the choice of a target.
    shot.OnBegin();
    EXPECT_EQ(shot.Piece(), -1);
    shot.OnEnd();
    for (int32_t piece = 0; piece < FORT_PIECES; ++piece)
        EXPECT_EQ(fort.Piece(piece)->HitPoints(), 100 - 1000);
}

} // namespace
