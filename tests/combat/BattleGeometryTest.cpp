// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the battlefield geometry: step distances, facings, cell points and the neighbour tables.
#include "combat/BattleGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleGeometry, CellDistanceCountsStepsOverTheShiftedRows)
{
    struct Case
    {
        iPoint a, b;
        int32_t steps;
    } const cases[] = {
        {{0, 0}, {1, 1}, 1}, {{1, 0}, {0, 1}, 2}, {{0, 0}, {12, 10}, 17}, {{5, 5}, {5, 5}, 0},
        {{4, 4}, {4, 5}, 1}, {{4, 4}, {3, 5}, 2}, {{4, 5}, {3, 4}, 1},    {{0, 5}, {12, 5}, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellDistance(c.a.x, c.a.y, c.b.x, c.b.y), c.steps) << c.a.x << "," << c.a.y << " " << c.b.x;
        EXPECT_EQ(CellDistance(c.b.x, c.b.y, c.a.x, c.a.y), c.steps);
    }
    // Every one of the six neighbours is one step away.
    for (const iPoint cell : {iPoint{5, 4}, iPoint{5, 5}})
        for (int32_t d = 0; d < 6; ++d) {
            const iPoint n = SideNeighbour(cell, d);
            EXPECT_EQ(CellDistance(cell.x, cell.y, n.x, n.y), 1) << d;
        }
}

TEST(BattleGeometry, FacingTurnsOnlyForACellStrictlyBehind)
{
    EXPECT_EQ(FacingTowards(5, 4, 6, 5, BF_RIGHT), BF_RIGHT);
    EXPECT_EQ(FacingTowards(5, 4, 5, 5, BF_RIGHT), BF_LEFT); // the odd row below lies half a cell left
    EXPECT_EQ(FacingTowards(5, 5, 5, 4, BF_LEFT), BF_RIGHT);
    EXPECT_EQ(FacingTowards(5, 4, 5, 2, BF_RIGHT), BF_RIGHT); // same column, same point x
    EXPECT_EQ(FacingTowards(5, 4, 5, 2, BF_LEFT), BF_LEFT);
    EXPECT_EQ(CellToPoint({0, 0}), (iPoint{22, 10}));
    EXPECT_EQ(CellToPoint({3, 1}), (iPoint{77, 27}));
}

TEST(BattleGeometry, ApproachDistanceAndNeighbourTables)
{
    EXPECT_EQ(ApproachDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(ApproachDistance(0, 0, 2, 3), 4);
    // Upper-left, upper-right, right, lower-right, lower-left, left.
    const iPoint even[6] = {{5, 3}, {6, 3}, {6, 4}, {6, 5}, {5, 5}, {4, 4}};
    const iPoint odd[6] = {{4, 4}, {5, 4}, {6, 5}, {5, 6}, {4, 6}, {4, 5}};
    for (int32_t d = 0; d < 6; ++d) {
        EXPECT_EQ(SideNeighbour({5, 4}, d), even[d]) << d;
        EXPECT_EQ(SideNeighbour({5, 5}, d), odd[d]) << d;
    }
    EXPECT_EQ(FrontNeighbour({5, 4}, BF_RIGHT, 0), (iPoint{6, 3}));
    EXPECT_EQ(FrontNeighbour({5, 5}, BF_RIGHT, 2), (iPoint{5, 6}));
    EXPECT_EQ(FrontNeighbour({5, 4}, BF_LEFT, 1), (iPoint{4, 4}));
    EXPECT_EQ(FrontNeighbour({5, 5}, BF_LEFT, 0), (iPoint{4, 4}));
    // The eight cells around a pair all touch one of its two cells.
    for (const iPoint head : {iPoint{5, 4}, iPoint{5, 5}})
        for (int32_t facing = 0; facing < 2; ++facing) {
            const iPoint tail{head.x + TailOffset(facing), head.y};
            for (int32_t k = 0; k < 8; ++k) {
                const iPoint c = CellAroundPair(head, facing, k);
                EXPECT_EQ(std::min(CellDistance(c.x, c.y, head.x, head.y), CellDistance(c.x, c.y, tail.x, tail.y)), 1)
                    << head.y << " " << facing << " " << k;
                EXPECT_NE(c, head);
                EXPECT_NE(c, tail);
            }
        }
}

} // namespace
