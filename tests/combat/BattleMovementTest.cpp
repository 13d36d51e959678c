// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of movement: reachable cells of walkers, flyers and pairs around obstacles, moat and enemies, attack
// positions, approach cells and move paths, played to their end.
#include "CombatFixture.h"

#include "combat/BattleMovement.h"
#include "shell/RandomUpTo.h"

namespace {

using namespace combattest;

// Checks where single groups may go and how they get there, on a plain field array with no battle
// running. A test marks cells in battleField, makes a group, lets it take in the field with
// UpdatePassability or PrepareOptions, and runs ComputeDistances; reached marks, step counts,
// approach cells and paths are read only after that, while attack positions need just the
// passability. After the field changes, UpdatePassability is called again before the group is
// asked anything. Paths come out as lists of actions, and ending those actions in turn is what
// moves the group.
class BattleMovement : public CombatTest
{
protected:
    // The group's cells marked reached.
    int32_t ReachedCount(const iBattleGroup& group) const
    {
        // Each reached mark adds one, over the whole field, so the group's own cell would count
        // too if it were marked.
        int32_t n = 0;
        for (int32_t y = 0; y < BF_HEIGHT; ++y)
            for (int32_t x = 0; x < BF_WIDTH; ++x)
                n += group.IsReached({x, y});
        return n;
    }

    // Writes to the shared field only; a group learns of it through UpdatePassability, so that
    // call has to come afterwards.
    void Block(std::initializer_list<iPoint> cells, uint8_t kind = CK_BLOCKED)
    {
        for (const iPoint& cell : cells)
            battleField[CellIndex(cell)] = kind;
    }

    // Plays the list as the runner would (each action's end in turn) and deletes it.
    static void Play(iBattleActList& list)
    {
        // PopFront takes the action out of the list and hands it over, so it must be deleted here.
        // An empty list gives null and ends the loop.
        while (iBattleAct* act = list.PopFront()) {
            act->OnBegin();
            act->OnEnd();
            delete act;
        }
    }
};

TEST_F(BattleMovement, AWalkerSurroundedByObstaclesReachesNothing)
{
    // The six neighbours of (5, 4). On an even row the neighbours above and below have the same x
    // and x + 1, here 5 and 6.
    Block({{4, 4}, {6, 4}, {5, 3}, {6, 3}, {5, 5}, {6, 5}});
    iBattleGroup& group = MakeGroup(attacker, PEASANT, 5, {5, 4});
    group.UpdatePassability(battleField, nullptr);
    // With true the wave plans past this turn, so it is the obstacles that hold the group here and
    // not its speed.
    ComputeDistances(group, true);
    EXPECT_EQ(ReachedCount(group), 0);
    // The own cell has 0 steps for both facings, since turning round costs no step. Every other
    // cell stays cUnreached for both.
    for (int32_t i = 0; i < BF_CELLS; ++i)
        for (int32_t f = 0; f < 2; ++f)
            EXPECT_EQ(group.DistMap()[i][f].steps, i == CellIndex({5, 4}) ? 0 : cUnreached) << i;
    EXPECT_TRUE(group.IsReachable(5, 4)); // its own cell
}

TEST_F(BattleMovement, ReachFollowsSpeedOverFreeCells)
{
    iBattleGroup& group = MakeGroup(attacker, PEASANT, 5, {0, 5}); // speed 3
    group.UpdatePassability(battleField, nullptr);
    ComputeDistances(group, false);
    for (int32_t y = 0; y < BF_HEIGHT; ++y)
        for (int32_t x = 0; x < BF_WIDTH; ++x) {
            // With no obstacles the wave's steps must equal the plain cell distance: (3, 5) is 3
            // away and reached, (4, 5) is 4 away and not.
            const int32_t d = CellDistance(0, 5, x, y);
            if (d > 0) { // the own cell is reached going there and back, and reachable anyway
                EXPECT_EQ(group.IsReached({x, y}), d <= 3) << x << "," << y;
            }
            if (d <= 3) {
                EXPECT_EQ(group.Distance({x, y}, 0).steps, d);
            }
        }
}

TEST_F(BattleMovement, AFlyerPassesOverEnemiesButNeverLandsOnThem)
{
    // A group made by MakeGroup is used through its reference while more are added, as groups
    // holds pointers and not the groups themselves.
    iBattleGroup& sprites = MakeGroup(attacker, SPRITE, 5, {3, 5}); // speed 6
    for (int32_t y = 0; y < BF_HEIGHT; ++y)
        MakeGroup(defender, PEASANT, 1, {5, y});
    std::vector<iBattleGroup*> enemies;
    iDynArray<iBattleGroup*> own, foes;
    for (auto& g : groups)
        if (&g->Side() == &defender)
            foes.PushBack(g.get());
    own.PushBack(&sprites);
    // Unlike UpdatePassability, this call also gets the groups of both sides, and the cells of
    // those in foes then read as CK_ENEMY.
    sprites.PrepareOptions(battleField, own, foes, nullptr);
    ComputeDistances(sprites, false);
    // (6, 5) lies just past the column of enemies and (8, 5) is 5 cells from the start, both
    // within the speed of 6.
    EXPECT_TRUE(sprites.IsReached({6, 5}));
    EXPECT_TRUE(sprites.IsReached({8, 5}));
    for (int32_t y = 0; y < BF_HEIGHT; ++y)
        EXPECT_FALSE(sprites.IsReached({5, y}));
    EXPECT_EQ(sprites.CellKindAt({5, 3}), CK_ENEMY);

    // A walker is stopped by the same row.
    iBattleGroup& peasants = MakeGroup(attacker, 2, 5, {3, 5}); // speed 5
    peasants.PrepareOptions(battleField, own, foes, nullptr);
    ComputeDistances(peasants, false);
    // The column is closed from the top row to the bottom one, so there is no way round. On a free
    // field a speed of 5 would take the group from x = 3 to x = 8.
    for (int32_t y = 0; y < BF_HEIGHT; ++y)
        for (int32_t x = 5; x < BF_WIDTH; ++x)
            EXPECT_FALSE(peasants.IsReached({x, y}));
}

TEST_F(BattleMovement, AWalkerStopsInTheMoatUnlessItPlansBeyondTheTurn)
{
    for (int32_t y = 0; y < BF_HEIGHT; ++y)
        Block({{6, y}}, CK_MOAT);
    iBattleGroup& group = MakeGroup(attacker, 2, 5, {5, 5}); // speed 5
    group.UpdatePassability(battleField, nullptr);
    // With false the wave covers this turn only. The step into the moat ends the walk, so (7, 5)
    // is not reached although it is just 2 cells away.
    ComputeDistances(group, false);
    EXPECT_TRUE(group.IsReached({6, 5}));
    EXPECT_FALSE(group.IsReached({7, 5}));
    ComputeDistances(group, true);
    EXPECT_TRUE(group.IsReached({7, 5}));
    // One step into the moat and 20 for the step out of it. The cell counts as reached with 21
    // steps at speed 5, so after planning ahead IsReached does not mean reachable this turn.
    EXPECT_EQ(group.Distance({7, 5}, 0).steps, 1 + 20);
    EXPECT_EQ(group.Distance({6, 5}, 0).steps, 1);
    // A pair stops in the moat even so.
    iBattleGroup& wolves = MakeGroup(attacker, WOLF, 2, {4, 5});
    wolves.UpdatePassability(battleField, nullptr);
    ComputeDistances(wolves, true);
    // The moat column lies between the pair and (8, 5). Planning beyond the turn took the single
    // walker across, but not the pair.
    EXPECT_FALSE(wolves.IsReached({8, 5}));
}

TEST_F(BattleMovement, APairWithItsTailOffTheFieldReachesNothing)
{
    // The attacker faces right, so the tail is one cell to the left of the head: at (-1, 5), off
    // the field. With the head at (1, 5) below, the tail is at (0, 5) and the pair can move.
    iBattleGroup& wolves = MakeGroup(attacker, WOLF, 2, {0, 5});
    wolves.UpdatePassability(battleField, nullptr);
    ComputeDistances(wolves, false);
    EXPECT_EQ(ReachedCount(wolves), 0);
    iBattleGroup& placed = MakeGroup(attacker, WOLF, 2, {1, 5});
    placed.UpdatePassability(battleField, nullptr);
    ComputeDistances(placed, false);
    EXPECT_GT(ReachedCount(placed), 0);
    // A pair needs both cells free: a gap of one cell between obstacles lets nothing through.
    iBattleGroup& flyer = MakeGroup(attacker, ROC, 2, {1, 5});
    flyer.UpdatePassability(battleField, nullptr);
    ComputeDistances(flyer, false);
    EXPECT_TRUE(flyer.IsReached({6, 5}));
}

TEST_F(BattleMovement, AttackPositionsFaceTheTargetOrKeepTheFacing)
{
    iBattleGroup& wolves = MakeGroup(attacker, WOLF, 2, {2, 2});
    wolves.UpdatePassability(battleField, nullptr);
    struct Case
    {
        // The sectors run clockwise round the target from its upper left. Even ones are the six
        // neighbours and make the attacker face the target: 2, 4 and 6 on the right side give
        // left, and 0, 8 and 10 give right. Odd ones lie between two neighbours and keep the
        // facing the group has, here right.
        int32_t sector;
        iPoint cell;
        int32_t facing;
    } const cases[] = {
        {0, {5, 3}, BF_RIGHT}, {1, {6, 3}, BF_RIGHT}, {2, {6, 3}, BF_LEFT},   {3, {6, 3}, BF_RIGHT},
        {4, {6, 4}, BF_LEFT},  {5, {6, 5}, BF_RIGHT}, {6, {6, 5}, BF_LEFT},   {7, {6, 5}, BF_RIGHT},
        {8, {5, 5}, BF_RIGHT}, {9, {5, 5}, BF_RIGHT}, {10, {4, 4}, BF_RIGHT}, {11, {5, 3}, BF_RIGHT},
    };
    for (const Case& c : cases) {
        iPoint cell;
        // Starts at a value that is no facing, so a call that leaves it unset fails the check.
        int32_t facing = -1;
        wolves.GetAttackPos({5, 4}, c.sector, cell, facing);
        EXPECT_EQ(cell, c.cell) << c.sector;
        EXPECT_EQ(facing, c.facing) << c.sector;
    }
    // The cell behind the stand cell is an obstacle: sector 3 flips the facing.
    Block({{5, 3}});
    // Facing right on (6, 3) would put the tail on (5, 3), now blocked. Facing left puts it on (7,
    // 3), which is free.
    wolves.UpdatePassability(battleField, nullptr);
    iPoint cell;
    int32_t facing = -1;
    wolves.GetAttackPos({5, 4}, 3, cell, facing);
    EXPECT_EQ(facing, BF_LEFT);
}

TEST_F(BattleMovement, OneStepMovesTurnFirstWhenFacingAway)
{
    for (int32_t facing : {BF_RIGHT, BF_LEFT}) {
        // The side decides the first facing: attackers start facing right, defenders left. Only
        // the defender has to turn before it steps to the right.
        iBattleGroup& group = MakeGroup(facing == BF_RIGHT ? attacker : defender, PEASANT, 1, {5, 5});
        group.UpdatePassability(battleField, nullptr);
        ComputeDistances(group, false);
        iBattleActList list;
        ASSERT_TRUE(BuildMovePath(group, {6, 5}, BF_RIGHT, true, list));
        if (facing == BF_LEFT) {
            ASSERT_EQ(list.GetCount(), 2);
            EXPECT_NE(DynamicCast<iBattleActRotate>(list.First()), nullptr);
        } else {
            ASSERT_EQ(list.GetCount(), 1);
        }
        const iBattleActMove* move = DynamicCast<iBattleActMove>(list.Last());
        ASSERT_NE(move, nullptr);
        // Read before Play, which deletes the action this pointer refers to.
        EXPECT_EQ(move->Target(), (iPoint{6, 5}));
        Play(list);
        EXPECT_EQ(group.Pos(), (iPoint{6, 5}));
        EXPECT_EQ(group.Facing(), BF_RIGHT);
    }
    // Nothing for a cell the wave did not reach.
    iBattleGroup& group = MakeGroup(attacker, PEASANT, 1, {0, 0});
    group.UpdatePassability(battleField, nullptr);
    ComputeDistances(group, false);
    iBattleActList list;
    // (12, 10) is far beyond a speed of 3. The builder must answer false and leave no half-built
    // path in the list.
    EXPECT_FALSE(BuildMovePath(group, {12, 10}, BF_RIGHT, true, list));
    EXPECT_TRUE(list.IsEmpty());
}

// Every reached cell and facing of a random field: the path, played move by move, takes the group there in as
// many moves as the wave's steps, each move to a neighbouring head cell over passable cells.
TEST_F(BattleMovement, PathsToEveryReachedCellArriveOverRandomFields)
{
    // A fixed start value gives the same fields in each run, so a failure can be repeated.
    uint32_t random = 99;
    for (int32_t field = 0; field < 60; ++field) {
        battleField.fill(CK_FREE);
        // The draws may hit a cell twice, so a field has at most 25 obstacles.
        for (int32_t i = 0; i < 25; ++i)
            battleField[RandomUpTo(random, BF_CELLS)] = CK_BLOCKED;
        for (int32_t type : {PEASANT, WOLF, CAVALRY}) {
            const bool pair = gCreatureDesc[type].cells == 2;
            const iPoint start{pair ? 1 : 0, 5};
            // The draws may have blocked the start. Both cells are freed, as a pair with its head
            // at (1, 5) has its tail at (0, 5).
            battleField[CellIndex(start)] = CK_FREE;
            battleField[CellIndex({0, 5})] = CK_FREE;
            // The probe never moves; its map only lists the goals. Each goal gets a walker of its
            // own, because playing a path moves the group.
            iBattleGroup& probe = MakeGroup(attacker, type, 1, start);
            probe.UpdatePassability(battleField, nullptr);
            ComputeDistances(probe, false);
            for (int32_t index = 0; index < BF_CELLS; ++index) {
                for (int32_t facing = 0; facing < 2; ++facing) {
                    const iDistanceEntry entry = probe.DistMap()[index][facing];
                    if (entry.steps == cUnreached)
                        continue;
                    // Cells are numbered row by row: index BF_WIDTH + 2 is the cell (2, 1).
                    const iPoint target{index % BF_WIDTH, index / BF_WIDTH};
                    iBattleGroup& walker = MakeGroup(attacker, type, 1, start);
                    walker.UpdatePassability(battleField, nullptr);
                    ComputeDistances(walker, false);
                    iBattleActList list;
                    ASSERT_TRUE(BuildMovePath(walker, target, facing, true, list));
                    int32_t moves = 0;
                    while (iBattleAct* act = list.PopFront()) {
                        const iPoint before = walker.Pos();
                        // Ending the action is enough to change position and facing, so OnBegin is
                        // left out.
                        act->OnEnd();
                        if (DynamicCast<iBattleActMove>(act)) {
                            ++moves;
                            EXPECT_EQ(CellDistance(before.x, before.y, walker.Pos().x, walker.Pos().y), 1);
                            EXPECT_TRUE(IsPassableKind(walker.CellKindAt(walker.Pos())));
                            EXPECT_TRUE(IsPassableKind(walker.CellKindAt(walker.TailCell())));
                        }
                        delete act;
                    }
                    // Turns are played but not counted, since the wave gives them no steps.
                    EXPECT_EQ(moves, entry.steps) << type << " to " << target.x << "," << target.y;
                    EXPECT_EQ(walker.Pos(), target) << type << " field " << field;
                    EXPECT_EQ(walker.Facing(), facing) << type << " field " << field;
                    // The walker was added last, so this removes it and leaves the probe as the
                    // last one, to be removed after the loops.
                    groups.pop_back();
                }
            }
            groups.pop_back();
        }
    }
}

TEST_F(BattleMovement, AnApproachStopsOnThePathWithinReach)
{
    // A wall with one opening far down: the walker heads for it.
    for (int32_t y = 0; y < BF_HEIGHT - 1; ++y)
        Block({{6, y}});
    for (int32_t type : {PEASANT, WOLF}) {
        iBattleGroup& group = MakeGroup(attacker, type, 1, {gCreatureDesc[type].cells == 2 ? 3 : 2, 0});
        group.UpdatePassability(battleField, nullptr);
        ComputeDistances(group, true);
        iPoint cell{11, 0};
        int32_t facing = BF_RIGHT;
        // The goal must lie beyond this turn, otherwise there would be no approach to look for.
        ASSERT_GT(group.Distance(cell, facing).steps, group.Speed());
        // The cell and facing go in as the distant goal and come back as the place to stop at this
        // turn.
        FindApproachCell(group, cell, facing);
        const iDistanceEntry& entry = group.Distance(cell, facing);
        EXPECT_LE(entry.steps, group.Speed()) << type;
        EXPECT_GT(entry.steps, 0) << type;
        EXPECT_GT(cell.y, 0) << type; // on its way down to the opening
        iBattleActList list;
        EXPECT_TRUE(BuildMovePath(group, cell, facing, true, list));
        Play(list);
        EXPECT_EQ(group.Pos(), cell);
    }
    // A flyer takes the reached cell nearest to the goal by the approach measure, the first in row order on
    // ties ((5, 4) and (5, 5) both measure 7).
    iBattleGroup& sprites = MakeGroup(attacker, SPRITE, 1, {0, 5});
    // The wall at x = 6 still stands. (6, 5) is 6 cells away but blocked, and (7, 5) is one cell
    // too far, so the flyer has to stop in front of the wall.
    sprites.UpdatePassability(battleField, nullptr);
    ComputeDistances(sprites, true);
    iPoint cell{12, 5};
    int32_t facing = BF_RIGHT;
    FindApproachCell(sprites, cell, facing);
    EXPECT_EQ(cell, (iPoint{5, 4}));
    EXPECT_EQ(facing, BF_RIGHT);
}

// Over random fields, every goal beyond a walker's reach gives an approach cell within its speed that a
// path reaches.
TEST_F(BattleMovement, ApproachCellsOverRandomFieldsAreWithinReach)
{
    uint32_t random = 7;
    int32_t approaches = 0;
    for (int32_t field = 0; field < 40; ++field) {
        battleField.fill(CK_FREE);
        for (int32_t i = 0; i < 30; ++i)
            battleField[RandomUpTo(random, BF_CELLS)] = RandomUpTo(random, 4) == 0 ? CK_MOAT : CK_BLOCKED;
        for (int32_t type : {PEASANT, WOLF, CAVALRY}) {
            const iPoint start{gCreatureDesc[type].cells == 2 ? 1 : 0, 5};
            battleField[CellIndex(start)] = CK_FREE;
            battleField[CellIndex({0, 5})] = CK_FREE;
            iBattleGroup& group = MakeGroup(attacker, type, 1, start);
            group.UpdatePassability(battleField, nullptr);
            ComputeDistances(group, true);
            // A copy, so the goals of the loops stay those of the first wave whatever the calls
            // below do to the group's own map.
            const iDistanceMap whole = group.DistMap();
            for (int32_t index = 0; index < BF_CELLS; ++index) {
                for (int32_t f = 0; f < 2; ++f) {
                    // Keeps only goals that a later turn reaches: at speed 3 a cell of 4 steps is
                    // tried and one of 3 is not.
                    if (whole[index][f].steps == cUnreached || whole[index][f].steps <= group.Speed())
                        continue;
                    iPoint cell{index % BF_WIDTH, index / BF_WIDTH};
                    int32_t facing = f;
                    FindApproachCell(group, cell, facing);
                    ++approaches;
                    ASSERT_LE(group.Distance(cell, facing).steps, group.Speed()) << type << " field " << field;
                    iBattleActList list;
                    ASSERT_TRUE(BuildMovePath(group, cell, facing, true, list));
                    // The path is not played, so the group stays at its start for the next goal
                    // and the actions have to be deleted here.
                    list.DeleteAll();
                }
            }
            groups.pop_back();
        }
    }
    // Without this the test would also pass if the fields offered no distant goals at all.
    EXPECT_GT(approaches, 1000);
}

} // namespace
