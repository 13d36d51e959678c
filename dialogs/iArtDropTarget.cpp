// SPDX-License-Identifier: GPL-3.0-or-later
// iArtDropTarget: dragging artifacts between the drop targets of a screen.
#include "dialogs/iArtDropTarget.h"

#include "dialogs/GameColors.h"
#include "dialogs/IconDraw.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"

#include <algorithm>
#include <cstdlib>

// Carries an artifact from the widget where the drag starts to the one under the pen. StartDrag
// creates the item, MoveDrag moves the hover from target to target, and EndDrag lets the last
// target drop it. The source owns the item through m_ownDrag, while the target only borrows it as
// m_hover, and the derived classes decide what is accepted and what changes hands. A drag needs
// more than 5 pixels on one axis: a move of 5 by 5 is still a press, 6 by 0 is not.
bool PastDragThreshold(const iPoint& from, const iPoint& to)
{
    return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) > iArtDropTarget::cDragThreshold;
}

iArtDragItem::iArtDragItem(iArtDropTarget& from, int32_t cell, const iArtRecord& record, const iPoint& at,
                           const iArtifactMgr& defs)
    : cellSize(from.GetCellSize()), pen(at), source(&from), sourceCell(cell), artifact(record), artifacts(defs)
{
}

void iArtDragItem::Draw()
{
    iDib& surface = source->GetViewMgr()->GetSurface();
    const iRect rect(pen.x - cellSize.w / 2, pen.y - cellSize.h / 2, cellSize.w, cellSize.h);
    DrawArtifactCell(surface, rect, artifact.artifact, false, artifacts);
    const bool accepted = target && targetCell != -1;
    surface.FillRect(rect, accepted ? clr::DropAccepted : clr::DropRefused, clr::DropTintAlpha);
}

iArtDropTarget::iArtDropTarget(iArtDropList& list, iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect,
                               const iSize& cellSize, uint32_t id)
    : iCtrl(viewMgr, listener, rect, WID_VIEW, id, WIDF_DEFAULT), m_list(list), m_cellSize(cellSize)
{
    // MoveDrag takes the first target containing the pen, so the order of joining decides between
    // overlapping widgets.
    m_list.targets.PushBack(this);
}

iArtDropTarget::~iArtDropTarget()
{
    // A drag cut short by the widget going away (a window closed in the middle of it).
    if (m_ownDrag) {
        // The target's pointer and the compose hook are cleared before the delete, as both would
        // otherwise point to a dead item. This also clears m_hover when the drag was over its own
        // source.
        if (m_ownDrag->target) {
            m_ownDrag->target->m_hover = nullptr;
        }
        if (m_viewMgr->GetComposeHook() == m_ownDrag) {
            m_viewMgr->SetComposeHook(nullptr);
        }
        delete m_ownDrag;
    }
    if (m_hover && m_hover->target == this) {
        m_hover->target = nullptr;
        m_hover->targetCell = -1;
    }
}

void iArtDropTarget::BeginHover(iArtDragItem& item)
{
    m_hover = &item;
    item.target = this;
    item.targetCell = -1;
    Invalidate();
}

void iArtDropTarget::EndHover()
{
    // Both directions of the link are cut, so neither the item nor the widget keeps a stale
    // pointer.
    if (m_hover) {
        m_hover->target = nullptr;
        m_hover->targetCell = -1;
    }
    m_hover = nullptr;
    Invalidate();
}

void iArtDropTarget::StartDrag(int32_t cell, const iArtRecord& artifact, const iPoint& point)
{
    m_ownDrag = new iArtDragItem(*this, cell, artifact, point, Artifacts());
    m_viewMgr->SetComposeHook(m_ownDrag);
    // Looks for a target at once, so the first drawing already has the right tint.
    MoveDrag(point);
}

void iArtDropTarget::MoveDrag(const iPoint& point)
{
    iArtDragItem& item = *m_ownDrag;
    item.pen = point;
    iArtDropTarget* candidate = nullptr;
    for (iArtDropTarget* target : m_list.targets) {
        if (target->GetScreenRect().Contains(point)) {
            candidate = target;
            break;
        }
    }
    if (candidate != item.target) {
        if (item.target) {
            item.target->EndHover();
        }
        if (candidate) {
            candidate->BeginHover(item);
        }
    }
    // Runs on each move, even over the same target, because a list's cell changes with the pen.
    if (item.target) {
        item.target->UpdateHover();
    }
    Invalidate();
}

void iArtDropTarget::EndDrag()
{
    iArtDragItem* item = m_ownDrag;
    if (item->target) {
        // Drop reads the item through m_hover, so the item must still exist here. An override has
        // to end the hover before returning, since the item is deleted below.
        item->target->Drop();
    }
    m_viewMgr->SetComposeHook(nullptr);
    m_ownDrag = nullptr;
    delete item;
    Invalidate();
}
