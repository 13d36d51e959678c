// SPDX-License-Identifier: GPL-3.0-or-later
// iSystemMenuDlg: the in-game system menu, which leads to saving, loading, the main menu and quitting.
#pragma once

#include "dialogs/iGameDlg.h"

class iSystemMenuDlg : public iGameDlg
{
public:
    // DoModal gives the command of the button pressed, or -1 on a window close.
    enum iCommand : int32_t
    {
        CMD_SAVE = 0,
        CMD_LOAD = 1,
        CMD_MAIN_MENU = 2,
        CMD_QUIT = 3,
        CMD_RETURN = 4,
    };

    explicit iSystemMenuDlg(iViewMgr* viewMgr) : iGameDlg(viewMgr, -1) {}

    void OnCreate() override;
    void DrawContent(const iRect&) override {}
    iSize GetContentSize() const override { return {120, 130}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
};
