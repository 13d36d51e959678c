// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroSkillsPage: the hero screen's first page: experience, spell points, travel points, morale and luck
// along the top, the eight secondary-skill cells in two columns, and the hero's army with its split toggle.
#pragma once

#include "screens/iHeroPage.h"

class iArmySlotBar;
class iHeroCell;
class iSecSkillCell;
class iToggleButton;

class iHeroSkillsPage final : public iHeroPage
{
public:
    static constexpr uint32_t cArmy = 101;
    static constexpr uint32_t cSplit = 102;
    static constexpr uint32_t cFirstSkill = 110;
    static constexpr uint32_t cExperience = 120;
    static constexpr uint32_t cMana = 121;
    static constexpr uint32_t cTravel = 122;
    static constexpr uint32_t cMorale = 123;
    static constexpr uint32_t cLuck = 124;
    static constexpr int32_t cSkillCells = 8;

    explicit iHeroSkillsPage(iViewMgr* viewMgr);

    void SetHero(iHero* hero) override;
    const iSecSkillCell& SkillCell(int32_t k) const { return *m_skills[k]; }
    // Experience, spell points, travel points, morale and luck, in that order.
    iHeroCell& TopCell(int32_t k) const { return *m_top[k]; }
    iArmySlotBar& Army() const { return *m_army; }

    // The background with the lines under the top cells and between the skill columns.
    void Paint() override;
    // Taps explain what the cell shows.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iHeroCell* m_top[5];
    iSecSkillCell* m_skills[cSkillCells];
    iToggleButton* m_split;
    iArmySlotBar* m_army;
};
