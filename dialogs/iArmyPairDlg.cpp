// SPDX-License-Identifier: GPL-3.0-or-later
// iArmyPairDlg: the two linked bars, their split toggle and Ok.
#include "dialogs/iArmyPairDlg.h"

#include "dialogs/GameSprites.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/iArmySlotBar.h"
#include "dialogs/iToggleButton.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

// Keeps a reference to the hero, who must therefore outlive the dialog. The frame colour is read
// once, here.
iArmyPairDlg::iArmyPairDlg(iViewMgr* viewMgr, iHero& hero) : iGameDlg(viewMgr, HeroFrameColour(hero)), m_hero(hero) {}

void iArmyPairDlg::AddBars(const iRect& toggleRect, uint32_t toggleId, int32_t lowerTop, const iSize& cell,
                           iArmy& upper)
{
    const int32_t left = GetClientRect().x + 5;
    // Created first because both bars take it: one toggle governs splitting in either row.
    auto* toggle = new iToggleButton(m_viewMgr, this, toggleRect, spr::SplitToggle, toggleId, WIDF_DEFAULT, false);
    auto* upperBar = new iArmySlotBar(m_viewMgr, this, iPoint(left, toggleRect.y), toggle, cell, cUpperBar);
    auto* lowerBar = new iArmySlotBar(m_viewMgr, this, iPoint(left, lowerTop), toggle, cell, cLowerBar);
    // Only the lower bar is given a hero; the upper army is passed with null for one.
    upperBar->SetArmy(&upper, nullptr, true);
    lowerBar->SetArmy(&m_hero.Army(), &m_hero, false);
    // Each bar must know the other for moves in both directions, so linking waits until both
    // exist.
    upperBar->Link(lowerBar);
    lowerBar->Link(upperBar);
    AddChild(toggle);
    AddChild(upperBar);
    AddChild(lowerBar);
    AddBottomButton(TXT_OK, DRC_OK);
}

void iArmyPairDlg::OnCommand(iWidget* sender, int32_t, int32_t)
{
    // Senders are told apart by id alone, so no child may reuse DRC_OK.
    if (sender->GetId() == DRC_OK) {
        EndDialog(DRC_OK);
    }
}
