// SPDX-License-Identifier: GPL-3.0-or-later
// iArtListView: taps and paging of the view-only strip.
#include "dialogs/iArtListView.h"

#include "dialogs/iArtifactInfoDlg.h"
#include "kdmlib/iViewMgr.h"
#include "world/iArtifactTemplate.h"

// Shows a paged strip of artifacts and opens the information dialog of the one tapped. The pager
// does the geometry and drawing, while this class keeps the pen state as cell numbers, -1 for
// none. PenDown sets m_pressed, PenUp turns it into m_tapped when the pen lifts on the same cell,
// and Click consumes m_tapped, so Click has to follow PenUp. The arrows report to this control,
// whose OnCommand turns the page.
iArtListView::iArtListView(iViewMgr* viewMgr, iCmdListener* listener, const iArtifactMgr& artifacts,
                           const iDynArray<uint16_t>* ids, const iPoint& pos, const iSize& cellSize,
                           int32_t visibleCells, int32_t flags, uint32_t id)
    : iCtrl(viewMgr, listener, iRect(pos, iSize()), WID_VIEW, id, WIDF_DEFAULT), m_pager(cellSize, visibleCells, flags),
      m_artifacts(artifacts)
{
    m_pager.SetItems(ids);
    SetSize(m_pager.ListSize());
    m_pager.AddArrows(viewMgr, *this, this);
}

void iArtListView::Paint()
{
    m_pager.Paint(m_viewMgr->GetSurface(), GetScreenRect(), m_pressed, m_artifacts);
}

void iArtListView::OnCommand(iWidget* sender, int32_t, int32_t)
{
    m_pager.Page(sender->GetId() == iArtListPager::cForward);
    Invalidate();
}

void iArtListView::PenDown(const iPoint& point)
{
    const int32_t cell = m_pager.CellAt(GetScreenPos(), point);
    // An arrow or an empty cell gives item -1, so nothing is pressed there and no tap can follow.
    m_pressed = m_pager.ItemAt(cell) != -1 ? cell : -1;
    m_tapped = -1;
    Invalidate();
}

void iArtListView::PenUp(const iPoint& point)
{
    if (m_pressed != -1 && m_pager.CellAt(GetScreenPos(), point) == m_pressed && GetScreenRect().Contains(point)) {
        m_tapped = m_pressed;
    }
    m_pressed = -1;
    Invalidate();
}

void iArtListView::Click(const iPoint&)
{
    const uint16_t id = m_pager.IdAt(m_tapped);
    m_tapped = -1;
    if (id != cNoArtifact) {
        iArtifactInfoDlg(m_viewMgr, m_artifacts, id, nullptr).DoModal();
    }
}
