// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the new-game setup: the difficulty, the player columns, the controller toggles and nation
// buttons, Ok's enabling, and what a loaded game lets the user change.
#include "DialogFixture.h"

#include "dialogs/iNewGameDlg.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTextLabel.h"
#include "world/iMapInfo.h"

namespace {

// A map of n players; the first may be human, the second only the computer, the rest either; the nation of
// the last player is left random.
iMapInfo Map(int32_t n)
{
    iMapInfo info;
    info.name = u"Test Map";
    // A value of -1 leaves the difficulty open, and the dialog then picks its own starting value.
    info.difficulty = -1;
    for (int32_t i = 0; i < n; ++i) {
        iPlayerSetup setup;
        setup.id = i;
        setup.allowed = i == 1 ? PAT_COMPUTER : PAT_ANY;
        setup.controller = i == 0 ? PCT_HUMAN : PCT_COMPUTER;
        // Players before the last get their index as nation, wrapped so that it stays below the
        // random marker. A map of three gets 0, 1 and random.
        setup.nation = i + 1 == n ? NATION_RANDOM_SETUP : i % NATION_RANDOM_SETUP;
        info.players.PushBack(setup);
    }
    return info;
}

class NewGameDlgTest : public DialogTest
{
protected:
    // Takes a function that finds the widget instead of the widget itself, so the position is read
    // when the step runs and not while the script is being put together.
    Step TapWidget(std::function<iWidget&()> widget)
    {
        // The function is captured by value because the step runs after this call has returned and
        // its parameter is gone.
        return [this, widget] {
            const iRect r = widget().GetScreenRect();
            PostTap(r.x + r.w / 2, r.y + r.h / 2);
        };
    }
    Step TapOk(iNewGameDlg& dialog)
    {
        // OkButton gives a const reference while TapWidget wants a plain one, hence the cast. The
        // dialog is captured by reference and so must outlive the script.
        return TapWidget([&dialog]() -> iWidget& { return const_cast<iTextButton&>(dialog.OkButton()); });
    }
};

TEST_F(NewGameDlgTest, AMapThatLeavesTheDifficultyOpenStartsAtNormal)
{
    iMapInfo info = Map(2);
    iNewGameDlg dialog(&mgr, info, false);
    Script({Check([&] {
                EXPECT_EQ(dialog.DifficultyBar().GetSelected(), 1);
                EXPECT_EQ(dialog.Caption().GetText().ToUtf8(), "#FCCCDifficulty Level: #FFF0Normal");
            }),
            TapWidget([&]() -> iWidget& { return dialog.DifficultyBar(); }), // the middle item: Hard
            Wait(0), Check([&] { EXPECT_EQ(dialog.Caption().GetText().ToUtf8(), "#FCCCDifficulty Level: #FFF0Hard"); }),
            TapOk(dialog)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    // The dialog writes its choices back into the record it was given: the -1 from Map has become
    // 2, the item that was tapped.
    EXPECT_EQ(info.difficulty, 2);
}

TEST_F(NewGameDlgTest, PlayerColumnsAreCentredInTheDialog)
{
    for (const int32_t n : {1, 4, 6}) {
        iMapInfo info = Map(n);
        iNewGameDlg dialog(&mgr, info, false);
        Script({Check([&] {
                    const iRect content = dialog.GetClientRect();
                    const int32_t left = dialog.NationButton(0).GetRect().x;
                    const int32_t right = dialog.NationButton(uint32_t(n - 1)).GetRect().x + 34;
                    // Columns are 37 pixels apart and the buttons 34 wide, so the gap after the
                    // last column drops out: four players take 37 * 4 - 3 = 145 pixels.
                    EXPECT_EQ(right - left, 37 * n - 3);
                    // When the space left over is odd, the two margins cannot be equal, so a
                    // difference of one pixel is accepted.
                    EXPECT_LE(std::abs((left - content.x) - (content.x + content.w - right)), 1) << n;
                    EXPECT_EQ(dialog.ControllerToggle(0).GetRect().x, left);
                }),
                TapOn(DRC_CANCEL)});
        EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    }
}

TEST_F(NewGameDlgTest, ADoubleTapSwitchesAPlayerOnceButAdvancesANationTwice)
{
    iMapInfo info = Map(3);
    iNewGameDlg dialog(&mgr, info, false);
    const auto toggle = [&]() -> iWidget& { return dialog.ControllerToggle(2); };
    const auto nation = [&]() -> iWidget& { return dialog.NationButton(2); };
    // Both pairs of taps are 100 ms apart and thus count as double taps. The toggle ignores the
    // second tap, so player 2 goes from computer to human and stays there, while the nation button
    // takes both. The wait of 600 lets the double-tap time run out before Ok.
    Script({TapWidget(toggle), Wait(100), TapWidget(toggle), Wait(0), TapWidget(nation), Wait(100), TapWidget(nation),
            Wait(600), TapOk(dialog)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_EQ(info.players[2].controller, PCT_HUMAN);
    EXPECT_EQ(info.players[2].nation, 1); // random, Citadel, Stronghold
}

TEST_F(NewGameDlgTest, OkNeedsAHumanPlayer)
{
    iMapInfo info = Map(3);
    iNewGameDlg dialog(&mgr, info, false);
    // Map makes player 0 the one human. Switching that player to the computer leaves no human and
    // disables Ok; switching player 2 to human enables it again, so it does not matter which
    // player is the human.
    Script({Check([&] { EXPECT_TRUE(dialog.OkButton().IsEnabled()); }),
            TapWidget([&]() -> iWidget& { return dialog.ControllerToggle(0); }), Wait(600),
            Check([&] { EXPECT_FALSE(dialog.OkButton().IsEnabled()); }),
            TapWidget([&]() -> iWidget& { return dialog.ControllerToggle(2); }), Wait(0),
            Check([&] { EXPECT_TRUE(dialog.OkButton().IsEnabled()); }), TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    // Cancel writes the choices too; the caller throws the record away.
    EXPECT_EQ(info.players[0].controller, PCT_COMPUTER);
}

TEST_F(NewGameDlgTest, WhatTheMapFixesCannotBeChanged)
{
    iMapInfo info = Map(3);
    iNewGameDlg dialog(&mgr, info, false);
    Script({Check([&] {
                EXPECT_FALSE(dialog.NationButton(0).IsEnabled());     // the map sets it
                EXPECT_TRUE(dialog.NationButton(2).IsEnabled());      // random
                EXPECT_FALSE(dialog.ControllerToggle(1).IsEnabled()); // the computer's only
                EXPECT_TRUE(dialog.ControllerToggle(2).IsEnabled());
            }),
            TapWidget([&]() -> iWidget& { return dialog.ControllerToggle(1); }), Wait(0), TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    // The tap on the disabled toggle had no effect, although closing the dialog writes the choices
    // back.
    EXPECT_EQ(info.players[1].controller, PCT_COMPUTER);
    EXPECT_EQ(info.players[0].nation, 0);
}

TEST_F(NewGameDlgTest, ALoadedGameOnlyShowsItsSettings)
{
    iMapInfo info = Map(3);
    info.difficulty = 3;
    // The last argument marks a loaded game, which locks the settings whatever the map itself
    // would allow.
    iNewGameDlg dialog(&mgr, info, true);
    Script({Check([&] {
                EXPECT_FALSE(dialog.DifficultyBar().IsEnabled());
                EXPECT_FALSE(dialog.ControllerToggle(0).IsEnabled());
                // In a new game on this map the same toggle can be used, so it is the loaded game
                // that disables it.
                EXPECT_FALSE(dialog.ControllerToggle(2).IsEnabled());
                EXPECT_TRUE(dialog.OkButton().IsEnabled()); // the saved game has a human player
            }),
            TapOk(dialog)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    // The saved difficulty comes back as it was, neither reset to Normal nor changed by Ok.
    EXPECT_EQ(info.difficulty, 3);
}

} // namespace
