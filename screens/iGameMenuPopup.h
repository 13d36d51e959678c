// SPDX-License-Identifier: GPL-3.0-or-later
// iGameMenuPopup: the adventure screen's game menu, with the kingdom overview, the puzzle map, the settings
// and the system menu; GameMenuAction runs the row chosen.
#pragma once

#include "dialogs/iPopupList.h"

class iGameMenuPopup final : public iPopupList
{
public:
    enum iRow : int32_t
    {
        ROW_KINGDOM = 0,
        ROW_PUZZLE = 1,
        ROW_SETTINGS = 2,
        ROW_SYSTEM = 3,
    };

    explicit iGameMenuPopup(iViewMgr* viewMgr);

    // Icon and caption on the button tile, the same for every row.
    void DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t flags) override;
};

// Opens the game menu below and to the left of the top bar's menu button.
void ShowGameMenu(iViewMgr* viewMgr);

// The dialog of the row for the game host's current player; from the system menu, saving, loading a saved
// game in place of the running one, ending the game into the main menu or quitting after the resume file is
// written. Every dialog runs modally inside the call.
void GameMenuAction(iViewMgr* viewMgr, int32_t row);
