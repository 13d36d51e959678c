// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroArtifactsPage: the hero screen's second page: the paper doll with the fourteen equipment slots and
// the backpack beside it; artifacts are dragged between them.
#pragma once

#include "dialogs/iArtDropTarget.h"
#include "screens/iHeroPage.h"
#include "world/iHeroArtifacts.h"

class iArtCellCtrl;
class iArtListCtrl;

class iHeroArtifactsPage final : public iHeroPage
{
public:
    static constexpr uint32_t cBackpack = 101;
    static constexpr uint32_t cFirstSlot = 110;

    // The artifact definitions draw and apply what is dragged.
    iHeroArtifactsPage(iViewMgr* viewMgr, const iArtifactMgr& artifacts);

    void SetHero(iHero* hero) override;
    iArtCellCtrl& SlotCell(int32_t slot) const { return *m_slots[slot]; }
    iArtListCtrl& Backpack() const { return *m_backpack; }

    // The background and the doll, shaded in two steps.
    void Paint() override;

private:
    iArtDropList m_drops;
    iArtListCtrl* m_backpack;
    iArtCellCtrl* m_slots[ART_SLOT_COUNT];
};
