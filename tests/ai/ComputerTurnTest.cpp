// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's turn: it always ends, the main hero, the hero limit and hiring, the digging goal.
#include "AIWorld.h"

#include "world/iBldTavern.h"

#include <functional>
#include <string>

namespace {

using aiworld::AIWorld;

// The result of Find is dereferenced unchecked, so id must name a building that the castle's list
// holds.
void Build(iCastle& castle, int32_t id)
{
    castle.Buildings().Find(id)->Build();
}

// Every case gets its own world with computer player 0 and player 1. The set-up runs between Start
// and BeginTurn, so the turn begins with the heroes, walls and gold of the case already in place.
TEST(ComputerTurn, EndsOnEveryHandMadeWorld)
{
    struct Case
    {
        std::string name;
        std::function<void(AIWorld&, iComputerPlayer&)> setUp;
    };
    const Case cases[] = {
        {"nothing at all", [](AIWorld&, iComputerPlayer&) {}},
        {"a castle and no money",
         [](AIWorld& w, iComputerPlayer& p) {
             w.Castle({8, 8}, &p);
         }},
        {"a castle with a tavern and money to hire",
         [](AIWorld& w, iComputerPlayer& p) {
             Build(w.Castle({8, 8}, &p), BLD_TAVERN);
             // Far above the price of a hero, which the hiring test below puts over 2400 and at
             // most 2500 gold.
             p.Resources()[RES_GOLD] = 20000;
             p.NewTavernHero(nullptr);
         }},
        {"a hero walled in",
         [](AIWorld& w, iComputerPlayer& p) {
             w.ArmedHero(p, {5, 5}, ArmyOf({{0, 10}}));
             // The four strips form the border of the square from [3, 3] to [7, 7]. The hero in
             // the middle keeps the 3 x 3 cells inside, so it can still step about but never get
             // out.
             w.Wall(3, 3, 7, 3);
             w.Wall(3, 7, 7, 7);
             w.Wall(3, 3, 3, 7);
             w.Wall(7, 3, 7, 7);
         }},
        {"a hero that sees everything and has nothing to go to",
         [](AIWorld& w, iComputerPlayer& p) {
             w.ArmedHero(p, {5, 5}, ArmyOf({{0, 10}}));
             // The whole fog buffer is overwritten, so no unseen cell is left to serve as a reason
             // to explore.
             std::fill_n(p.Fog().GetBytes(), p.Fog().GetByteCount(), uint8_t{FOG_VISIBLE});
         }},
        {"a hero closed in by monsters far stronger than it",
         [](AIWorld& w, iComputerPlayer& p) {
             w.ArmedHero(p, {5, 5}, ArmyOf({{0, 1}}));
             // One monster stack goes on the neighbour in each direction, so whichever way the
             // hero turns, its first step meets 50 creatures with an army of one.
             for (int32_t dir = 0; dir < DIRECTION_COUNT; ++dir)
                 w.Monster({5 + cDirDx[dir], 5 + cDirDy[dir]}, 23, 50);
         }},
        {"heroes without travel points",
         [](AIWorld& w, iComputerPlayer& p) {
             // The last argument is the hero's travel points. With 0 the turn has to end although
             // neither hero can make a step.
             w.ArmedHero(p, {5, 5}, ArmyOf({{0, 10}}), 0);
             w.ArmedHero(p, {12, 12}, ArmyOf({{0, 10}}), 0);
         }},
        {"two heroes who want to meet and a chest between them",
         [](AIWorld& w, iComputerPlayer& p) {
             // Attack 5 gives this hero the better skills, while the other one brings four times
             // the creatures, 40 against 10. The chest lies one row below the straight line
             // between them.
             iHero& main = w.ArmedHero(p, {5, 5}, ArmyOf({{5, 10}}));
             main.GetBaseStats()[STAT_ATTACK] = 5;
             w.ArmedHero(p, {9, 5}, ArmyOf({{5, 40}}));
             w.Chest({7, 6});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIWorld w;
        iComputerPlayer& computer = w.Computer(0);
        iPlayer& human = w.Player(1);
        w.Start();
        c.setUp(w, computer);
        w.BeginTurn(computer);
        const int32_t ticks = w.PlayTurn(computer);
        // PlayTurn returns the number of ticks the turn took, and 0 stands for a turn that did not
        // end.
        EXPECT_GT(ticks, 0) << "the turn never ended";
        // The turn must also have been handed on: player 1 is now the current one, and the checks
        // below want neither reservations nor build orders left over from the turn.
        EXPECT_EQ(w.world.GetCurPlayer(), &human);
        EXPECT_EQ(computer.Budget().EntryCount(), 0u);
        EXPECT_TRUE(computer.BuildOrders().empty());
    }
}

TEST(ComputerTurn, WithNothingToDoTheFirstStepEndsTheTurn)
{
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    w.Player(1);
    w.Start();
    w.BeginTurn(computer);
    // Without a hero or a castle there is nothing to plan, so exactly one tick is expected, not
    // merely a turn that ends.
    EXPECT_EQ(w.PlayTurn(computer), 1);
}

TEST(ComputerTurn, EveryHeroHasItsGoThenTheTurnPasses)
{
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    w.Player(1);
    w.Start();
    // The heroes stand far apart on open ground and have the same 100 travel points, so each has
    // unseen land around it to walk to.
    iHero& first = w.ArmedHero(computer, {4, 4}, ArmyOf({{0, 10}}), 100);
    iHero& second = w.ArmedHero(computer, {16, 16}, ArmyOf({{0, 10}}), 100);
    w.BeginTurn(computer);
    // BeginTurn already selects a hero, the one that was added first, before any tick of the turn
    // is played.
    EXPECT_EQ(computer.GetCurHero(), &first);
    EXPECT_GT(w.PlayTurn(computer), 2);
    // Both explored towards what they had not seen, until their travel points ran out.
    EXPECT_NE(first.GetPos(), (iPoint{4, 4}));
    EXPECT_NE(second.GetPos(), (iPoint{16, 16}));
    EXPECT_LT(first.GetTravelPoints(), 100);
    EXPECT_LT(second.GetTravelPoints(), 100);
}

TEST(ComputerTurn, TheMainHeroHasTheBestPrimarySkillsAndKeepsThePostOnATie)
{
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    w.Start();
    // Ratings are sums over the primary skills. The figures beside the three calls imply 10 for a
    // point of attack and 6 for a point of knowledge: attack 1 gives 10, knowledge 3 gives 18.
    const auto hero = [&](iPoint cell, int32_t attack, int32_t knowledge) -> iHero& {
        iHero& h = w.ArmedHero(computer, cell, ArmyOf({{0, 1}}));
        h.GetBaseStats()[STAT_ATTACK] = attack;
        h.GetBaseStats()[STAT_KNOWLEDGE] = knowledge;
        return h;
    };
    iHero& a = hero({2, 2}, 1, 0); // 10
    iHero& b = hero({4, 2}, 0, 3); // 18
    iHero& c = hero({6, 2}, 0, 3); // 18, after b
    computer.PickMainHero();
    EXPECT_EQ(computer.GetMainHero(), &b) << "the first of equal ratings";
    c.GetBaseStats()[STAT_KNOWLEDGE] = 3;
    // Hero a comes before b in the order of creation, so a fresh choice of the first best would
    // now give a. That b stays shows that the present main hero wins a tie.
    a.GetBaseStats()[STAT_ATTACK] = 0;
    a.GetBaseStats()[STAT_KNOWLEDGE] = 3; // now a, b and c tie
    computer.PickMainHero();
    EXPECT_EQ(computer.GetMainHero(), &b) << "the main hero keeps the post on a tie";
    // One point of attack lifts c to 18 + 10 = 28 against 18 for the others. Only a strictly
    // better rating takes the post away.
    c.GetBaseStats()[STAT_ATTACK] = 1;
    computer.PickMainHero();
    EXPECT_EQ(computer.GetMainHero(), &c);
}

TEST(ComputerTurn, ALostMainHeroIsReplaced)
{
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    iPlayer& other = w.Computer(1);
    w.Start();
    iHero& main = w.ArmedHero(computer, {2, 2}, ArmyOf({{0, 1}}));
    main.GetBaseStats()[STAT_ATTACK] = 4;
    iHero& second = w.ArmedHero(computer, {6, 2}, ArmyOf({{0, 1}}));
    second.GetBaseStats()[STAT_ATTACK] = 2;
    iHero& enemy = w.ArmedHero(other, {12, 12}, ArmyOf({{0, 1}}));
    computer.PickMainHero();
    ASSERT_EQ(computer.GetMainHero(), &main);

    // An enemy leaving the map only changes the dangers; the main hero leaving makes another the main hero.
    w.world.RemoveHero(&enemy, false);
    computer.OnHeroRemoved(enemy);
    EXPECT_EQ(computer.GetMainHero(), &main);
    w.world.RemoveHero(&main, false);
    computer.OnHeroRemoved(main);
    // With attack 4 gone, the hero with attack 2 is the best of those left.
    EXPECT_EQ(computer.GetMainHero(), &second);

    // Lost in another player's turn, where nobody tells the player: its next turn start drops it.
    iHero& third = w.ArmedHero(computer, {9, 9}, ArmyOf({{0, 1}}));
    third.GetBaseStats()[STAT_DEFENCE] = 1;
    // OnHeroRemoved is left out on purpose here, so until BeginTurn the player still has the
    // removed hero as its main hero. The third hero is then the only candidate.
    w.world.RemoveHero(&second, false);
    w.BeginTurn(computer);
    EXPECT_EQ(computer.GetMainHero(), &third);
}

TEST(ComputerTurn, TheHeroLimitFollowsTheCastlesAndTheMapSize)
{
    struct Case
    {
        int32_t sizeClass;
        int32_t castles;
        int32_t limit;
    };
    // The rows fit castles plus one, capped at the size class plus two: class 0 with 3 castles
    // gives min(4, 2) = 2, and class 2 with 5 castles gives min(6, 4) = 4.
    const Case cases[] = {{0, 0, 1}, {0, 3, 2}, {1, 1, 2}, {2, 5, 4}, {3, 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sizeClass) + " " + std::to_string(c.castles));
        // The map must be wide enough for the largest case: nine castles in steps of four columns
        // reach x = 2 + 4 * 8 = 34.
        AIWorld w(40, 12);
        w.world.SetMapSizeClass(c.sizeClass);
        iComputerPlayer& computer = w.Computer(0);
        for (int32_t i = 0; i < c.castles; ++i)
            w.Castle({2 + 4 * i, 6}, &computer);
        EXPECT_EQ(computer.MaxHeroes(), c.limit);
    }
}

TEST(ComputerTurn, HiresInATavernThatTheBudgetLeavesMoneyFor)
{
    struct Case
    {
        std::string name;
        int32_t gold;
        std::function<void(AIWorld&, iComputerPlayer&, iCastle&)> setUp;
        bool hires;
    };
    const Case cases[] = {
        {"plenty of gold", 20000, [](AIWorld&, iComputerPlayer&, iCastle&) {}, true},
        // The first build order reserves the Peasants' Hut's 200 gold: 2600 leaves 2400, below the price.
        {"gold the build order needs", 2600, [](AIWorld&, iComputerPlayer&, iCastle&) {}, false},
        {"gold for the hire and the build order", 2700, [](AIWorld&, iComputerPlayer&, iCastle&) {}, true},
        {"a hero in the castle", 20000,
         [](AIWorld& w, iComputerPlayer& p, iCastle& castle) {
             w.ArmedHero(p, castle.GetPos(), ArmyOf({{0, 1}}));
         },
         false},
        {"four heroes already", 20000,
         [](AIWorld& w, iComputerPlayer& p, iCastle&) {
             for (int32_t i = 0; i < MAX_HEROES; ++i)
                 w.ArmedHero(p, {2 + 2 * i, 20}, ArmyOf({{0, 1}}));
         },
         false},
        {"no tavern", 20000, [](AIWorld&, iComputerPlayer&, iCastle&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIWorld w;
        w.world.SetMapSizeClass(3);
        iComputerPlayer& computer = w.Computer(0);
        iCastle& castle = w.Castle({10, 10}, &computer);
        // The case is recognised by its name, so renaming it in the table would give it a tavern
        // and turn its expectation round.
        if (c.name != "no tavern") {
            Build(castle, BLD_TAVERN);
        }
        w.Start();
        c.setUp(w, computer, castle);
        computer.NewTavernHero(nullptr);
        // The gold is set after the set-up and before BeginTurn, so the budget of this turn is
        // made from exactly the amount in the table.
        computer.Resources()[RES_GOLD] = c.gold;
        w.BeginTurn(computer);
        // The two cases near the price depend on a build order having reserved its 200 gold: 2700
        // - 200 = 2500 is enough, 2600 - 200 = 2400 is not.
        ASSERT_FALSE(computer.BuildOrders().empty());
        iBldTavern* tavern = computer.ChooseHireTavern();
        EXPECT_EQ(tavern != nullptr, c.hires);
        if (tavern) {
            EXPECT_EQ(tavern, castle.GetTavern(true));
        }
    }
}

TEST(ComputerTurn, TheGoalIsADigSiteOnceEnoughOfThePuzzleIsKnown)
{
    struct Case
    {
        int32_t pieces;
        int32_t difficulty;
        int32_t radius; // -1: no goal
    };
    const Case cases[] = {
        {45, 0, 0},  // the whole puzzle on the easiest level: the artifact's cell
        {36, 2, 2},  // 80 % on hard: a cell within two of it
        {41, 1, 1},  // 91 % on normal: within one
        {36, 1, -1}, // 80 % is not enough on normal
        {0, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pieces) + " pieces, difficulty " + std::to_string(c.difficulty));
        AIWorld w;
        iComputerPlayer& computer = w.Computer(0);
        w.Start();
        w.world.SetDifficulty(c.difficulty);
        w.world.SetObeliskCount(45);
        w.world.SetUltimateCell({10, 10});
        // The count is out of the 45 obelisks set above, so 36 means 36 / 45 = 80 % and 41 means
        // about 91 %.
        computer.SetObelisksVisited(static_cast<uint16_t>(c.pieces));
        computer.ChooseGoal();
        const iPoint goal = computer.GetGoal();
        if (c.radius < 0) {
            EXPECT_EQ(goal, cInvalidPoint);
            continue;
        }
        ASSERT_NE(goal, cInvalidPoint);
        // The distance is the larger of the two coordinate differences, so a radius of 2 allows
        // any cell of the 5 x 5 square around the artifact.
        EXPECT_LE(ChebyshevDist(goal, {10, 10}), c.radius);
        EXPECT_TRUE(w.world.IsFreeLand(goal));
    }

    // No free land around the artifact: no goal.
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    w.Start();
    w.world.SetDifficulty(2);
    w.world.SetObeliskCount(45);
    w.world.SetUltimateCell({10, 10});
    // The wall covers x and y from 8 to 12, exactly the cells within two of [10, 10]. That is the
    // radius which 36 pieces allow on this difficulty, so no candidate remains.
    w.Wall(8, 8, 12, 12);
    computer.SetObelisksVisited(36);
    computer.ChooseGoal();
    EXPECT_EQ(computer.GetGoal(), cInvalidPoint);
}

} // namespace
