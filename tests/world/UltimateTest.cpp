// SPDX-License-Identifier: GPL-3.0-or-later
// The score of a won game, free land, digging and the placing of the ultimate artifact.
#include "PlayWorld.h"

#include <gtest/gtest.h>

namespace {

using playworld::PlayWorld;

// Checks the score formula, the rule for free land, digging, and the choice of the ultimate
// artifact's cell. The last three build on each other: free land is judged by cells, objects and
// the pass map, and the placing searches for free land inside margins of 8 cells. So cells and
// objects are set first, BuildPassMap follows, then SetUltimateArea and PlaceUltimateArt. Random
// state is compared where a search must not draw at all.
TEST(Score, FallsWithTheDaysByMapSizeAndRisesWithDifficulty)
{
    PlayWorld w(4, 4);
    struct Case
    {
        int32_t sizeClass, difficulty, day, score;
    };
    // Divisions drop the fraction, which makes one day decisive. On the smallest size 120 x 167 /
    // 100 is 200 and leaves nothing, while 120 x 166 / 100 is 199 and leaves 1. Once a falls below
    // 1 the score is 0, not negative.
    const Case cases[] = {
        {1, 2, 50, 180}, // a = 200 - 100 x 50 / 100 = 150; 120 x 150 / 100
        {0, 4, 167, 0},  // a = 200 - 200 = 0
        {0, 1, 166, 1},  // a = 200 - 199 = 1
        {3, 0, 1, 140},  // a = 200 - 60 / 100 = 200; 70 x 200 / 100
        {2, 3, 400, 0},  // a below 1
    };
    for (const Case& c : cases) {
        w.world.SetMapSizeClass(c.sizeClass);
        w.world.SetDifficulty(c.difficulty);
        w.world.SetDay(c.day);
        EXPECT_EQ(w.world.CalcScore(), c.score) << c.sizeClass << " " << c.difficulty << " " << c.day;
    }
}

TEST(FreeLand, ItemsMonstersAndHeroesOutsideConstructionsLeaveLandFree)
{
    PlayWorld w(12, 12);
    iPlayer& red = w.Player(0);
    w.Chest({1, 1});
    w.Monster({2, 1});
    w.Ownable({3, 1});
    iCastle& castle = w.Castle({5, 5});
    w.Hero(red, {7, 1});
    // The same hero kind of object as at 7, 1, but standing in a castle: the construction decides,
    // so the cell is not free.
    w.Hero(red, castle.GetPos());
    // One of the four terrain values is 0, water, which is enough to make the cell not free.
    w.world.At(8, 1) = MakeCell(3, 3, 3, 0);
    w.world.At(9, 1) = MakeCell(3, 3, 3, 3, w.Avatar({{0, 0, 6}}));
    w.world.At(10, 1) = MakeCell(3, 3, 3, 3);
    w.world.BuildPassMap();
    // Set after BuildPassMap, which would otherwise overwrite it. The cell is plain land, so only
    // the pass value can rule it out.
    w.world.PassMap().At(10, 1) = 0;
    struct Case
    {
        iPoint cell;
        bool free;
    };
    const Case cases[] = {
        {{0, 0}, true},  {{1, 1}, true},  {{2, 1}, true},  {{3, 1}, false},  {{4, 4}, false},  {{7, 1}, true},
        {{5, 5}, false}, {{8, 1}, false}, {{9, 1}, false}, {{10, 1}, false}, {{-1, 0}, false}, {{12, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.world.IsFreeLand(c.cell), c.free) << c.cell.x << "," << c.cell.y;
    }
}

TEST(Dig, LeavesTheHoleOfTheHighestTerrainAndFindsTheArtifactEveryTime)
{
    PlayWorld w(6, 2);
    const uint16_t beachHole = w.Avatar({}, 817);
    const uint16_t desertHole = w.Avatar({}, 821);
    w.world.At(0, 0) = MakeCell(1, 1, 0, 1);
    w.world.At(1, 0) = MakeCell(3, 9, 2, 2);
    // Starts with a hole on water, so that digging has to remove a decoration and not merely add
    // none.
    w.world.At(2, 0) = MakeCell(0, 0, 0, 0, beachHole);
    w.world.At(3, 0) = MakeCell(5, 5, 5, 5);
    // Radius 0 puts the artifact on exactly this cell, so Dig can find it without a call of
    // PlaceUltimateArt.
    w.world.SetUltimateArea({1, 0}, 0);
    EXPECT_FALSE(w.world.Dig({0, 0}));
    EXPECT_EQ(CellDecoration(w.world.At(0, 0)), beachHole);
    EXPECT_TRUE(w.world.Dig({1, 0}));
    // The highest of 3, 9, 2 and 2 is 9, and its hole is the avatar with picture 821.
    EXPECT_EQ(CellDecoration(w.world.At(1, 0)), desertHole);
    // Finding does not use the artifact up: a second dig succeeds too, and the found flag stays 1.
    EXPECT_TRUE(w.world.Dig({1, 0}));
    EXPECT_EQ(w.world.IsUltimateFound(), 1);
    // Water has no hole, and no avatar has the lava hole's picture: no decoration either way.
    w.world.Dig({2, 0});
    EXPECT_EQ(CellDecoration(w.world.At(2, 0)), cNoDecoration);
    w.world.Dig({3, 0});
    EXPECT_EQ(CellDecoration(w.world.At(3, 0)), cNoDecoration);
    // The low 16 bits, which carry the terrain, must survive a change of decoration.
    EXPECT_EQ(MakeCell(5, 5, 5, 5) & 0xFFFF, w.world.At(3, 0) & 0xFFFF);
}

TEST(UltimateArtifact, ARandomCellIsFreeLandAwayFromTheEdges)
{
    PlayWorld w(30, 24);
    w.world.BuildPassMap();
    for (uint32_t seed : {1u, 99u, 123456u, 7777777u}) {
        w.world.Random() = seed;
        // The coordinates -1, -1 ask for a random cell. They are set again for each seed because
        // the last round left a chosen cell behind, which would count as a preset one.
        w.world.SetUltimateArea({-1, -1}, 0);
        ASSERT_TRUE(w.world.PlaceUltimateArt());
        const iPoint cell = w.world.GetUltimateCell();
        EXPECT_GE(cell.x, 8);
        EXPECT_GE(cell.y, 8);
        EXPECT_LE(cell.x, 30 - 8);
        EXPECT_LE(cell.y, 24 - 8);
        EXPECT_TRUE(w.world.IsFreeLand(cell));
    }
}

TEST(UltimateArtifact, APresetCellKeepsItsRadiusClippedToTheArea)
{
    PlayWorld w(60, 60);
    w.world.BuildPassMap();
    for (uint32_t seed : {3u, 4u, 5u, 6u, 7u}) {
        w.world.Random() = seed;
        w.world.SetUltimateArea({40, 40}, 3);
        w.world.PlaceUltimateArt();
        const iPoint cell = w.world.GetUltimateCell();
        // Radius 3 around 40 allows 37 to 43 in each direction, well inside the margins.
        EXPECT_TRUE(cell.x >= 37 && cell.x <= 43 && cell.y >= 37 && cell.y <= 43);
    }
    // Near the edge only the part inside the area is searched.
    w.world.SetUltimateArea({2, 50}, 4);
    w.world.PlaceUltimateArt();
    EXPECT_TRUE(w.world.GetUltimateCell().x >= 8 && w.world.GetUltimateCell().x <= 6 + 8);

    // Radius 0 keeps a preset cell, free land or not, and draws nothing.
    w.world.SetUltimateArea({0, 0}, 0);
    const uint32_t before = w.world.GetRandomState();
    EXPECT_TRUE(w.world.PlaceUltimateArt());
    EXPECT_EQ(w.world.GetUltimateCell(), (iPoint{0, 0}));
    EXPECT_EQ(w.world.GetRandomState(), before);
    w.world.SetUltimateFound();
    // An artifact that has been found is not placed again, and the call says so by returning
    // false.
    EXPECT_FALSE(w.world.PlaceUltimateArt());
}

TEST(UltimateArtifact, WithoutFreeLandItIsNotPlacedAndTheSearchEnds)
{
    PlayWorld water(30, 30, 0);
    water.world.BuildPassMap();
    water.world.SetUltimateArea({-1, -1}, 0);
    // True does not mean that a cell was found: after a search without result the cell is still
    // -1, -1, so callers have to look at the cell.
    EXPECT_TRUE(water.world.PlaceUltimateArt());
    EXPECT_EQ(water.world.GetUltimateCell(), (iPoint{-1, -1}));

    // A map narrower than the margins has no area: nothing is drawn.
    PlayWorld narrow(12, 40);
    narrow.world.BuildPassMap();
    const uint32_t before = narrow.world.GetRandomState();
    narrow.world.PlaceUltimateArt();
    EXPECT_EQ(narrow.world.GetUltimateCell(), (iPoint{-1, -1}));
    EXPECT_EQ(narrow.world.GetRandomState(), before);

    // One cell of free land in the area is found by the scan when the draws miss it.
    PlayWorld lake(40, 40, 0);
    // Inside the margins, which reach from 8 to 32 on a map of 40, and the only land there is.
    lake.world.At(20, 31) = MakeCell(3, 3, 3, 3);
    lake.world.BuildPassMap();
    lake.world.PlaceUltimateArt();
    EXPECT_EQ(lake.world.GetUltimateCell(), (iPoint{20, 31}));
}

} // namespace
