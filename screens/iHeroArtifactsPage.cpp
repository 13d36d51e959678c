// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroArtifactsPage: the doll's slots and the backpack.
#include "screens/iHeroArtifactsPage.h"

#include "dialogs/iArtCellCtrl.h"
#include "dialogs/iArtListCtrl.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iHero.h"

namespace {

constexpr int32_t cDoll = 124;
constexpr int32_t cDollShade = 125;     // drawn darkened once
constexpr int32_t cDollDeepShade = 126; // drawn darkened twice
constexpr iPoint cDollOrigin{65, 5};
constexpr iPoint cBackpackPos{10, 10};
constexpr iSize cCell{30, 28};
constexpr int32_t cBackpackCells = 5;

// Where each equipment slot lies on the doll, from the doll's origin: head, neck, torso, left and right hand,
// left and right fingers, shoulders, legs, feet and the four miscellaneous slots.
constexpr iPoint cSlotOffsets[ART_SLOT_COUNT] = {{74, -2}, {74, 29},  {74, 60},   {-6, 23},  {109, 91},
                                                 {-6, 54}, {142, 91}, {109, 122}, {76, 125}, {76, 162},
                                                 {27, 65}, {27, 96},  {27, 127},  {27, 158}};

} // namespace

iHeroArtifactsPage::iHeroArtifactsPage(iViewMgr* viewMgr, const iArtifactMgr& artifacts)
    : iHeroPage(viewMgr), m_drops(artifacts)
{
    m_backpack = new iArtListCtrl(m_drops, viewMgr, this, cBackpackPos, cCell, cBackpackCells, 0, cBackpack);
    AddChild(m_backpack);
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        m_slots[slot] = new iArtCellCtrl(m_drops, viewMgr, this, cDollOrigin + cSlotOffsets[slot], cCell,
                                         cFirstSlot + uint32_t(slot));
        AddChild(m_slots[slot]);
    }
}

void iHeroArtifactsPage::SetHero(iHero* hero)
{
    iHeroPage::SetHero(hero);
    m_backpack->SetBackpack(&hero->Artifacts().Backpack(), hero);
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        m_slots[slot]->SetSlot(hero, &hero->Artifacts().Slot(slot));
    }
    Invalidate();
}

void iHeroArtifactsPage::Paint()
{
    iHeroPage::Paint();
    iDib& surface = m_viewMgr->GetSurface();
    const iPoint doll = GetScreenPos() + cDollOrigin;
    gSpriteMgr.Draw(cDoll, surface, doll);
    gSpriteMgr.DrawEffect(cDollShade, surface, doll, iSpriteMgr::EffectShade);
    gSpriteMgr.DrawEffect(cDollDeepShade, surface, doll, iSpriteMgr::EffectShade);
    gSpriteMgr.DrawEffect(cDollDeepShade, surface, doll, iSpriteMgr::EffectShade);
}
