// SPDX-License-Identifier: GPL-3.0-or-later
// iArtListView: a view-only strip of artifact ids, paged like the backpack; a tap shows an artifact's
// information. Nothing is dragged.
#pragma once

#include "dialogs/iArtListPager.h"
#include "kdmlib/iCmdListener.h"
#include "kdmlib/iCtrl.h"

class iArtifactMgr;

class iArtListView : public iCtrl, public iCmdListener
{
public:
    // The list of ids is not owned. flags: iArtListPager::cHorizontal for a row, else a column.
    iArtListView(iViewMgr* viewMgr, iCmdListener* listener, const iArtifactMgr& artifacts,
                 const iDynArray<uint16_t>* ids, const iPoint& pos, const iSize& cellSize, int32_t visibleCells,
                 int32_t flags, uint32_t id);

    const iArtListPager& Pager() const { return m_pager; }

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void Click(const iPoint& point) override;
    // The arrows: back and forward.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_tapped = -1;
    int32_t m_pressed = -1;
    iArtListPager m_pager;
    const iArtifactMgr& m_artifacts;
};
