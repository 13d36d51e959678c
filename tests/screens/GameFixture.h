// SPDX-License-Identifier: GPL-3.0-or-later
// The game object's tests: the real game object on the headless application, its data from the built files,
// and started past its main menu.
#pragma once

#include "dialogs/DialogFixture.h"
#include "kdmlib/iFileSystem.h"
#include "screens/iMainMenuView.h"
#include "shell/iDynBuffer.h"
#include "shell/iSfxBank.h"
#include "shell/main/iGame.h"
#include "world/iMapInfo.h"

#include <memory>
#include <string>

class GameTest : public DialogTest
{
protected:
    void TearDown() override
    {
        game.Shutdown();
        DialogTest::TearDown();
    }

    // Loads the game data and leaves the main menu by its Quit row, so the test goes on from there.
    void InitToMenu()
    {
        RemoveFile(iGame::ResumeFilePath());
        Script({TapOn(iMainMenuDlg::CMD_QUIT)});
        ASSERT_TRUE(game.Init(mgr));
        ASSERT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
    }

    // Past the main menu into a new game of the first scenario, on the turn of its human player, `human`.
    void StartFirstScenario()
    {
        InitToMenu();
        ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
        human = game.World().GetCurPlayer();
        ASSERT_NE(human, nullptr);
    }

    // The header record of a scenario, as the scenario list makes it.
    static iMapInfo Scenario(const char* file)
    {
        iMapInfo info;
        iDynBuffer image;
        info.path = iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS "/") + file);
        EXPECT_TRUE(ReadMapImage(info.path, image));
        EXPECT_EQ(info.Read(image), MapError::None);
        info.newGame = 1;
        info.ArrangePlayers();
        return info;
    }

    iSfxBank sfx{app.GetMixer()};
    iGame game{app, sfx};
    iPlayer* human = nullptr;
};
