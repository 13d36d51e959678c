// SPDX-License-Identifier: GPL-3.0-or-later
// iMoraleLuckDlg: what a morale or luck value means, with its icons.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"

class iMoraleLuckDlg : public iGameDlg
{
public:
    // DoModal gives DRC_OK.
    iMoraleLuckDlg(iViewMgr* viewMgr, bool luck, int8_t value, int32_t frameColour);

    const iString& GetTitle() const { return m_title; }
    const iString& GetText() const { return m_text; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t Width() const;

    iString m_title;
    iString m_text;
    bool m_luck;
    int8_t m_value;
};
