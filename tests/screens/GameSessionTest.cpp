// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played through the game's own start-up on the headless platform by scripted input: the main
// menu, the scenario list and the setup, a hero walked to a sawmill that changes owner, the turn ended, the
// computer's turn, the window closed, and the same game resumed at the next start.
#include "kdmlib/iDialog.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iViewMgr.h"
#include "platform/AudioDevice.h"
#include "platform/HeadlessPlatform.h"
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

// The construction at the cell, owned or not (a hero standing in it hides it from the object layer).
const iOwnable* OwnableAt(iGameWorld& world, const iPoint& cell)
{
    for (const iOwnable& ownable : world.OwnerlessOwnables()) {
        if (ownable.GetPos() == cell) {
            return &ownable;
        }
    }
    for (const iPlayer& player : world.Players()) {
        for (const iOwnable& ownable : player.Ownables()) {
            if (ownable.GetPos() == cell) {
                return &ownable;
            }
        }
    }
    return nullptr;
}

// One run of the program: the game object, the application and the script they play.
class Session
{
public:
    Session() : app(std::make_unique<FakeAudioDevice>()), sfx(app.GetMixer()), game(app, sfx) {}

    // A step that does something with the running game.
    void Then(std::function<void()> call) { steps.push_back({ScriptStep::Call, {}, 0, {}, std::move(call)}); }
    void Wait(int32_t milliseconds) { steps.push_back({ScriptStep::Wait, {}, milliseconds, {}, {}}); }
    void Close() { steps.push_back({ScriptStep::Close, {}, 0, {}, {}}); }

    int32_t Run()
    {
        return RunApplication(platform, app, sfx, game, [this](iViewMgr& views) {
            viewMgr = &views;
            script = std::make_unique<ScriptedViews>(app, views, std::move(steps), ".");
            return script.get();
        });
    }

    // A press and release at the screen point, as a player's tap.
    void Tap(const iPoint& p)
    {
        viewMgr->Dispatch({EVT_PEN_DOWN, PackPenPoint(p.x, p.y)});
        viewMgr->Dispatch({EVT_PEN_UP, PackPenPoint(p.x, p.y)});
    }
    void TapRect(const iRect& r) { Tap({r.x + r.w / 2, r.y + r.h / 2}); }
    // A tap on a button of the dialog on top (labels may share the Ok button's id 0).
    void TapButton(uint32_t id)
    {
        iDialog* dialog = viewMgr->TopModal();
        ASSERT_NE(dialog, nullptr);
        for (uint32_t i = 0; i < dialog->ChildCount(); ++i) {
            iWidget* child = dialog->Child(i);
            if (child->GetId() == id && child->GetKind() == WID_BUTTON) {
                TapRect(child->GetScreenRect());
                return;
            }
        }
        ADD_FAILURE() << "no button " << id;
    }
    void TapCell(const iPoint& cell)
    {
        iMapView& map = game.GetMapScreen()->MapView();
        map.CenterOnCell(cell);
        Tap(map.CellAnchor(cell) + iPoint(20, 10));
    }

    HeadlessPlatform platform;
    iGXApp app;
    iSfxBank sfx;
    iGame game;
    iViewMgr* viewMgr = nullptr;
    std::vector<ScriptStep> steps;
    std::unique_ptr<ScriptedViews> script;
};

TEST(GameSession, ANewGameFromTheMenuIsPlayedSavedAndResumed)
{
    gSettings.Set(iSettings::ShowHeroReminder, 0);
    RemoveFile(iGame::ResumeFilePath());
    int32_t day = 0;
    iPoint heroCell;
    {
        Session s;
        s.Wait(100);
        s.Then([&] { s.TapButton(iMainMenuDlg::CMD_NEW_GAME); });
        s.Wait(100);
        s.Then([&] {
            // The maps are listed by name: "The Ford of Tarn" is the second row.
            const iRect list = s.viewMgr->TopModal()->GetChildById(100)->GetScreenRect();
            s.Tap({list.x + 40, list.y + 15 + 7});
        });
        s.Wait(600);
        s.Then([&] { s.TapButton(DRC_OK); });
        s.Wait(100);
        s.Then([&] { s.TapButton(DRC_OK); }); // the setup as the map has it
        s.Wait(300);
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
