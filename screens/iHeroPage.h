// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroPage: the base of the hero screen's three pages (skills and army, artifacts, spells), which share one
// rectangle of the screen; exactly one of them shows.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"

class iHero;

class iHeroPage : public iWidget, public iCmdListener
{
public:
    // The page's place in the hero screen.
    static constexpr iRect cRect{57, 22, 263, 197};

    // Enabled and hidden; its children report to the page.
    explicit iHeroPage(iViewMgr* viewMgr);

    // The page has been shown.
    virtual void OnShow() {}
    // The screen shows another hero (not owned; never null while the screen runs): the page refreshes its
    // children from it.
    virtual void SetHero(iHero* hero) { m_hero = hero; }

    iHero* GetHero() const { return m_hero; }

    // The dark tile, shaded.
    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

protected:
    iHero* m_hero = nullptr;
};
