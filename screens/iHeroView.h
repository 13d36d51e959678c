// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroView: the hero screen (game view 4): one hero of the player whose turn it is, with its primary skills
// on the left, three pages (skills and army, artifacts, spells) chosen by tabs, the previous and next hero
// in the title, and dismiss and close at the bottom. It returns to the view it was opened from.
#pragma once

#include "screens/iView.h"

class iHero;
class iHeroBottomBar;
class iHeroPage;
class iHeroSpellsPage;
class iHeroTitleBar;
class iPrimSkillBar;

class iHeroView final : public iView
{
public:
    static constexpr int32_t cSkillsPage = 0;
    static constexpr int32_t cArtifactsPage = 1;
    static constexpr int32_t cSpellsPage = 2;
    static constexpr int32_t cPageCount = 3;

    // Shows the current player's current hero on the first page; returnView is the view the game leaves.
    iHeroView(iViewMgr* viewMgr, int32_t returnView);

    // The game object calls it when the current hero changes or is removed while the screen is current.
    void SetHero(iHero* hero);
    iHero* GetHero() const { return m_hero; }

    void ShowPage(int32_t page);
    // The neighbouring enabled tab, without wrapping.
    void NextPage();
    void PrevPage();
    int32_t GetPage() const { return m_page; }
    iHeroPage& Page(int32_t page) const { return *m_pages[page]; }
    iPrimSkillBar& SkillBar() const { return *m_skillBar; }
    iHeroTitleBar& TitleBar() const { return *m_titleBar; }
    iHeroBottomBar& BottomBar() const { return *m_bottomBar; }

    void Paint() override;
    // Left and Right walk the pages; Up and Down move the spell list on the spells page and are taken on every
    // page.
    bool KeyDown(int32_t key) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iHeroSpellsPage& SpellsPage() const;
    void StepPage(int32_t step);
    void Dismiss();

    iHero* m_hero = nullptr;
    int32_t m_page = -1;
    iPrimSkillBar* m_skillBar;
    iHeroTitleBar* m_titleBar;
    iHeroBottomBar* m_bottomBar;
    iHeroPage* m_pages[cPageCount];
};
