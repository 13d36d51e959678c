// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what the help mode tells about a cell: uncharted land, the names of cells and items, and the
// detail level of the popups of constructions, monsters and heroes.
#include "ScreenFixture.h"

#include "screens/CellInfo.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"

namespace {

class CellInfoTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        player = &play.Player(0);
        hero = &play.Hero(*player, {20, 20});
    }
    void Begin()
    {
        play.Start();
        play.world.StartFirstTurn(0, true);
    }

    iPlayer* player = nullptr;
    iHero* hero = nullptr;
};

TEST_F(CellInfoTest, LandNeverSeenIsUnchartedAndSeenLandTellsItsName)
{
    Begin();
    const iCellInfo far = DescribeCell(play.world, {2, 2});
    EXPECT_EQ(far.kind, CIK_TEXT);
    EXPECT_EQ(far.text.ToUtf8(), "Uncharted Territory");
    const iCellInfo near = DescribeCell(play.world, {21, 20});
    EXPECT_EQ(near.kind, CIK_TEXT);
    EXPECT_EQ(near.text.ToUtf8(), "Grass");
    EXPECT_EQ(DescribeCell(play.world, {-1, 3}).kind, CIK_NONE); // off the map
}

TEST_F(CellInfoTest, AnItemTellsItsName)
{
    play.Chest({21, 21});
    Begin();
    const iCellInfo info = DescribeCell(play.world, {21, 21});
    EXPECT_EQ(info.kind, CIK_TEXT);
    EXPECT_EQ(info.text.ToUtf8(), iString(GameText(462)).ToUtf8()); // the chest's name
}

TEST_F(CellInfoTest, TheActivePlayerSeesAllOfItsOwnObjects)
{
    iCastle& own = play.Castle({22, 19}, player);
    iPlayer& enemy = play.Player(1, PCT_COMPUTER);
    iCastle& foreign = play.Castle({18, 21}, &enemy);
    Begin();
    const iCellInfo mine = DescribeCell(play.world, own.GetPos());
    EXPECT_EQ(mine.kind, CIK_CASTLE);
    EXPECT_EQ(mine.level, 2);
    EXPECT_EQ(mine.object, &own);
    const iCellInfo theirs = DescribeCell(play.world, foreign.GetPos());
    EXPECT_EQ(theirs.kind, CIK_CASTLE);
    // A hero of a player with a castle and no skill for it sees others' objects at level 1.
    EXPECT_EQ(theirs.level, 1);
    EXPECT_EQ(theirs.hero, hero);
}

TEST_F(CellInfoTest, AMonsterAndAHeroHaveTheirOwnPopups)
{
    play.Monster({21, 19});
    Begin();
    EXPECT_EQ(DescribeCell(play.world, {21, 19}).kind, CIK_MONSTER);
    const iCellInfo self = DescribeCell(play.world, hero->GetPos());
    EXPECT_EQ(self.kind, CIK_HERO);
    EXPECT_EQ(self.level, 2);
}

} // namespace
