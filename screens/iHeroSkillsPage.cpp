// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroSkillsPage: layout, the explanations its cells open, and the army.
#include "screens/iHeroSkillsPage.h"

#include "dialogs/GameSprites.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/iArmySlotBar.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iMoraleLuckDlg.h"
#include "dialogs/iSkillInfoDlg.h"
#include "dialogs/iToggleButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iHeroCells.h"
#include "shell/iTextMgr.h"
#include "world/HeroLevels.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Relative to the page.
constexpr iRect cExperienceRect{0, 0, 53, 36};
// The five top cells lie edge to edge and fill the page's width: 53 + 53 + 53 + 52 + 52 = 263.
constexpr iRect cManaRect{53, 0, 53, 36};
constexpr iRect cTravelRect{106, 0, 53, 36};
constexpr iRect cMoraleRect{159, 0, 52, 36};
constexpr iRect cLuckRect{211, 0, 52, 36};
constexpr int32_t cTopRow = 36;   // height of the top cells, and the line under them
// The left cells cover x 0 to 130 and the right ones start at 132, which leaves this one column
// free.
constexpr int32_t cColumnX = 131; // the line between the two skill columns
// Four rows of 30 pixels from y 37 end here; the army starts one pixel lower. A change to the rows
// has to move both.
constexpr int32_t cSkillsBottom = 157;
constexpr iPoint cArmyOrigin{0, 158};
constexpr iSize cArmyCell{34, 39};

constexpr int32_t cManaText = 52;       // "Mana"
constexpr int32_t cLevelText = 53;      // "Level"
constexpr int32_t cTravelText = 55;     // "Travel Points"
constexpr int32_t cNextLevelText = 143; // "You need %d experience points to reach the next level."
constexpr int32_t cExperienceHelp = 174;
constexpr int32_t cManaHelp = 175;
constexpr int32_t cTravelHelp = 176;

// Cells run left to right, then down: k = 5 is in the right column of the third row, at x 132 and
// y 37 + 30 * 2 = 97.
iRect SkillCellRect(int32_t k)
{
    return {k % 2 ? 132 : 0, 37 + 30 * (k / 2), 131, 30};
}

} // namespace

iHeroSkillsPage::iHeroSkillsPage(iViewMgr* viewMgr) : iHeroPage(viewMgr)
{
    m_top[0] = new iExpCell(viewMgr, this, cExperienceRect, cExperience);
    m_top[1] = new iManaCell(viewMgr, this, cManaRect, cMana);
    m_top[2] = new iTravelCell(viewMgr, this, cTravelRect, cTravel);
    m_top[3] = new iMoraleCell(viewMgr, this, cMoraleRect, cMorale);
    m_top[4] = new iLuckCell(viewMgr, this, cLuckRect, cLuck);
    for (iHeroCell* cell : m_top) {
        AddChild(cell);
    }
    for (int32_t k = 0; k < cSkillCells; ++k) {
        // The id carries the cell's index, which OnCommand gets back by subtracting cFirstSkill.
        // The eight cells use 110 to 117; more than ten would run into cExperience at 120.
        m_skills[k] = new iSecSkillCell(viewMgr, this, SkillCellRect(k), cFirstSkill + uint32_t(k), uint32_t(k));
        AddChild(m_skills[k]);
    }
    const iSize page = cRect.Size();
    // Created before the army bar, whose constructor takes the toggle. It sits in the bottom right
    // corner, at y 158 like the army.
    m_split = new iToggleButton(viewMgr, this, iRect(page.w - 18, page.h - 39, 18, 39), spr::SplitToggle, cSplit,
                                WIDF_DEFAULT, false);
    m_army = new iArmySlotBar(viewMgr, this, cArmyOrigin, m_split, cArmyCell, cArmy);
    AddChild(m_split);
    AddChild(m_army);
}

void iHeroSkillsPage::SetHero(iHero* hero)
{
    // The base stores the hero first, since OnCommand reads it from there for the explanations.
    iHeroPage::SetHero(hero);
    for (iSecSkillCell* cell : m_skills) {
        cell->SetHero(hero);
    }
    m_army->SetArmy(&hero->Army(), hero, false);
    for (iHeroCell* cell : m_top) {
        cell->SetHero(hero);
    }
    Invalidate();
}

void iHeroSkillsPage::Paint()
{
    iHeroPage::Paint();
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    surface.FillRect(iRect(r.x, r.y + cTopRow, r.w, 1), 0x0000);
    surface.FillRect(iRect(r.x + cColumnX, r.y + cTopRow, 1, cSkillsBottom - cTopRow), 0x0000);
}

void iHeroSkillsPage::OnCommand(iWidget* sender, int32_t, int32_t)
{
    // No hero is set until the first SetHero, and everything below dereferences it.
    if (!m_hero) {
        return;
    }
    const iHero& hero = *m_hero;
    const int32_t colour = HeroFrameColour(hero);
    const uint32_t id = sender->GetId();
    // Skill cells are a range of ids, so they are handled before the switch. A tap on an empty
    // cell finds no record and does nothing.
    if (id >= cFirstSkill && id < cFirstSkill + cSkillCells) {
        if (const iSecSkill* skill = m_skills[id - cFirstSkill]->GetSkill()) {
            iSkillInfoDlg(m_viewMgr, skill->skill, skill->level, colour).DoModal();
        }
        return;
    }
    switch (id) {
    case cExperience: {
        // Widened to 64 bits before adding one. If the next level needs 2000 points and the hero
        // has 1600, 400 are missing; the clamp below shows 0 instead of a negative number when the
        // hero already has more.
        const int64_t missing = ExpForLevel(int64_t{hero.GetLevel()} + 1) - hero.GetExperience();
        const iString text(u"%s\n\n#FEE8%s", GameText(cExperienceHelp),
                           iString(GameText(cNextLevelText), std::clamp<int64_t>(missing, 0, INT32_MAX)));
        iPictureMsgDlg(m_viewMgr, iString(u"%s %d", GameText(cLevelText), hero.GetLevel()), text, spr::Experience,
                       colour)
            .DoModal();
        break;
    }
    case cMana:
        iPictureMsgDlg(m_viewMgr, GameText(cManaText), GameText(cManaHelp), spr::SpellPoints, colour).DoModal();
        break;
    case cTravel:
        iPictureMsgDlg(m_viewMgr, GameText(cTravelText), GameText(cTravelHelp), spr::TravelPoints, colour).DoModal();
        break;
    case cMorale:
    case cLuck: {
        const int32_t value = hero.GetStat(id == cLuck ? STAT_LUCK : STAT_MORALE);
        // Clamped to the same range as the icons in the cell, so the dialog and the cell get the
        // same value.
        iMoraleLuckDlg(m_viewMgr, id == cLuck, static_cast<int8_t>(std::clamp(value, -128, 127)), colour).DoModal();
        break;
    }
    // The army bar and the split toggle also have the page as listener; their ids match no case
    // and end here.
    default:
        break;
    }
}
