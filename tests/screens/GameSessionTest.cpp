// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played through the game's own start-up on the headless platform by scripted input: the main
// menu, the scenario list and the setup, a hero walked to a sawmill that changes owner, the turn ended, the
// computer's turn, the window closed, and the same game resumed at the next start.
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iViewMgr.h"
#include "platform/AudioDevice.h"
#include "platform/HeadlessPlatform.h"
#include "screens/GameSessionFixture.h"
#include "screens/iAdvBottomBar.h"
#include "screens/iAdvScreen.h"
#include "screens/iMainMenuView.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "shell/main/GameStartup.h"
#include "shell/main/ScriptedViews.h"
#include "shell/main/iGame.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr iPoint cSawmill(11, 4);

TEST(GameSession, ANewGameFromTheMenuIsPlayedSavedAndResumed)
{
    gSettings.Set(iSettings::ShowHeroReminder, 0);
    RemoveFile(iGame::ResumeFilePath());
    int32_t day = 0;
    iPoint heroCell;
    {
        Session s;
        s.StartFordOfTarn();
        s.Then([&] {
            ASSERT_EQ(s.game.GetCurrentView(), GV_ADVENTURE);
            EXPECT_EQ(s.game.World().GetMapName().ToUtf8(), "The Ford of Tarn");
            EXPECT_EQ(s.game.World().GetDay(), 1);
            s.TapCell(cSawmill); // the route
        });
        s.Wait(600);
        s.Then([&] { s.TapCell(cSawmill); }); // and the walk
        s.Wait(8000);
        for (int i = 0; i < 3; ++i) {
            // What the hero met on the way says so in a message: Ok closes it.
            s.Then([&] {
                if (s.viewMgr->TopModal()) {
                    s.TapButton(DRC_OK);
                }
            });
            s.Wait(100);
        }
        s.Then([&] {
            const iPlayer* human = s.game.World().GetCurPlayer();
            iHero* hero = human->GetCurHero();
            EXPECT_FALSE(hero->IsWalking());
            EXPECT_EQ(hero->GetPos(), cSawmill);
            const iOwnable* sawmill = OwnableAt(s.game.World(), cSawmill);
            ASSERT_NE(sawmill, nullptr);
            EXPECT_EQ(sawmill->GetOwner(), human->GetId());
            // The turn ends with the end-turn button; the computer plays its turn at once.
            s.TapRect(s.game.GetMapScreen()->BottomBar().GetChildById(CMD_END_TURN)->GetScreenRect());
        });
        s.Wait(2000);
        s.Then([&] {
            EXPECT_EQ(s.game.World().GetDay(), 2);
            EXPECT_EQ(s.game.World().GetCurPlayer(), s.game.World().GetActivePlayer());
            EXPECT_TRUE(FileExists(iAdvScreen::AutoSavePath()));
            day = s.game.World().GetDay();
            heroCell = s.game.World().GetCurPlayer()->GetCurHero()->GetPos();
        });
        s.Close(); // the window closes in the middle of the game
        EXPECT_EQ(s.Run(), 0);
        EXPECT_TRUE(s.script->IsFinished());
    }
    ASSERT_TRUE(FileExists(iGame::ResumeFilePath()));
    {
        Session s;
        s.Wait(100);
        s.Then([&] {
            ASSERT_EQ(s.game.GetCurrentView(), GV_ADVENTURE);
            EXPECT_EQ(s.game.World().GetDay(), day);
            EXPECT_EQ(s.game.World().GetCurPlayer()->GetCurHero()->GetPos(), heroCell);
            const iOwnable* sawmill = OwnableAt(s.game.World(), cSawmill);
            ASSERT_NE(sawmill, nullptr);
            EXPECT_EQ(sawmill->GetOwner(), s.game.World().GetCurPlayer()->GetId());
        });
        s.Close();
        EXPECT_EQ(s.Run(), 0);
        EXPECT_TRUE(s.script->IsFinished());
    }
}

} // namespace
