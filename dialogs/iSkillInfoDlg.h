// SPDX-License-Identifier: GPL-3.0-or-later
// iSkillInfoDlg: what one secondary skill does at one level: its name, the level, its icon and its
// description.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"

class iSkillInfoDlg : public iGameDlg
{
public:
    // Skill 0-21 at level 0 basic, 1 advanced or 2 expert; DoModal gives DRC_OK.
    iSkillInfoDlg(iViewMgr* viewMgr, int32_t skill, int32_t level, int32_t frameColour);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    // A tap ends the dialog with the sender's id.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_skill;
    int32_t m_level;
    iString m_name;
    iString m_description;
    int32_t m_width;
};
