// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatHeroDlg: the hero who leads a side of the battle, with portrait, primary skills, morale, luck and
// mana, offering Surrender, Retreat and Close; the caller decides which of the first two are allowed.
#pragma once

#include "dialogs/iGameDlg.h"

class iHero;

class iCombatHeroDlg : public iGameDlg
{
public:
    // Flags: which of the two ways out of the battle the buttons offer.
    static constexpr int32_t cSurrenderAllowed = 1;
    static constexpr int32_t cRetreatAllowed = 2;
    // DoModal's results, the buttons' command ids.
    static constexpr int32_t cClose = 1;
    static constexpr int32_t cSurrender = 2;
    static constexpr int32_t cRetreat = 3;

    // Framed in the colour of the hero's owner. The hero is not owned.
    iCombatHeroDlg(iViewMgr* viewMgr, const iHero& hero, int32_t flags);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {180, 105}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    const iHero& m_hero;
    int32_t m_flags;
};
