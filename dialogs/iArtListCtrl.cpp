// SPDX-License-Identifier: GPL-3.0-or-later
// iArtListCtrl: the backpack's pen handling and the artifacts put into and taken from it.
#include "dialogs/iArtListCtrl.h"

#include "dialogs/iArtifactInfoDlg.h"
#include "kdmlib/iViewMgr.h"
#include "world/iArtifactTemplate.h"

#include <utility>

// Shows a hero's backpack through a pager and lets artifacts be dragged within it, out of it and
// into it. The pager turns pen positions into cells and cells into backpack indices, while this
// class handles the pen and changes the array. Both hold the same backpack pointer, so SetBackpack
// must set them together. Cell numbers are positions on the screen, and ItemAt must translate them
// before the array is touched.
iArtListCtrl::iArtListCtrl(iArtDropList& list, iViewMgr* viewMgr, iCmdListener* listener, const iPoint& pos,
                           const iSize& cellSize, int32_t visibleCells, int32_t flags, uint32_t id)
    : iArtDropTarget(list, viewMgr, listener, iRect(pos, iSize()), cellSize, id), m_pager(cellSize, visibleCells, flags)
{
    // The base is built before the pager, so it starts with an empty size and gets the real one
    // here. The arrows are placed afterwards.
    SetSize(m_pager.ListSize());
    m_pager.AddArrows(viewMgr, *this, this);
}

void iArtListCtrl::SetBackpack(iDynArray<uint16_t>* backpack, iHero* hero)
{
    m_backpack = backpack;
    m_hero = hero;
    m_pager.SetItems(backpack);
    m_pressed = -1;
    m_tapPending = false;
    Invalidate();
}

void iArtListCtrl::Paint()
{
    m_pager.Paint(m_viewMgr->GetSurface(), GetScreenRect(), m_pressed, Artifacts());
}

void iArtListCtrl::OnCommand(iWidget* sender, int32_t, int32_t)
{
    m_pager.Page(sender->GetId() == iArtListPager::cForward);
    Invalidate();
}

void iArtListCtrl::PenDown(const iPoint& point)
{
    const int32_t cell = m_pager.CellAt(GetScreenPos(), point);
    // ItemAt gives -1 for the arrows and for cells without an artifact, so a press there starts
    // neither a tap nor a drag.
    m_tapPending = m_backpack && m_pager.ItemAt(cell) != -1;
    if (m_tapPending) {
        m_pressed = cell;
        m_penDown = point;
        Invalidate();
    }
}

void iArtListCtrl::PenTrack(const iPoint& point)
{
    if (m_ownDrag) {
        MoveDrag(point);
    } else if (m_backpack && m_pressed != -1 && PastDragThreshold(m_penDown, point)) {
        const int32_t cell = m_pressed;
        m_pressed = -1;
        // The item is looked up again because the backpack is not owned and may have changed since
        // the press.
        if (m_pager.ItemAt(cell) != -1) {
            m_tapPending = false;
            StartDrag(cell, {-1, m_pager.IdAt(cell)}, point);
        }
    }
}

void iArtListCtrl::PenUp(const iPoint& point)
{
    if (m_ownDrag) {
        EndDrag();
    }
    if (!GetScreenRect().Contains(point)) {
        m_tapPending = false; // no tap follows a release elsewhere
    }
    m_pressed = -1;
    Invalidate();
}

void iArtListCtrl::Click(const iPoint& point)
{
    const uint16_t id = m_pager.IdAt(m_pager.CellAt(GetScreenPos(), point));
    const bool tapped = m_tapPending && id != cNoArtifact;
    m_tapPending = false;
    if (tapped) {
        iArtifactInfoDlg(m_viewMgr, Artifacts(), id, m_hero).DoModal();
    }
}

void iArtListCtrl::UpdateHover()
{
    // Any visible cell accepts the artifact, even an empty one; over the arrows CellAt gives -1
    // and the drop is refused.
    const int32_t cell = m_backpack ? m_pager.CellAt(GetScreenPos(), m_hover->pen) : -1;
    if (m_hover->targetCell != cell) {
        m_hover->targetCell = cell;
        Invalidate();
    }
}

void iArtListCtrl::Drop()
{
    iArtDragItem& item = *m_hover;
    if (item.targetCell != -1 && m_backpack) {
        const int32_t onto = m_pager.ItemAt(item.targetCell);
        // Within the list, a drop on another artifact swaps the two. On an empty cell it takes the
        // branch below, which removes the artifact and adds it at the end.
        if (item.source == this && onto != -1) {
            const int32_t from = m_pager.ItemAt(item.sourceCell);
            if (from != -1 && from != onto) {
                std::swap((*m_backpack)[static_cast<uint32_t>(from)], (*m_backpack)[static_cast<uint32_t>(onto)]);
            }
        } else {
            const iArtRecord dragged = item.source->Take(item.sourceCell);
            if (dragged.artifact != cNoArtifact) {
                // The index found before Take is still right: a drag from this list gets here only
                // with onto at -1, and other sources do not remove from this backpack. The end is
                // read after the removal.
                uint16_t* at = onto == -1 ? m_backpack->end() : m_backpack->begin() + onto;
                m_backpack->Insert(at, dragged.artifact);
            }
        }
    }
    EndHover();
}

iArtRecord iArtListCtrl::Take(int32_t cell)
{
    const int32_t item = m_pager.ItemAt(cell);
    if (item == -1) {
        return {-1, cNoArtifact};
    }
    const uint16_t id = (*m_backpack)[static_cast<uint32_t>(item)];
    m_backpack->RemoveAt(static_cast<uint32_t>(item));
    Invalidate();
    return {-1, id};
}

iArtRecord iArtListCtrl::Put(int32_t cell, const iArtRecord& artifact)
{
    const int32_t item = m_pager.ItemAt(cell);
    // Put replaces an existing artifact and does not append. For a cell without one it stores
    // nothing and returns cNoArtifact.
    if (item == -1) {
        return {-1, cNoArtifact};
    }
    const uint16_t old = (*m_backpack)[static_cast<uint32_t>(item)];
    (*m_backpack)[static_cast<uint32_t>(item)] = artifact.artifact;
    Invalidate();
    return {-1, old};
}
