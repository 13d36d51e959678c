// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the world's data model: the cell word, map set-up and clearing, players.
#include "WorldTestData.h"
#include "shell/iTextMgr.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

namespace {

// The literal shows the layout: the four corners fill the low 16 bits, one hex digit each with
// corner 0 highest, so 0, 3, 5, 9 becomes 0x0359. The decoration 0xFF03 takes the upper 16 bits.
// Leaving out the fifth argument stores cNoDecoration.
TEST(GameWorld, CellWordHoldsFourCornersAndADecoration)
{
    const uint32_t cell = MakeCell(0, 3, 5, 9, 0xFF03);
    EXPECT_EQ(cell, 0xFF030359u);
    EXPECT_EQ(CellCorner(cell, 0), 0);
    EXPECT_EQ(CellCorner(cell, 1), 3);
    EXPECT_EQ(CellCorner(cell, 2), 5);
    EXPECT_EQ(CellCorner(cell, 3), 9);
    EXPECT_EQ(CellDecoration(cell), 0xFF03);
    EXPECT_EQ(CellDecoration(MakeCell(1, 1, 1, 1)), cNoDecoration);
}

TEST(GameWorld, InitMapMakesWaterAndAnEmptyObjectLayer)
{
    iGameWorld world(BuiltGameData());
    EXPECT_EQ(world.GetRandomState(), 1u);
    EXPECT_EQ(world.GetDay(), 1);
    // The map is 5 wide and 4 high, so (4, 3) is its last cell, and the object layer and pass map
    // take their size from the same call.
    ASSERT_TRUE(world.InitMap(5, 4));
    EXPECT_EQ(world.At(4, 3), 0u);
    EXPECT_EQ(world.ObjectLayer().GetWidth(), 5);
    EXPECT_EQ(world.PassMap().GetHeight(), 4);
    EXPECT_EQ(world.GetCellObj({0, 0}), nullptr);
    // Column 5 is one past the right edge. Lookups outside the map give null, the same answer as
    // an empty cell, so a caller cannot tell the two apart.
    EXPECT_EQ(world.GetCellObj({5, 0}), nullptr);
    EXPECT_EQ(world.GetCellObj({-1, 2}), nullptr);

    // Decoration 0xFF07 reads back as path kind 7. Decorations in the avatar range and cells off
    // the map both give -1.
    world.At(2, 1) = MakeCell(0, 0, 0, 0, 0xFF07);
    EXPECT_EQ(world.GetPathKind(2, 1), 7);
    world.At(2, 1) = MakeCell(0, 0, 0, 0, 12); // an avatar, not a path
    EXPECT_EQ(world.GetPathKind(2, 1), -1);
    EXPECT_EQ(world.GetPathKind(9, 9), -1);
}

TEST(GameWorld, CellNamesComeFromTheDecorationOrTheHighestCorner)
{
    iGameWorld world(BuiltGameData());
    ASSERT_TRUE(world.InitMap(4, 1));
    world.At(0, 0) = MakeCell(0, 3, 3, 3);
    world.At(1, 0) = MakeCell(0, 0, 0, 0);
    world.At(2, 0) = MakeCell(2, 3, 5, 2);
    world.At(3, 0) = MakeCell(3, 3, 3, 3, 17);
    struct Case
    {
        int32_t x;
        const char16_t* name;
    };
    // Corners 0, 3, 3, 3 mix the lowest terrain with a higher one and give the coast text. Four
    // zeros give the name of terrain 0, corners 2, 3, 5, 2 take the highest, 5, and avatar 17
    // overrides its corners altogether.
    const Case cases[] = {{0, GameText(304)},
                          {1, GameText(TerrainText(0))},
                          {2, GameText(TerrainText(5))},
                          {3, GameText(BuiltGameData().GetAvatar(17)->nameText)}};
    for (const Case& c : cases) {
        // Starting from a marker text makes a call that leaves the name untouched fail the
        // comparison.
        iString name = u"unset";
        EXPECT_EQ(world.GetCellName({c.x, 0}, name), nullptr);
        EXPECT_EQ(name, c.name) << "cell " << c.x;
    }
    EXPECT_EQ(iString(GameText(304)), u"Coast");
    EXPECT_EQ(iString(GameText(TerrainText(5))), u"Lava");

    world.At(3, 0) = MakeCell(3, 3, 3, 3, cPathDecorationBase + 1);
    iString name;
    world.GetCellName({3, 0}, name);
    EXPECT_EQ(name, GameText(BuiltGameData().GetPathKind(1)->nameText));
    EXPECT_FALSE(name.Empty());
}

// One cell lookup has to choose between two objects here. The hero wins while it is on the
// castle's cell, and GetStandingIn keeps the link to what it covers, so the castle can be found
// again after the move.
TEST(GameWorld, AHeroHidesTheConstructionItStandsInUntilItLeaves)
{
    iGameWorld world(BuiltGameData());
    ASSERT_TRUE(world.InitMap(10, 10));
    iPlayer* player = world.AddPlayer(PAT_ANY, 0, 1, PCT_HUMAN);
    auto* castle = new iCastle(*BuiltGameData().GetCastleTemplate(0), {4, 4}, u"Keep", false, world);
    world.AddCastle(castle);
    EXPECT_EQ(world.GetCellObj({4, 4}), castle);
    EXPECT_EQ(world.GetCellObj({3, 3}), castle); // a covered cell

    uint32_t seed = 5;
    BuiltGameData().PrepareGame(seed);
    iHero* hero = world.AddHero(BuiltGameData().TakeHero(2), player, {4, 4}, 1, false);
    EXPECT_EQ(player->GetCurHero(), hero);
    EXPECT_EQ(hero->GetOwner(), player);
    EXPECT_EQ(world.GetCellObj({4, 4}), hero);
    EXPECT_EQ(hero->GetStandingIn(), castle);

    world.MoveHero({4, 4}, {6, 6});
    EXPECT_EQ(world.GetCellObj({4, 4}), castle);
    EXPECT_EQ(world.GetCellObj({6, 6}), hero);
    EXPECT_EQ(hero->GetStandingIn(), nullptr);
}

// The ids 3 and 0 are given out of order, so a lookup that used the position in the player list
// would return the wrong player.
TEST(GameWorld, PlayersAreMadeByControllerAndFoundById)
{
    iGameWorld world(BuiltGameData());
    ASSERT_TRUE(world.InitMap(8, 6));
    iPlayer* human = world.AddPlayer(PAT_ANY, 3, 2, PCT_HUMAN);
    iPlayer* computer = world.AddPlayer(PAT_COMPUTER, 0, 6, PCT_COMPUTER);
    ASSERT_TRUE(human && computer);
    // A controller that is undefined or out of range makes no player, and the caller gets null.
    EXPECT_EQ(world.AddPlayer(PAT_ANY, 1, 1, PCT_UNDEFINED), nullptr);
    EXPECT_EQ(world.AddPlayer(PAT_ANY, 1, 1, 7), nullptr);
    EXPECT_EQ(human->GetType(), PT_HUMAN);
    EXPECT_EQ(computer->GetType(), PT_COMPUTER);
    EXPECT_EQ(world.FindPlayer(0), computer);
    EXPECT_EQ(world.FindPlayer(3), human);
    EXPECT_EQ(world.FindPlayer(5), nullptr);
    // The fog adds 32 to each dimension of the map: 40 by 38 here, which is 1520 bytes, one for
    // each cell of the enlarged area.
    EXPECT_EQ(human->Fog().GetByteCount(), uint32_t{(8 + 32) * (6 + 32)});

    // A current player is set first so that Clear has a pointer to reset; left in place, it would
    // still name a player after the list was emptied.
    world.SetCurPlayer(human);
    world.Clear();
    EXPECT_EQ(world.Players().GetCount(), 0);
    EXPECT_EQ(world.GetCurPlayer(), nullptr);
    EXPECT_EQ(world.GetCells(), nullptr);
}

} // namespace
