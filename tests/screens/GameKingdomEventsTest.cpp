// SPDX-License-Identifier: GPL-3.0-or-later
// What the game object shows of the kingdom when the world asks: the hall of fame after a victory, the new
// week, the puzzle map after an obelisk, and the settings' effects on the running game.
#include "GameFixture.h"

#include "dialogs/iHallOfFameDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iNewWeekDlg.h"
#include "screens/iAdvScreen.h"
#include "screens/iPuzzleMapDlg.h"

namespace {

// Calls the game object's handlers for kingdom events directly, with the answers to their dialogs
// scripted beforehand. The hall of fame is a file that outlasts a game, so it is removed before
// and after each test; the victory test relies on starting from an empty table.
class GameKingdomEvents : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartFirstScenario();
        RemoveFile(iHallOfFame::DefaultPath());
    }
    void TearDown() override
    {
        RemoveFile(iHallOfFame::DefaultPath());
        GameTest::TearDown();
    }
};

TEST_F(GameKingdomEvents, AVictoryEntersTheGameIntoTheHallOfFame)
{
    // Taken before the victory, so the entry is compared with the world as it stood when the game
    // was won.
    const int32_t score = game.World().CalcScore();
    // Wait(0) lets the victory message close and the hall of fame open before the check looks at
    // the top dialog. In an empty table the new entry takes row 0.
    Script({Expect<iMessageDlg>("the victory"), TapButton(DRC_OK), Wait(0), Check([this] {
                const auto* dialog = dynamic_cast<iHallOfFameDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetHighlighted(), 0);
            }),
            TapButton(DRC_OK)});
    game.OnVictory();
    iHallOfFame table;
    table.Load(iHallOfFame::DefaultPath());
    ASSERT_EQ(table.Entries().GetSize(), 1u);
    EXPECT_EQ(table.Entries()[0].name.ToUtf8(), "The Ford of Tarn");
    EXPECT_EQ(table.Entries()[0].days, uint32_t(game.World().GetDay()));
    EXPECT_EQ(table.Entries()[0].score, uint32_t(score));
    EXPECT_GT(table.Entries()[0].date, 200'000'000u); // minutes since 1601: some time this century
    // The main menu opens inside the coming pass and needs its answer queued first.
    Script({TapOn(iMainMenuDlg::CMD_QUIT)});
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
}

TEST_F(GameKingdomEvents, TheNewWeekAndThePuzzleMapShowInThePlayersColour)
{
    iPlayer& player = *game.World().GetCurPlayer();
    Script({Check([this, &player] {
                const auto* dialog = dynamic_cast<iNewWeekDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                // The player's id serves directly as the frame's colour.
                EXPECT_EQ(dialog->GetFrameColour(), player.GetId());
                EXPECT_EQ(dialog->GetTitle().ToUtf8(), "New Month");
            }),
            TapButton(DRC_OK)});
    game.ShowNewWeek(player.GetId(), {1, WT_NORMAL, -1, 2});
    Script({Check([this] {
                const auto* dialog = dynamic_cast<iPuzzleMapDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetFadeAlpha(), 255); // the pieces just uncovered fade
            }),
            TapButton(DRC_OK)});
    game.ShowPuzzleMap(player, 5);
}

TEST_F(GameKingdomEvents, TheMapGridRedrawsTheWholeAdventureMap)
{
    iMapView& map = game.GetMapScreen()->MapView();
    iRect repainted;
    // Composing fills the map's cache and gives it a valid origin. Without this, the final check
    // could pass on a map that was never drawn.
    mgr.Compose(repainted);
    ASSERT_NE(map.GetCacheOrigin(), cInvalidPoint);
    game.SettingsEffects()->OnMapGridChanged();
    EXPECT_EQ(map.GetCacheOrigin(), cInvalidPoint);
}

} // namespace
