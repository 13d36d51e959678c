// SPDX-License-Identifier: GPL-3.0-or-later
// The passability grid: terrain, decorations, roads and constructions, in the order the layers overwrite.
#include "PlayWorld.h"

#include <gtest/gtest.h>

namespace {

using playworld::PlayWorld;

int8_t Pass(PlayWorld& w, int32_t x, int32_t y)
{
    return w.world.PassMap().At(x, y);
}

TEST(PassMap, TerrainGivesTheStepValueOfTheLowestCorner)
{
    PlayWorld w(12, 2);
    struct Case
    {
        int32_t c0, c1, c2, c3;
        int8_t value;
    };
    const Case cases[] = {
        {3, 3, 2, 4, 6},  // grass, grass, dirt, swamp: dirt
        {3, 3, 3, 0, -1}, // one water corner: drawn as coast, not entered
        {1, 1, 1, 1, 12}, {4, 4, 4, 4, 14}, {5, 5, 9, 9, 10}, {6, 7, 8, 9, 8},
        {7, 7, 7, 7, 12}, {8, 8, 8, 8, 10}, {9, 9, 9, 9, 12}, {2, 2, 2, 2, 6},
    };
    int32_t x = 0;
    for (const Case& c : cases) {
        w.world.At(x, 0) = MakeCell(c.c0, c.c1, c.c2, c.c3);
        ++x;
    }
    w.world.BuildPassMap();
    x = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Pass(w, x, 0), c.value) << "cell " << x;
        ++x;
    }
}

TEST(PassMap, RoadsSetTheirValueOnlyWhenTheyHaveOne)
{
    PlayWorld w(4, 1);
    w.data.AddPathKind(std::make_unique<iPathKind>(iPathKind{0, 0, 1, 0, 0}));
    w.data.AddPathKind(std::make_unique<iPathKind>(iPathKind{0, 0, 1, 0, 4}));
    w.world.At(0, 0) = MakeCell(4, 4, 4, 4, cPathDecorationBase + 0);
    w.world.At(1, 0) = MakeCell(4, 4, 4, 4, cPathDecorationBase + 1);
    w.world.At(2, 0) = MakeCell(0, 0, 0, 0, cPathDecorationBase + 1); // a bridge over water
    w.world.BuildPassMap();
    EXPECT_EQ(Pass(w, 0, 0), 14);
    EXPECT_EQ(Pass(w, 1, 0), 4);
    EXPECT_EQ(Pass(w, 2, 0), 4);
    EXPECT_EQ(Pass(w, 3, 0), 6);
}

TEST(PassMap, DecorationsInRowOrderAndConstructionsOverThem)
{
    PlayWorld w(8, 8);
    const uint16_t wide = w.Avatar({{0, 0, -1}, {1, 0, -1}});
    const uint16_t soft = w.Avatar({{0, 0, 9}});
    w.world.At(2, 3) = MakeCell(3, 3, 3, 3, wide); // covers (2, 3) and (3, 3)
    w.world.At(3, 3) = MakeCell(3, 3, 3, 3, soft); // comes later in row order: wins on (3, 3)
    w.world.At(5, 5) = MakeCell(3, 3, 3, 3, wide);
    w.Visitable({5, 5}, {{0, 0, 7}}); // over the decoration's anchor
    // A construction reaching off the map changes the cells that lie on it.
    w.Visitable({7, 0}, {{0, 0, 11}, {1, 0, 2}, {0, -1, 2}});
    w.world.BuildPassMap();
    EXPECT_EQ(Pass(w, 2, 3), -1);
    EXPECT_EQ(Pass(w, 3, 3), 9);
    EXPECT_EQ(Pass(w, 5, 5), 7);
    EXPECT_EQ(Pass(w, 6, 5), -1);
    EXPECT_EQ(Pass(w, 7, 0), 11);
    EXPECT_EQ(Pass(w, 0, 1), 6);
}

TEST(PassMap, OwnedCastlesComeLastAndDiggingLeavesTheValue)
{
    PlayWorld w(8, 8);
    iPlayer& red = w.Player(0);
    w.Castle({4, 4}, &red);
    w.Castle({1, 6});
    w.Ownable({6, 2}, &red);
    w.world.BuildPassMap();
    EXPECT_EQ(Pass(w, 4, 4), 6);
    EXPECT_EQ(Pass(w, 4, 3), -1);
    EXPECT_EQ(Pass(w, 3, 3), -1);
    EXPECT_EQ(Pass(w, 0, 5), -1);
    EXPECT_EQ(Pass(w, 6, 2), 6);

    const uint16_t hole = w.Avatar({{0, 0, -1}}, 818);
    EXPECT_FALSE(w.world.Dig({2, 2}));
    EXPECT_EQ(CellDecoration(w.world.At(2, 2)), hole);
    EXPECT_EQ(Pass(w, 2, 2), 6);
}

} // namespace
