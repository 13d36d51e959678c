// SPDX-License-Identifier: GPL-3.0-or-later
// iArtCellCtrl: one of a hero's fourteen equipment slots as a cell; its artifact can be dragged to another
// cell or a backpack list, and a tap shows the artifact's information.
#pragma once

#include "dialogs/iArtDropTarget.h"

class iHero;

class iArtCellCtrl : public iArtDropTarget
{
public:
    iArtCellCtrl(iArtDropList& list, iViewMgr* viewMgr, iCmdListener* listener, const iPoint& pos,
                 const iSize& cellSize, uint32_t id);

    // The hero and its slot record (a slot of the hero's artifacts); either may be null (an empty cell that
    // takes nothing). Neither is owned.
    void SetSlot(iHero* hero, iArtRecord* slot);
    iHero* GetHero() const { return m_hero; }

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void Click(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;

    void Drop() override;
    void UpdateHover() override;
    iArtRecord Take(int32_t cell) override;
    iArtRecord Put(int32_t cell, const iArtRecord& artifact) override;

private:
    bool HoldsArtifact() const;
    void ApplyEffects(uint16_t artifact, bool attach) const;

    bool m_tapPending = false;
    iHero* m_hero = nullptr;
    iArtRecord* m_slot = nullptr;
    iPoint m_penDown;
    bool m_pressed = false;
};

// The slot kind an artifact fits (its template's), -1 for an id that names none.
int32_t ArtifactKindOf(const iArtifactMgr& artifacts, uint16_t artifact);
