// SPDX-License-Identifier: GPL-3.0-or-later
// iSkillButton: a secondary skill at a level as a push button (a choice of the level-up dialog);
// iSkillInfoButton: the small button beside it that explains the skill.
#pragma once

#include "kdmlib/iButton.h"

class iSkillButton : public iButton
{
public:
    // Level 0 basic, 1 advanced, 2 expert.
    iSkillButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, int32_t skill,
                 int32_t level);

    int32_t GetSkill() const { return m_skill; }
    int32_t GetLevel() const { return m_level; }
    void Paint() override;

private:
    int32_t m_skill;
    int32_t m_level;
};

class iSkillInfoButton : public iButton, public iCmdListener
{
public:
    // A tap opens the skill information dialog for the skill at the level, in the frame colour.
    iSkillInfoButton(iViewMgr* viewMgr, const iRect& rect, uint32_t id, int32_t frameColour, int32_t skill,
                     int32_t level);

    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_frameColour;
    int32_t m_skill;
    int32_t m_level;
};
