// SPDX-License-Identifier: GPL-3.0-or-later
// iArmyPairDlg: the base of the dialogs that show another army above a hero's army, as two linked slot bars
// with a split toggle and Ok; the player moves creatures between them until Ok closes the dialog.
#pragma once

#include "dialogs/iGameDlg.h"

class iArmy;
class iArmySlotBar;
class iHero;

class iArmyPairDlg : public iGameDlg
{
public:
    static constexpr uint32_t cUpperBar = 101;
    static constexpr uint32_t cLowerBar = 102;

    iHero& GetHero() const { return m_hero; }

    // Any report from Ok ends the dialog with DRC_OK; the bars and the toggle report nothing that matters here.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

protected:
    // Framed in the colour of the hero's owner.
    iArmyPairDlg(iViewMgr* viewMgr, iHero& hero);

    // The split toggle at its rectangle; 5 pixels in from the content's left, the upper army (which may be
    // emptied) level with the toggle's top and the hero's army (which may not) at lowerTop, in cells of the
    // size, linked both ways; Ok at the bottom. In dialog coordinates.
    void AddBars(const iRect& toggle, uint32_t toggleId, int32_t lowerTop, const iSize& cell, iArmy& upper);

private:
    iHero& m_hero;
};
