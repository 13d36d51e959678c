// SPDX-License-Identifier: GPL-3.0-or-later
// iMainMenuView: game view 0: the title over the menu's background, and the menu loop from which the user
// starts a new game, loads one, sees the hall of fame, watches the credits or quits.
#pragma once

#include "dialogs/iGameDlg.h"
#include "screens/iMenuBackdropFx.h"
#include "screens/iView.h"

#include <cstdint>

// The five buttons of the menu, one above the other.
class iMainMenuDlg final : public iGameDlg
{
public:
    enum iCommand : uint32_t
    {
        CMD_NEW_GAME = 100,
        CMD_LOAD_GAME = 101,
        CMD_HALL_OF_FAME = 102,
        CMD_CREDITS = 103,
        CMD_QUIT = 104,
    };

    explicit iMainMenuDlg(iViewMgr* viewMgr) : iGameDlg(viewMgr, -1) {}

    void OnCreate() override;
    // Centred on the screen, then 32 pixels lower, under the title.
    void OnPlace(iRect& rect) override;
    void DrawContent(const iRect&) override {}
    iSize GetContentSize() const override { return {120, 107}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
};

class iMainMenuView final : public iView
{
public:
    explicit iMainMenuView(iViewMgr* viewMgr);

    // The menu loop. Returns once a game was started (or its start failed), the credits began or the
    // program is to end; until then the menu comes back after every other choice.
    void RunMenu();

    iMenuBackdropFx& Backdrop() { return m_backdrop; }

    void Paint() override;
    // A tap while no dialog is open stops the credits and opens the menu.
    void Click(const iPoint& point) override;
    // Repaints every frame, so the background moves; the end of the credits opens the menu.
    bool Process(int32_t elapsed) override;

private:
    // The scenario list and the setup, then the game; false when the user went back.
    bool NewGame();

    iMenuBackdropFx m_backdrop;
};
