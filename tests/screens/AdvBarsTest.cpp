// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the adventure screen's bars: the top bar's modes, date and battery, the gauges, and the commands
// of the bottom bar's parts.
#include "ScreenFixture.h"

#include "screens/iAdvBottomBar.h"
#include "screens/iAdvScreen.h"
#include "screens/iAdvTopBar.h"
#include "screens/iCastleBar.h"
#include "screens/iHeroBar.h"

namespace {

// Checks the bars at the edges of the adventure screen, from their texts to the commands their
// parts send. The first two tests call the top bar's text functions directly and need no screen.
// The others share a fixture that starts a one-player game with a hero and a castle, shows the
// screen as main view and sends it taps, then reads the result from the bar, the player, the
// recording host or the composed pixels.
TEST(AdvTopBar, TheDateCountsMonthsOfFourWeeksOfSevenDays)
{
    struct Case
    {
        int32_t day;
        int32_t month, week, dayOfWeek;
    };
    // Days count from 1, so the parts come from day - 1: for 28, 27 / 28 = 0 gives month 1, 27 / 7
    // = 3 gives week 4 and the remainder 6 gives day 7. Day 29 starts month 2.
    const Case cases[] = {{1, 1, 1, 1}, {8, 1, 2, 1}, {29, 2, 1, 1}, {28, 1, 4, 7}, {57, 3, 1, 1}};
    for (const Case& c : cases) {
        const std::string expected = "#S0#FDB9Month: #S1#FFDB" + std::to_string(c.month) + "  #S0#FDB9Week: #S1#FFDB" +
                                     std::to_string(c.week) + "  #S0#FDB9Day: #S1#FFDB" + std::to_string(c.dayOfWeek);
        EXPECT_EQ(iAdvTopBar::DateText(c.day).ToUtf8(), expected) << c.day;
    }
}

TEST(AdvTopBar, ABatteryThatCannotBeReadOrReadsNothingShowsQuestionMarks)
{
    EXPECT_EQ(iAdvTopBar::BatteryText(-1).ToUtf8(), "???%");
    EXPECT_EQ(iAdvTopBar::BatteryText(0).ToUtf8(), "???%");
    EXPECT_EQ(iAdvTopBar::BatteryText(57).ToUtf8(), "57%");
}

class AdvBarsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        player = &play.Player(0);
        hero = &play.Hero(*player, {5, 5});
        castle = &play.Castle({8, 8}, player);
        play.Start();
        play.world.StartFirstTurn(0, true);
        screen = std::make_unique<iAdvScreen>(&mgr);
        mgr.SetMainView(screen.get());
        screen->OnPlayerTurn(player, true);
    }
    // The manager holds a plain pointer to the screen, so it must let go before the screen is
    // destroyed.
    void TearDown() override
    {
        mgr.SetMainView(nullptr);
        screen.reset();
        ScreenTest::TearDown();
    }
    // Taps the middle of the child. The lookup is not checked, so the id must belong to a child of
    // this parent.
    void TapChild(iWidget& parent, uint32_t id)
    {
        const iRect r = parent.GetChildById(id)->GetScreenRect();
        Tap(r.x + r.w / 2, r.y + r.h / 2);
    }

    iPlayer* player = nullptr;
    iHero* hero = nullptr;
    iCastle* castle = nullptr;
    std::unique_ptr<iAdvScreen> screen;
};

TEST_F(AdvBarsTest, TapsOnTheTopBarCycleItsModesButNotOnItsMenuButton)
{
    iAdvTopBar& bar = screen->TopBar();
    std::vector<int32_t> modes;
    for (int i = 0; i < 3; ++i) {
        Tap(50, 5);
        modes.push_back(bar.GetMode());
    }
    // The third tap closes the cycle, back at the resources.
    EXPECT_EQ(modes, (std::vector<int32_t>{iAdvTopBar::MODE_ARMY, iAdvTopBar::MODE_DATE, iAdvTopBar::MODE_RESOURCES}));
    Tap(310, 5); // the game menu button
    EXPECT_EQ(bar.GetMode(), iAdvTopBar::MODE_RESOURCES);
}

TEST_F(AdvBarsTest, ATravelGaugeFillsUpAtMostToItsEnd)
{
    iWidget& gauge = *screen->BottomBar().HeroPart().GetChildById(CMD_BAR_GAUGE);
    const iRect r = gauge.GetScreenRect();
    // More than the full 250, so the fill has to be cut at the gauge's end.
    hero->SetTravelPoints(300);
    Compose();
    // The fill colour is read from the frame itself, so the test does not depend on its value.
    const uint16_t filled = *mgr.GetSurface().GetPtr(iPoint(r.x + 1, r.y + 1));
    EXPECT_EQ(*mgr.GetSurface().GetPtr(iPoint(r.x2() - 1, r.y + 1)), filled);
    hero->SetTravelPoints(125); // half of 250
    screen->Invalidate();
    Compose();
    EXPECT_EQ(*mgr.GetSurface().GetPtr(iPoint(r.x + 1, r.y + 1)), filled);
    EXPECT_NE(*mgr.GetSurface().GetPtr(iPoint(r.x2() - 1, r.y + 1)), filled);
}

TEST_F(AdvBarsTest, TheButtonsOpenTheirScreens)
{
    TapChild(screen->BottomBar(), CMD_OVERVIEW_MAP);
    // Both parts use the same command ids, so the parent decides which button is meant.
    TapChild(screen->BottomBar().HeroPart(), CMD_BAR_SCREEN);
    TapChild(screen->BottomBar().CastlePart(), CMD_BAR_SCREEN);
    EXPECT_EQ(host.switches, (std::vector<int32_t>{GV_OVERVIEW, GV_HERO, GV_CASTLE}));
}

TEST_F(AdvBarsTest, NextHeroAndNextCastleWalkThePlayersLists)
{
    iHero& second = play.Hero(*player, {6, 6});
    iCastle& other = play.Castle({12, 8}, player);
    // Fixes where each walk starts; with two entries in a list, the next one must be the other.
    player->SelectHero(*hero);
    player->SelectCastle(*castle);
    TapChild(screen->BottomBar().HeroPart(), CMD_BAR_NEXT);
    EXPECT_EQ(player->GetCurHero(), &second);
    TapChild(screen->BottomBar().CastlePart(), CMD_BAR_NEXT);
    EXPECT_EQ(player->GetCurCastle(), &other);
}

TEST_F(AdvBarsTest, ThePartsAreUsableOnlyWithAHeroOrACastleToCommand)
{
    EXPECT_TRUE(screen->BottomBar().HeroPart().IsEnabled());
    EXPECT_TRUE(screen->BottomBar().CastlePart().IsEnabled());
    play.world.RemoveHero(hero, false);
    // The hero was removed directly in the world, so the test asks the screen to refresh its bar.
    screen->UpdateHeroBar();
    EXPECT_FALSE(screen->BottomBar().HeroPart().IsEnabled());
    EXPECT_TRUE(screen->BottomBar().CastlePart().IsEnabled());
}

} // namespace
