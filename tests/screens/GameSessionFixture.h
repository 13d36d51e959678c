// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program on the headless platform: the game's own start-up with a script of steps that
// tap, wait and look at the running game.
#pragma once

#include "dialogs/ScenarioRows.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "platform/AudioDevice.h"
#include "platform/HeadlessPlatform.h"
#include "screens/iAdvScreen.h"
#include "screens/iMainMenuView.h"
#include "shell/iSfxBank.h"
#include "shell/main/GameStartup.h"
#include "shell/main/ScriptedViews.h"
#include "shell/main/iGame.h"
#include "world/iGameWorld.h"
#include "world/iOwnable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The construction at the cell, owned or not (a hero standing in it hides it from the object layer).
inline const iOwnable* OwnableAt(iGameWorld& world, const iPoint& cell)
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
    // The steps that start "The Ford of Tarn" from the main menu, as a new player does.
    void StartFordOfTarn()
    {
        Wait(100);
        Then([this] { TapButton(iMainMenuDlg::CMD_NEW_GAME); });
        Wait(100);
        Then([this] {
            const std::optional<iPoint> at = ScenarioRowPoint(viewMgr->TopModal(), "The Ford of Tarn");
            ASSERT_TRUE(at) << "no row of The Ford of Tarn in the scenario list";
            Tap(*at);
        });
        Wait(600);
        Then([this] { TapButton(DRC_OK); });
        Wait(100);
        Then([this] { TapButton(DRC_OK); }); // the setup as the map has it
        Wait(300);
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
