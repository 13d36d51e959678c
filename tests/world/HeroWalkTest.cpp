// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's walk: planning, paying on arrival, stopping, and what the hero meets at the end of its route.
#include "PlayWorld.h"
#include "world/iRouteFinder.h"

#include <gtest/gtest.h>

namespace {

using playworld::PlayWorld;

// A world of grass with a human (0, at the device) and a computer player (1); the game has started.
struct Walk : PlayWorld
{
    iPlayer& human = Player(0);
    iPlayer& computer = Player(1, PCT_COMPUTER);

    // Columns run from 0 to 19 and rows from 0 to 11, so (20, 3) is just off the map.
    Walk() : PlayWorld(20, 12) {}

    // A hero who sees the whole map.
    iHero& Scout(iPlayer& owner, iPoint cell)
    {
        iHero& hero = Hero(owner, cell);
        // With wide sight nothing new appears during the walk. Otherwise an object coming into
        // view could end it before the thing under test does.
        hero.GetBaseStats()[STAT_SCOUTING] = 20;
        return hero;
    }

    // Called once a test has placed its heroes, castles and objects. It hands the first turn to
    // the human; a test of the computer's walk starts the turn itself.
    void Begin()
    {
        Start();
        world.StartFirstTurn(0, true);
    }
};

// MoveTo works in two taps: the first plans and stores a route, and a second one on the route's
// end walks it. Most tests below call it twice with the same cell for that reason.
TEST(HeroWalk, TravelPointsArePaidOnArrivalAndAStepStartsOnlyWhenTheyCoverIt)
{
    Walk w;
    iHero& hero = w.Hero(w.human, {2, 5}, 6);
    w.Begin();
    // Half of the route's 24 points: the two steps to (4, 5) use up all 12, and the third cannot
    // start.
    hero.SetTravelPoints(12);
    hero.MoveTo({6, 5});
    ASSERT_EQ(hero.Route().Steps().GetSize(), 4u);
    EXPECT_EQ(hero.Route().TotalCost(), 24);
    EXPECT_EQ(hero.GetPos(), (iPoint{2, 5})); // planning does not walk
    EXPECT_TRUE(hero.NotMovedToday());

    hero.MoveTo({6, 5}); // the route's end: the walk starts
    EXPECT_EQ(hero.GetPos(), (iPoint{4, 5}));
    EXPECT_EQ(hero.GetTravelPoints(), 0);
    EXPECT_FALSE(hero.IsWalking());
    EXPECT_FALSE(hero.NotMovedToday());
    // Steps already walked are taken off the front and the origin follows the hero, so what
    // remains is a valid route from where it stands.
    EXPECT_EQ(hero.Route().Steps().GetSize(), 2u);
    EXPECT_EQ(hero.Route().GetOrigin(), (iPoint{4, 5}));
    EXPECT_EQ(hero.GetFacing(), 3);
    EXPECT_EQ(w.world.GetCellObj({4, 5}), &hero);
    EXPECT_EQ(w.world.GetCellObj({2, 5}), nullptr);
    EXPECT_TRUE(w.sink.Saw("stop"));

    // The next day the route is planned again to the same end and walked to it.
    hero.NewDay();
    hero.Select();
    hero.MoveTo({6, 5});
    EXPECT_EQ(hero.GetPos(), (iPoint{6, 5}));
    EXPECT_TRUE(hero.Route().IsEmpty());
}

// The last step costs 5 when the monster is straight ahead and 7 when it is diagonal. The hero
// pays that step as well, although it stays on the cell before.
TEST(HeroWalk, AMonsterAtTheEndIsEngagedFromTheNeighbouringCellForTheGoalsCost)
{
    struct Case
    {
        iPoint monster;
        int32_t lastCost;
    };
    for (const Case& c : {Case{{8, 5}, 5}, Case{{8, 6}, 7}}) {
        Walk w;
        iHero& hero = w.Hero(w.human, {4, 5});
        w.Monster(c.monster);
        w.Begin();
        hero.MoveTo(c.monster);
        ASSERT_FALSE(hero.Route().IsEmpty());
        EXPECT_EQ(hero.Route().Steps().Back().action, PA_ATTACK);
        EXPECT_EQ(hero.Route().Steps().Back().cost, c.lastCost);
        const int32_t before = hero.GetTravelPoints();
        const int32_t total = hero.Route().TotalCost();
        hero.MoveTo(c.monster);
        EXPECT_EQ(hero.GetPos(), (iPoint{7, 5}));
        EXPECT_EQ(hero.GetTravelPoints(), before - total);
        EXPECT_TRUE(hero.Route().IsEmpty());
        // The origin moves to the goal although the hero itself stays at (7, 5), so the two differ
        // after an attack.
        EXPECT_EQ(hero.Route().GetOrigin(), c.monster);
        EXPECT_FALSE(hero.IsWalking());
    }
}

TEST(HeroWalk, PlanningRefusesCellsOffTheMapUnreachableOrUnexplored)
{
    Walk w;
    iHero& hero = w.Hero(w.human, {2, 2});
    // The column at x = 10 is filled in all 12 rows, so no way leads around it.
    for (int32_t y = 0; y < 12; ++y) {
        w.world.At(10, y) = MakeCell(0, 0, 0, 0); // a river across the map
    }
    w.Begin();
    iPath scratch;
    EXPECT_FALSE(hero.FindPath(scratch, {-1, 3}));
    EXPECT_FALSE(hero.FindPath(scratch, {20, 3}));
    EXPECT_FALSE(hero.FindPath(scratch, {15, 3})); // never seen
    w.human.Fog().RevealDisc({15, 3}, 3);
    // The cost map depends on what the player has explored, so it has to be marked after the fog
    // is changed by hand; otherwise the next search could still work from the old state.
    w.human.MarkCostMapDirty();
    EXPECT_FALSE(hero.FindPath(scratch, {15, 3})); // seen, but across the river
    EXPECT_TRUE(scratch.IsEmpty());
    EXPECT_TRUE(hero.FindPath(scratch, {5, 5}));
    EXPECT_TRUE(hero.Route().IsEmpty()); // a scratch route leaves the hero's own alone
    hero.MoveTo({2, 2});                 // its own cell plans nothing
    hero.MoveTo({40, 40});
    EXPECT_TRUE(hero.Route().IsEmpty());
}

TEST(HeroWalk, TappingWhileTheHeroWalksStopsItAtTheNextCell)
{
    struct TappingSink : playworld::RecordingSink
    {
        iPoint end;
        void OnHeroStep(iHero& hero, const iPathStep& step) override
        {
            // The counter is 0 on the first step and 1 on the second, so the tap comes once,
            // during the second step. As the hero is already walking, MoveTo on the route's end
            // means stop, not start.
            if (steps++ == 1) {
                hero.MoveTo(end); // the second step is being shown
            }
            iGameSink::OnHeroStep(hero, step);
        }
    };
    Walk w;
    TappingSink tapping;
    w.world.SetSink(&tapping);
    iHero& hero = w.Scout(w.human, {2, 5});
    w.Begin();
    tapping.end = {9, 5};
    hero.MoveTo({9, 5});
    hero.MoveTo({9, 5});
    // The step being shown is completed, from (3, 5) to (4, 5), and the rest of the route is kept
    // so the player can resume it.
    EXPECT_EQ(hero.GetPos(), (iPoint{4, 5}));
    EXPECT_TRUE(hero.Route().EndsAt({9, 5}));
    EXPECT_FALSE(hero.IsWalking());
    // The sink is declared after the world and so destroyed before it; the world must not keep a
    // pointer to it.
    w.world.SetSink(nullptr);
}

TEST(HeroWalk, AMapEventStopsTheWalkOnlyForThePlayersItAppliesTo)
{
    Walk w;
    iHero& hero = w.Scout(w.human, {2, 5});
    auto* other = new iMapEvent({4, 5});
    // The mask has one bit per player id. Bit 1 is the computer, so the human walks over (4, 5);
    // the event with bit 0 at (6, 5) stops the hero.
    other->SetPlayerMask(1u << 1);
    w.world.AddMapEvent(other);
    auto* own = new iMapEvent({6, 5});
    own->SetPlayerMask(1u << 0);
    w.world.AddMapEvent(own);
    w.Begin();
    hero.MoveTo({9, 5});
    hero.MoveTo({9, 5});
    EXPECT_EQ(hero.GetPos(), (iPoint{6, 5}));
    EXPECT_FALSE(hero.IsWalking());
    EXPECT_TRUE(hero.Route().EndsAt({9, 5}));
}

TEST(HeroWalk, AnEmptyEnemyCastleIsCapturedAndAGarrisonedOneBesieged)
{
    for (bool garrisoned : {false, true}) {
        Walk w;
        iHero& hero = w.Scout(w.human, {2, 8});
        iCastle& castle = w.Castle({8, 8}, &w.computer, 0, u"Far");
        // A second hero keeps the computer in the game when it loses its only castle, so that no
        // defeat mixes with the capture.
        w.Hero(w.computer, {15, 2});
        castle.Garrison().Clear();
        if (garrisoned) {
            // One creature in slot 0 is enough to turn the last step from entering into attacking.
            castle.Garrison().SetStack(0, 0, 1);
        }
        w.Begin();
        hero.MoveTo({8, 8});
        ASSERT_FALSE(hero.Route().IsEmpty());
        EXPECT_EQ(hero.Route().Steps().Back().action, garrisoned ? PA_ATTACK : PA_ENTER);
        hero.MoveTo({8, 8});
        if (garrisoned) {
            // Besieged from below or from the right: a castle is entered moving up or left.
            EXPECT_EQ(ChebyshevDist(hero.GetPos(), castle.GetPos()), 1);
            // Of the cells around (8, 8), only (9, 8), (8, 9) and (9, 9) have a sum of 17 or more;
            // (7, 9) and (9, 7) give 16 and are ruled out.
            EXPECT_GE(hero.GetPos().x + hero.GetPos().y, 17);
            EXPECT_EQ(w.sink.calls.back(), "battle " + std::to_string(BMK_CASTLE));
            EXPECT_EQ(castle.GetOwnerPlayer(), &w.computer);
        } else {
            EXPECT_EQ(hero.GetPos(), (iPoint{8, 8}));
            EXPECT_EQ(hero.GetStandingIn(), &castle);
            EXPECT_EQ(castle.GetOwnerPlayer(), &w.human);
            EXPECT_EQ(w.human.GetCurCastle(), &castle);
            EXPECT_TRUE(w.computer.Castles().IsEmpty());
            EXPECT_EQ(w.human.Stats()[STAT_INCOME_GOLD], cCastleGoldIncome);
            EXPECT_EQ(w.computer.Stats()[STAT_INCOME_GOLD], 0);
            EXPECT_TRUE(w.sink.Saw("castle screen"));
        }
    }
}

TEST(HeroWalk, ACastleWithoutAHeroLeftDefeatsItsOwnerOnceCaptured)
{
    Walk w;
    iHero& hero = w.Hero(w.human, {6, 8});
    w.Castle({8, 8}, &w.computer).Garrison().Clear();
    w.Begin();
    hero.MoveTo({8, 8});
    hero.MoveTo({8, 8});
    // Capturing alone removes nobody. The loser, left without castle or hero, drops out in the
    // next Process, which then reports the victory.
    EXPECT_EQ(w.world.Players().GetCount(), 2);
    w.world.Process(0);
    EXPECT_EQ(w.world.Players().GetCount(), 1);
    EXPECT_TRUE(w.sink.Saw("victory"));
}

TEST(HeroWalk, HeroesMeetTheirOwnAndFightTheOthersAsSiegeWhenInACastle)
{
    Walk w;
    iHero& hero = w.Hero(w.human, {2, 2});
    w.Hero(w.human, {5, 2});
    w.Hero(w.computer, {2, 6});
    iCastle& keep = w.Castle({6, 6}, &w.computer);
    // The hero stands in the castle's own cell, so an attack on that cell must be reported as a
    // siege, not as a battle between heroes.
    w.Hero(w.computer, keep.GetPos());
    w.Begin();
    struct Case
    {
        iPoint target;
        std::string call;
    };
    const Case cases[] = {
        {{5, 2}, "meeting"},
        {{2, 6}, "battle " + std::to_string(BMK_HERO)},
        {{6, 6}, "battle " + std::to_string(BMK_CASTLE)},
    };
    for (const Case& c : cases) {
        // The three targets are visited by the same hero within one day, so its points are topped
        // up before each walk.
        hero.SetTravelPoints(1000);
        hero.MoveTo(c.target);
        hero.MoveTo(c.target);
        EXPECT_EQ(w.sink.calls.back(), c.call);
        EXPECT_TRUE(hero.Route().IsEmpty());
    }
}

TEST(HeroWalk, AComputerHeroStopsWhenItsOwnerSeesSomethingNew)
{
    Walk w;
    iHero& hero = w.Hero(w.computer, {2, 5});
    w.Hero(w.human, {18, 11});
    w.Chest({11, 5});
    w.Start();
    w.world.StartFirstTurn(1, true);
    // The hero's own sight ends around x = 6, so the goal and the cells before it are revealed by
    // hand; planning refuses unexplored cells.
    w.computer.Fog().RevealDisc({9, 5}, 3);
    w.computer.MarkCostMapDirty();
    iPath route;
    ASSERT_TRUE(hero.FindPath(route, {9, 5}));
    hero.SetRoute(route);
    hero.Step();
    // From (6, 5) the hero's disc of 4 reaches the corners of the chest's cell: the walk ends there.
    EXPECT_EQ(hero.GetPos(), (iPoint{6, 5}));
    EXPECT_TRUE(hero.Route().IsEmpty());
    // The walk has used up the notice of the new object; left set, it would stop the next walk
    // too.
    EXPECT_FALSE(w.computer.HasNewlySeen());
}

TEST(HeroWalk, AHumanHeroStopsWhenSomethingComesIntoSightOnItsRoute)
{
    for (bool onRoute : {true, false}) {
        Walk w;
        iHero& hero = w.Hero(w.human, {2, 5});
        // The chest at (9, 1) also comes into view, four cells from (9, 5), but it is not on the
        // route and must not stop the hero.
        w.Chest(onRoute ? iPoint{10, 5} : iPoint{9, 1});
        w.Begin();
        // The corridor was explored before; what stands in it now is out of sight.
        for (int32_t x = 2; x <= 13; ++x) {
            w.human.Fog().RevealDisc({x, 5}, 1);
        }
        // The order matters: dim everything, let the update light up what the hero sees now, then
        // forget the changes this caused, so that only sights met during the walk count as new.
        w.human.Fog().DimVisible();
        w.human.UpdateFog();
        w.human.ClearVisibilityChanges();
        hero.MoveTo({12, 5});
        ASSERT_TRUE(hero.Route().EndsAt({12, 5}));
        EXPECT_TRUE(hero.Route().Contains({10, 5})); // unseen objects do not bend a human's route
        hero.MoveTo({12, 5});
        // From (5, 5) the hero's disc of 4 reaches the corners of the cell (10, 5).
        EXPECT_EQ(hero.GetPos(), (onRoute ? iPoint{5, 5} : iPoint{12, 5})) << onRoute;
        EXPECT_TRUE(hero.Route().IsEmpty());
    }
}

TEST(HeroWalk, ATargetThatChangesOnTheWayEndsTheWalk)
{
    Walk w;
    iHero& hero = w.Hero(w.human, {2, 5});
    iMapMonster& monster = w.Monster({7, 5});
    w.Begin();
    hero.MoveTo({7, 5});
    ASSERT_EQ(hero.Route().Steps().Back().action, PA_ATTACK);
    w.world.RemoveMonster(&monster);
    hero.MoveTo({7, 5});
    // The hero takes one step, then the walk ends: the planned attack no longer fits the empty
    // cell, and the route is dropped instead of being kept for later.
    EXPECT_EQ(hero.GetPos(), (iPoint{3, 5}));
    EXPECT_TRUE(hero.Route().IsEmpty());
}

TEST(HeroWalk, AHeroLeavesAConstructionOnlyToTheRightOrDown)
{
    Walk w;
    iVisitable& shrine = w.Visitable({6, 6});
    iHero& hero = w.Hero(w.human, shrine.GetPos());
    w.Begin();
    ASSERT_EQ(hero.GetStandingIn(), &shrine);
    hero.MoveTo({3, 3});
    ASSERT_FALSE(hero.Route().IsEmpty());
    const iPoint first = hero.Route().First().GetCell();
    // The goal lies up and to the left, yet the first step may only go to (7, 6), (6, 7) or (7,
    // 7), so the route has to bend around the shrine.
    EXPECT_TRUE(first.x >= 6 && first.y >= 6 && first != shrine.GetPos());
    // Entering it again comes from the lower right.
    hero.MoveTo({3, 3});
    hero.SetTravelPoints(1000);
    hero.MoveTo(shrine.GetPos());
    ASSERT_FALSE(hero.Route().IsEmpty());
    EXPECT_EQ(hero.Route().Steps().Back().action, PA_ENTER);
    const auto& steps = hero.Route().Steps();
    // In a route of one step there is no earlier cell, so the hero's own position is the one it
    // enters from.
    const iPoint before = steps.GetSize() > 1 ? steps[steps.GetSize() - 2].GetCell() : hero.GetPos();
    EXPECT_TRUE(before.x >= 6 && before.y >= 6);
    hero.MoveTo(shrine.GetPos());
    EXPECT_EQ(hero.GetStandingIn(), &shrine);
    // The cell reports the hero, not the shrine it stands in; the shrine is reached through
    // GetStandingIn.
    EXPECT_EQ(w.world.GetCellObj(shrine.GetPos()), &hero);
}

} // namespace
