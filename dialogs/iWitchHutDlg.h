// SPDX-License-Identifier: GPL-3.0-or-later
// iWitchHutDlg: the witch of a witch hut has taught the hero a secondary skill.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"

class iWitchHutDlg : public iGameDlg
{
public:
    // Skill 0-21; DoModal gives DRC_OK.
    iWitchHutDlg(iViewMgr* viewMgr, int32_t skill, int32_t frameColour);

    const iString& GetText() const { return m_text; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    // A tap ends the dialog with the sender's id.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_skill;
    int32_t m_width;
    iString m_text;
};
