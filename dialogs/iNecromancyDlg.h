// SPDX-License-Identifier: GPL-3.0-or-later
// iNecromancyDlg: the undead raised after a battle.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"

class iNecromancyDlg : public iGameDlg
{
public:
    // DoModal gives DRC_OK.
    iNecromancyDlg(iViewMgr* viewMgr, int32_t frameColour, int32_t type, int32_t count);

    const iString& GetText() const { return m_text; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_type;
    int32_t m_count;
    iString m_text;
};
