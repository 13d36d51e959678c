// SPDX-License-Identifier: GPL-3.0-or-later
// iPrimSkillBar: the hero screen's left bar: the hero's portrait and its four primary skills, each a cell
// (iPrimSkillCell) that explains its skill when tapped.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iCmdListener.h"

class iHero;

class iPrimSkillCell final : public iButton, public iCmdListener
{
public:
    // Skill 0 attack, 1 defence, 2 spell power, 3 knowledge.
    iPrimSkillCell(iViewMgr* viewMgr, const iRect& rect, uint32_t id, int32_t skill);

    void SetHero(const iHero* hero) { m_hero = hero; }

    // The skill's icon and the hero's value in a box; nothing without a hero.
    void Paint() override;
    // Any report: the skill's explanation.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    const iHero* m_hero = nullptr;
    int32_t m_skill;
};

class iPrimSkillBar final : public iWidget
{
public:
    static constexpr uint32_t cId = 0x10033;
    static constexpr uint32_t cFirstCell = 500;

    iPrimSkillBar(iViewMgr* viewMgr, const iRect& rect);

    void SetHero(const iHero* hero);
    iPrimSkillCell& Cell(int32_t skill) const { return *m_cells[skill]; }

    void Paint() override;

private:
    const iHero* m_hero = nullptr;
    iPrimSkillCell* m_cells[4];
};
