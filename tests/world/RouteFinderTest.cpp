// SPDX-License-Identifier: GPL-3.0-or-later
// The route and the route finder: costs, shapes, the masks of constructions and castles, limits and borders.
#include "world/iPath.h"
#include "world/iRouteFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Runs the route finder over small hand-made cost grids and checks the routes, their costs and the
// refusals. A test fills a grid, changes single cells where it needs roads or walls, and hands it
// to Search, which makes a new finder for each call and returns the result code together with the
// route. Cells and DirectionOf then turn a route into cells or step directions that can be
// compared. A grid changed within a test stays changed for that test's later searches.
struct CostMap
{
    iGrid2D<int8_t> grid;

    CostMap(int32_t width, int32_t height, int8_t cost)
    {
        // The grid gets its size first, because the fill writes width * height cells in one run.
        grid.Init(width, height);
        std::fill_n(grid.GetCells(), width * height, cost);
    }
};

struct Found
{
    // 1 when a route was found, -1 when there is none.
    int32_t result;
    iPath route;
};

Found Search(const CostMap& map, iPoint start, iPoint goal, uint32_t exitMask = cAnyDirection,
             uint32_t entryMask = cAnyDirection)
{
    // The route starts empty with its origin at the start cell, and the finder fills it in place.
    Found found{0, iPath(start)};
    found.result = iRouteFinder(map.grid).Search(start, goal, found.route, exitMask, entryMask);
    return found;
}

std::vector<iPoint> Cells(const iPath& route)
{
    std::vector<iPoint> cells;
    for (const iPathStep& step : route.Steps()) {
        cells.push_back(step.GetCell());
    }
    return cells;
}

// The direction of the step from a to b.
int32_t DirectionOf(iPoint a, iPoint b)
{
    // A path of a single step is enough for FacingToward. The cells need not be neighbours, and
    // equal cells give 0, which is also a real direction.
    iPath step(a);
    step.PushFront(b, 0);
    return FacingToward(step);
}

TEST(Route, SmallOperations)
{
    iPath route({2, 2});
    EXPECT_TRUE(route.IsEmpty());
    EXPECT_EQ(route.TotalCost(), 0);
    EXPECT_FALSE(route.EndsAt({2, 2}));
    EXPECT_EQ(FacingToward(route), 0);
    // Steps are put in from the goal backwards, so (3,3) ends up first and the total is 7 + 9 =
    // 16.
    route.PushFront({4, 4}, 9);
    route.PushFront({3, 3}, 7);
    EXPECT_EQ(route.GetFirstStepCost(), 7);
    EXPECT_EQ(route.TotalCost(), 16);
    EXPECT_TRUE(route.EndsAt({4, 4}));
    EXPECT_TRUE(route.Contains({3, 3}));
    EXPECT_FALSE(route.Contains({2, 2})); // the origin is not a step
    EXPECT_EQ(route.First().action, PA_MOVE);
    EXPECT_EQ(route.PopFront().GetCell(), (iPoint{3, 3}));
    EXPECT_EQ(route.Steps().GetSize(), 1u);

    const iPoint at{5, 5};
    // Each direction must come back unchanged from the offset tables, and turning round twice must
    // restore it.
    for (int32_t d = 0; d < DIRECTION_COUNT; ++d) {
        EXPECT_EQ(DirectionOf(at, {at.x + cDirDx[d], at.y + cDirDy[d]}), d);
        EXPECT_EQ(OppositeDirection(OppositeDirection(d)), d);
    }
    EXPECT_EQ(DirectionOf(at, {9, 1}), 2); // by the signs only
    EXPECT_EQ(DirectionOf(at, at), 0);
}

TEST(RouteFinder, NeighboursCostTheCellStraightAndOneAndAHalfTimesDiagonally)
{
    const CostMap map(8, 8, 6);
    const Found straight = Search(map, {3, 3}, {4, 3});
    ASSERT_EQ(straight.result, 1);
    ASSERT_EQ(straight.route.Steps().GetSize(), 1u);
    EXPECT_EQ(straight.route.First().cost, 6);
    const Found diagonal = Search(map, {3, 3}, {2, 2});
    ASSERT_EQ(diagonal.result, 1);
    EXPECT_EQ(diagonal.route.First().cost, 9);
    EXPECT_EQ(RouteHeuristic({0, 0}, {3, 1}), 5 * 4 - 3);

    // Equal routes of 15: the one the search meets first, straight then diagonal.
    const Found two = Search(map, {0, 0}, {2, 1});
    ASSERT_EQ(two.result, 1);
    // The rival is (1,1) then (2,1), at 9 + 6. This fixes the choice between equal routes, so a
    // new order of visiting neighbours can fail here although the cost stays 15.
    EXPECT_EQ(Cells(two.route), (std::vector<iPoint>{{1, 0}, {2, 1}}));
    // Each step keeps its own cost, not a running total: 6 and 9, not 6 and 15.
    EXPECT_EQ(two.route.Steps()[0].cost, 6);
    EXPECT_EQ(two.route.Steps()[1].cost, 9);
    EXPECT_EQ(two.route.GetOrigin(), (iPoint{0, 0}));
}

TEST(RouteFinder, CheapCellsDrawTheRouteAndNegativeCellsAreNeverEntered)
{
    CostMap map(9, 5, 12);
    for (int32_t x = 0; x < 9; ++x) {
        map.grid.At(x, 4) = 2; // a road along the bottom row
    }
    // Rows 0 to 3 of column 4 are closed, which leaves (4,4) on the road as the one gap between
    // the two halves.
    for (int32_t y = 0; y < 4; ++y) {
        map.grid.At(4, y) = cCostBlocked; // a wall down to the road
    }
    const Found found = Search(map, {1, 1}, {7, 1});
    ASSERT_EQ(found.result, 1);
    for (const iPathStep& step : found.route.Steps()) {
        EXPECT_GE(map.grid.At(step.x, step.y), 0);
    }
    EXPECT_TRUE(found.route.Contains({4, 4}));

    // The goal gets no exemption: a negative cost on it refuses the search even when its
    // neighbours are open.
    map.grid.At(7, 1) = cCostObject;
    EXPECT_EQ(Search(map, {1, 1}, {7, 1}).result, -1);
    map.grid.At(7, 1) = cCostBlocked;
    const Found none = Search(map, {1, 1}, {7, 1});
    EXPECT_EQ(none.result, -1);
    EXPECT_TRUE(none.route.IsEmpty());
}

TEST(RouteFinder, AConstructionIsEnteredFromTheLowerRightAndACastleLeftOnlyRightOrDown)
{
    const CostMap map(12, 12, 6);
    struct Case
    {
        iPoint start;
        uint32_t entryMask;
        std::vector<int32_t> allowed; // directions of the last step
    };
    // Directions run clockwise with 2 as up and right, so 7 is left, 0 up and left, 1 up. From
    // (2,2) the direct way would arrive going down and right, 4, so the mask forces a walk round
    // the goal.
    const Case cases[] = {
        {{2, 2}, cConstructionEntry, {0, 1, 7}}, {{5, 9}, cConstructionEntry, {0, 1, 7}},
        {{9, 5}, cConstructionEntry, {0, 1, 7}}, {{2, 2}, cCastleEntry, {1, 7}},
        {{1, 9}, cCastleEntry, {1, 7}},
    };
    for (const Case& c : cases) {
        const Found found = Search(map, c.start, {5, 5}, cAnyDirection, c.entryMask);
        ASSERT_EQ(found.result, 1);
        const auto& steps = found.route.Steps();
        // The start is not a step, so it stands in as the cell before the goal when the route has
        // one step.
        const iPoint before = steps.GetSize() > 1 ? steps[steps.GetSize() - 2].GetCell() : c.start;
        const int32_t last = DirectionOf(before, found.route.GetEnd());
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), last), c.allowed.end())
            << "from " << c.start.x << "," << c.start.y << " the last step went " << last;
    }

    // The exit mask binds the first step alone. Even for the goal (2,2), up and left of the
    // castle, the hero must first go right, 3, or down, 5.
    for (const iPoint goal : {iPoint{5, 2}, iPoint{2, 5}, iPoint{2, 2}, iPoint{9, 9}}) {
        const Found found = Search(map, {5, 5}, goal, cCastleExit);
        ASSERT_EQ(found.result, 1);
        const int32_t first = DirectionOf({5, 5}, found.route.First().GetCell());
        EXPECT_TRUE(first == 3 || first == 5) << "first step " << first;
    }
    const Found out = Search(map, {5, 5}, {2, 2}, cConstructionExit);
    ASSERT_EQ(out.result, 1);
    const int32_t first = DirectionOf({5, 5}, out.route.First().GetCell());
    // A construction also lets the hero out diagonally, down and right, which is 4.
    EXPECT_TRUE(first >= 3 && first <= 5);
}

TEST(RouteFinder, ARouteOf2048OrMoreFailsAlthoughTheGoalIsConnected)
{
    // One row: every step is straight and costs 16, so 127 steps make 2032 and 128 make 2048.
    const CostMap row(256, 1, 16);
    const Found near = Search(row, {0, 0}, {127, 0});
    ASSERT_EQ(near.result, 1);
    EXPECT_EQ(near.route.TotalCost(), 2032);
    EXPECT_EQ(near.route.Steps().GetSize(), 127u);
    EXPECT_EQ(Search(row, {0, 0}, {128, 0}).result, -1);
    // The same goal is 127 steps from the other end, again 2032, so the refusal above comes from
    // the length and not from the cell.
    EXPECT_EQ(Search(row, {255, 0}, {128, 0}).result, 1);
}

TEST(RouteFinder, TheLargestMapIsCrossedWithoutLeavingIt)
{
    // A cost of 1 keeps even 255 steps far below the limit of 2048, so only the borders are put to
    // the test.
    const CostMap map(256, 256, 1);
    for (const iPoint goal : {iPoint{255, 255}, iPoint{255, 0}, iPoint{0, 255}}) {
        const Found found = Search(map, {0, 0}, goal);
        ASSERT_EQ(found.result, 1);
        EXPECT_EQ(found.route.GetEnd(), goal);
        for (const iPathStep& step : found.route.Steps()) {
            EXPECT_TRUE(step.x >= 0 && step.x < 256 && step.y >= 0 && step.y < 256);
        }
    }
    // In a map one cell wide every sideways neighbour lies off the map; the route is 39 straight
    // steps.
    const CostMap column(1, 40, 6);
    EXPECT_EQ(Search(column, {0, 0}, {0, 39}).result, 1);
}

TEST(RouteFinder, EndsOffTheMapOrWalledInGiveNoRoute)
{
    CostMap map(10, 10, 6);
    EXPECT_EQ(Search(map, {0, 0}, {10, 3}).result, -1);
    EXPECT_EQ(Search(map, {0, 0}, {-1, 3}).result, -1);
    EXPECT_EQ(Search(map, {3, 30}, {1, 1}).result, -1);
    // The ring closes all eight neighbours of (7,7) but leaves the goal's own cost at 6, so the
    // failure comes from the ring.
    for (int32_t d = 0; d < DIRECTION_COUNT; ++d) {
        map.grid.At(7 + cDirDx[d], 7 + cDirDy[d]) = cCostBlocked;
    }
    EXPECT_EQ(Search(map, {0, 0}, {7, 7}).result, -1);
    // A search after a failed one starts afresh.
    EXPECT_EQ(Search(map, {0, 0}, {1, 1}).result, 1);
}

} // namespace
