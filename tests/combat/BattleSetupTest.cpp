// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the battle object: start cells, finding groups on cells, the result of an empty side, where a
// group stands once its queued actions have played, refreshing the maps and the actions' durations.
#include "CombatFixture.h"

#include "combat/iBattleAct.h"

namespace {

using namespace combattest;

using BattleSetup = CombatTest;

// Runs a separate battle for each group count from one to seven and checks every group's head,
// tail, facing and army slot on both sides.
TEST_F(BattleSetup, GroupsStartOnTheRowsOfTheirNumber)
{
    struct Case
    {
        int32_t groups;
        // Indexed by the group's number, which is also its army slot because the slots are filled
        // without gaps.
        std::vector<int32_t> rows;
    } const cases[] = {
        {1, {5}},
        {2, {3, 7}},
        {3, {2, 5, 8}},
        {4, {0, 4, 6, 10}},
        {5, {0, 2, 5, 8, 10}},
        {6, {0, 2, 4, 6, 8, 10}},
        {7, {0, 2, 4, 5, 6, 8, 10}},
    };
    for (const Case& c : cases) {
        RecordingController sink;
        TestSide a(world, BSIDE_ATTACKER);
        TestSide d(world, BSIDE_DEFENDER);
        for (int32_t i = 0; i < c.groups; ++i) {
            // The attacker gets wolves in the odd slots and the defender gets cavalry in the even
            // ones. Rows thus hold one-cell and two-cell groups on both sides.
            a.army.SetStack(i, i % 2 ? WOLF : PEASANT, 3);
            d.army.SetStack(i, i % 2 ? PEASANT : CAVALRY, 3);
        }
        iBattleInfo info;
        info.attacker = &a;
        info.defender = &d;
        sink.Battle().Setup(info);
        EXPECT_TRUE(sink.Battle().IsStarted());
        EXPECT_EQ(sink.Battle().Fort(), nullptr);
        for (int32_t i = 0; i < c.groups; ++i) {
            const iBattleGroup& left = *sink.Battle().Attackers().Groups()[i];
            const iBattleGroup& right = *sink.Battle().Defenders().Groups()[i];
            // A pair's head stands one cell into the field so that its tail keeps the edge column:
            // head 1 and tail 0 on the left, head 11 and tail 12 on the right.
            EXPECT_EQ(left.Pos(), (iPoint{left.IsTwoCell() ? 1 : 0, c.rows[i]})) << c.groups << " " << i;
            EXPECT_EQ(right.Pos(), (iPoint{right.IsTwoCell() ? 11 : 12, c.rows[i]})) << c.groups << " " << i;
            EXPECT_EQ(left.Facing(), BF_RIGHT);
            EXPECT_EQ(right.Facing(), BF_LEFT);
            EXPECT_EQ(left.TailCell().x, 0);
            EXPECT_EQ(right.TailCell().x, 12);
            EXPECT_EQ(left.ArmySlot(), i);
        }
    }
}

// The result can be read right after Setup, with no turn played.
TEST_F(BattleSetup, AnEmptySideLosesAtOnce)
{
    attacker.army = ArmyOf({{PEASANT, 5}});
    SetUpBattle();
    EXPECT_EQ(Battle().GetResult(), BST_ATTACKER_WON);
    // A decided battle can still start a round, and the turn sequence then has a current entry.
    Battle().NextRound();
    EXPECT_NE(Battle().TurnSeq().Current(), nullptr);

    RecordingController other;
    TestSide a(world, BSIDE_ATTACKER);
    TestSide d(world, BSIDE_DEFENDER);
    d.army = ArmyOf({{PEASANT, 5}});
    iBattleInfo info;
    info.attacker = &a;
    info.defender = &d;
    other.Battle().Setup(info);
    EXPECT_EQ(other.Battle().GetResult(), BST_DEFENDER_WON);
    // Both wiped out: the attacker wins.
    int32_t damage = 1000;
    // With the attacker's army empty from the start, this leaves no living group on either side,
    // which turns the result around.
    other.Battle().Defenders().Groups()[0]->TakeDamage(damage);
    EXPECT_EQ(other.Battle().GetResult(), BST_ATTACKER_WON);
}

// A dead group keeps its cell, so a living one may come to stand on it. The lookup has to pick the
// right one of the two.
TEST_F(BattleSetup, UnitAtPrefersTheLivingOverTheDead)
{
    attacker.army = ArmyOf({{PEASANT, 5}, {WOLF, 2}});
    defender.army = ArmyOf({{PEASANT, 5}});
    SetUpBattle();
    iBattleGroup& dead = Attacker(0);
    int32_t damage = 1000;
    dead.TakeDamage(damage);
    Defender(0).SetPos(dead.Pos());
    EXPECT_EQ(Battle().UnitAt(dead.Pos()), &Defender(0));
    // Passing true lets the dead be found as well, but a living group on the cell still comes
    // first.
    EXPECT_EQ(Battle().UnitAt(dead.Pos(), true), &Defender(0));
    Defender(0).SetPos({12, 0});
    EXPECT_EQ(Battle().UnitAt(dead.Pos()), nullptr);
    EXPECT_EQ(Battle().UnitAt(dead.Pos(), true), &dead);
    // A two-cell group is found by its tail as well as by its head.
    EXPECT_EQ(Battle().UnitAt(Attacker(1).TailCell()), &Attacker(1));
    EXPECT_EQ(Battle().UnitAt({6, 6}, true), nullptr);
    EXPECT_EQ(Battle().LivingGroups(Battle().Attackers()), 1);
    // All five peasants are lost, while the wolves are untouched and make up the one living group.
    EXPECT_EQ(Battle().Losses(Battle().Attackers()), 5);
    // Only the living count for the surrender price and the strength.
    EXPECT_EQ(Battle().Attackers().GoldValue(), 2 * gCreatureDesc[WOLF].cost[RES_GOLD]);
    EXPECT_EQ(Battle().Attackers().Strength(), 2 * gCreatureDesc[WOLF].value);
}

// Asks where groups will stand while the actions are still waiting, then plays the queue and
// checks that the answers hold.
TEST_F(BattleSetup, QueuedTurnsAndMovesGiveTheFinalPlace)
{
    attacker.army = ArmyOf({{WOLF, 2}, {PEASANT, 4}});
    defender.army = ArmyOf({{PEASANT, 5}});
    SetUpBattle();
    iBattleGroup& wolves = Attacker(0); // (1, 3) facing right, tail (0, 3)
    iBattleGroup& peasants = Attacker(1);
    iBattleActList& queue = Battle().ActionQueue();
    // The head goes from (1, 3) to (3, 3) with the tail behind it on (2, 3). The later turn swaps
    // them, so the head ends on (2, 3).
    queue.PushBack(new iBattleActMove(wolves, {3, 3}));
    // Stands between the two actions of the wolves, so each lookup has to pass over actions of
    // another group.
    queue.PushBack(new iBattleActRotate(peasants));
    queue.PushBack(new iBattleActRotate(wolves));
    iPoint cell = wolves.Pos();
    int32_t facing = wolves.Facing();
    // The cell and facing go in as the present ones and come back as the final ones; the group
    // itself has not moved yet.
    Battle().PlaceAfterQueue(wolves, cell, facing);
    EXPECT_EQ(cell, (iPoint{2, 3})); // turning moves a pair's head onto its tail
    EXPECT_EQ(facing, BF_LEFT);
    cell = peasants.Pos();
    facing = peasants.Facing();
    Battle().PlaceAfterQueue(peasants, cell, facing);
    EXPECT_EQ(cell, peasants.Pos()); // a one-cell group turns in place
    EXPECT_EQ(facing, BF_LEFT);
    EXPECT_EQ(Battle().FacingAfterQueue(wolves, BF_RIGHT), BF_LEFT);
    // A group without queued actions keeps the facing passed in.
    EXPECT_EQ(Battle().FacingAfterQueue(Defender(0), BF_LEFT), BF_LEFT);
    // Played, the queue agrees.
    while (iBattleAct* act = queue.PopFront()) {
        // Beginning and ending each action by hand applies it without any time passing. A popped
        // action belongs to the caller, hence the delete.
        act->OnBegin();
        act->OnEnd();
        delete act;
    }
    EXPECT_EQ(wolves.Pos(), (iPoint{2, 3}));
    EXPECT_EQ(wolves.Facing(), BF_LEFT);
    EXPECT_EQ(wolves.State(), GS_IDLE);
}

TEST_F(BattleSetup, TurnsRefreshTheMapsOfOwnAndEnemyGroups)
{
    attacker.army = ArmyOf({{PEASANT, 4}, {PEASANT, 4}});
    defender.army = ArmyOf({{WOLF, 2}});
    SetUpBattle();
    Battle().NextRoundAndPrepare();
    const iBattleGroup& wolves = Defender(0); // the fastest acts first
    ASSERT_EQ(Battle().ActingGroup(), &wolves);
    EXPECT_EQ(wolves.CellKindAt(Attacker(0).Pos()), CK_ENEMY);
    EXPECT_EQ(wolves.CellKindAt(Attacker(1).Pos()), CK_ENEMY);
    // On its own map a group's two cells count as free, not as taken by its own side.
    EXPECT_EQ(wolves.CellKindAt(wolves.Pos()), CK_FREE);
    EXPECT_EQ(wolves.CellKindAt(wolves.TailCell()), CK_FREE);
    // The wolves' head is on column 11, so this is the cell straight ahead of it.
    EXPECT_TRUE(wolves.IsReached({10, wolves.Pos().y}));
    // The maps are also filled for groups that are not acting, and each sees friend and foe from
    // its own side.
    EXPECT_EQ(Attacker(0).CellKindAt(Attacker(1).Pos()), CK_OWN);
    EXPECT_EQ(Attacker(0).CellKindAt(wolves.TailCell()), CK_ENEMY);
    // Three living groups make three turns a round, so nine turns lead from round 1 to round 4.
    for (int32_t turn = 0; turn < 9; ++turn)
        Battle().NextTurn();
    EXPECT_EQ(Battle().Round(), 4);
}

TEST_F(BattleSetup, ActionsLastTheirTimeScaledByTheCombatSpeed)
{
    // Speed 2 halves the time of speed 0 and speed 4 halves it again, dropping the fraction: 19661
    // / 2 gives 9830. Speed 1 takes one and a half times the given duration and speed 3 takes
    // three quarters of it.
    EXPECT_EQ(ScaledDuration(cStepDuration, 0), 39322);
    EXPECT_EQ(ScaledDuration(cStepDuration, 2), 19661);
    EXPECT_EQ(ScaledDuration(cStepDuration, 4), 9830);
    EXPECT_EQ(ScaledDuration(32768, 1), 49152);
    EXPECT_EQ(ScaledDuration(65536, 3), 49152);
    // A rotate answers its own type only.
    iBattleGroup& group = MakeGroup(attacker, PEASANT, 1, {2, 2});
    iBattleActRotate rotate(group);
    EXPECT_NE(DynamicCast<iBattleActRotate>(&rotate), nullptr);
    EXPECT_EQ(DynamicCast<iBattleActMove>(&rotate), nullptr);
    EXPECT_TRUE(rotate.IsValid());
    int32_t damage = 100;
    group.TakeDamage(damage);
    // The action stops being valid once its group has died, even though it was valid when made.
    EXPECT_FALSE(rotate.IsValid());
}

} // namespace
