// SPDX-License-Identifier: GPL-3.0-or-later
// iArtListCtrl: a hero's backpack as a paged row or column of cells; artifacts are dragged in, out and
// around, and a tap shows an artifact's information.
#pragma once

#include "dialogs/iArtDropTarget.h"
#include "dialogs/iArtListPager.h"

class iHero;

class iArtListCtrl : public iArtDropTarget, public iCmdListener
{
public:
    // flags: iArtListPager::cHorizontal for a row, else a column.
    iArtListCtrl(iArtDropList& list, iViewMgr* viewMgr, iCmdListener* listener, const iPoint& pos,
                 const iSize& cellSize, int32_t visibleCells, int32_t flags, uint32_t id);

    // The backpack shown (null: nothing, and nothing taken) and the hero for the information dialog; neither
    // is owned.
    void SetBackpack(iDynArray<uint16_t>* backpack, iHero* hero);
    const iArtListPager& Pager() const { return m_pager; }

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void Click(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    // The arrows: back and forward.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

    void Drop() override;
    void UpdateHover() override;
    iArtRecord Take(int32_t cell) override;
    iArtRecord Put(int32_t cell, const iArtRecord& artifact) override;

private:
    bool m_tapPending = false;
    int32_t m_pressed = -1;
    iPoint m_penDown;
    iArtListPager m_pager;
    iDynArray<uint16_t>* m_backpack = nullptr;
    iHero* m_hero = nullptr;
};
