// SPDX-License-Identifier: GPL-3.0-or-later
// iKeyMapDlg: which hardware key triggers each of the five key functions, changed by pressing the key;
// iKeyCaptureDlg: waits for the key to assign.
#pragma once

#include "dialogs/iGameDlg.h"

#include <array>

class iTextButton;

class iKeyMapDlg : public iGameDlg
{
public:
    enum iCommand : uint32_t
    {
        CMD_OK = 0,
        CMD_FIRST_KEY = 100, // the key buttons 100 to 104, for key functions 0 to 4
    };

    explicit iKeyMapDlg(iViewMgr* viewMgr) : iGameDlg(viewMgr, -1) {}

    // The caption of a key: "Start", "Up" ... "Button #3", or "- N/A -" for none.
    static int32_t KeyText(int32_t key);

    void OnCreate() override;
    void DrawContent(const iRect&) override {}
    iSize GetContentSize() const override { return {170, 140}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    // Gives the function the key; a function that held the key before has none afterwards.
    void Assign(int32_t function, int32_t key);

    std::array<iTextButton*, 5> m_buttons{};
};

// Ends with the logical key released, Start or an action button; the direction keys are not taken, and no
// key reaches the game while it is open. Only a key or a window close (-1) ends it.
class iKeyCaptureDlg : public iGameDlg
{
public:
    explicit iKeyCaptureDlg(iViewMgr* viewMgr) : iGameDlg(viewMgr, -1) {}

    void OnCreate() override {}
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    bool KeyUp(int32_t key) override;
    void OnCommand(iWidget*, int32_t, int32_t) override {}
};
