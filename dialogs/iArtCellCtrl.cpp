// SPDX-License-Identifier: GPL-3.0-or-later
// iArtCellCtrl: an equipment slot's pen handling and the artifacts put into and taken from it.
#include "dialogs/iArtCellCtrl.h"

#include "dialogs/GameColors.h"
#include "dialogs/IconDraw.h"
#include "dialogs/iArtifactInfoDlg.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "world/iArtifactMgr.h"
#include "world/iHero.h"

// Runs one equipment slot: a press becomes a tap that opens the artifact's information or a drag
// that carries the artifact away. While another item hovers, UpdateHover compares slot kinds and
// asks the hero whether the artifact can be equipped, and Drop acts on that verdict. Take and Drop
// change the slot through Put, which keeps the hero's effects in step with the record, so writing
// the artifact id elsewhere would leave the two apart.
int32_t ArtifactKindOf(const iArtifactMgr& artifacts, uint16_t artifact)
{
    const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact);
    return tmpl ? tmpl->GetSlotKind() : -1;
}

iArtCellCtrl::iArtCellCtrl(iArtDropList& list, iViewMgr* viewMgr, iCmdListener* listener, const iPoint& pos,
                           const iSize& cellSize, uint32_t id)
    : iArtDropTarget(list, viewMgr, listener, iRect(pos, cellSize), cellSize, id)
{
}

void iArtCellCtrl::SetSlot(iHero* hero, iArtRecord* slot)
{
    m_hero = hero;
    m_slot = slot;
    // A press on the previous slot must not turn into a tap or drag of the new one.
    m_tapPending = false;
    m_pressed = false;
    Invalidate();
}

bool iArtCellCtrl::HoldsArtifact() const
{
    return m_slot && m_slot->artifact != cNoArtifact;
}

void iArtCellCtrl::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    DrawArtifactCell(surface, rect, m_slot ? m_slot->artifact : cNoArtifact, m_pressed, Artifacts());
    if (m_ownDrag) {
        surface.FrameRect(rect, clr::DragSource, clr::CellOutlineAlpha);
    }
    if (m_hover && m_hover->targetCell != -1) {
        surface.FrameRect(rect, clr::DropTarget, clr::CellOutlineAlpha);
    }
}

void iArtCellCtrl::PenDown(const iPoint& point)
{
    m_tapPending = HoldsArtifact();
    if (m_tapPending) {
        m_pressed = true;
        m_penDown = point;
        Invalidate();
    }
}

void iArtCellCtrl::PenTrack(const iPoint& point)
{
    if (m_ownDrag) {
        MoveDrag(point);
    } else if (m_pressed && HoldsArtifact() && PastDragThreshold(m_penDown, point)) {
        // Clearing the pending tap keeps a release inside the cell from opening the information
        // dialog after the drag.
        m_tapPending = false;
        m_pressed = false;
        StartDrag(0, *m_slot, point);
    }
}

void iArtCellCtrl::PenUp(const iPoint& point)
{
    if (m_ownDrag) {
        EndDrag();
    }
    if (!GetScreenRect().Contains(point)) {
        m_tapPending = false; // no tap follows a release elsewhere
    }
    m_pressed = false;
    Invalidate();
}

void iArtCellCtrl::Click(const iPoint&)
{
    const bool tapped = m_tapPending && HoldsArtifact();
    // Cleared before the modal dialog opens, so one press gives at most one dialog.
    m_tapPending = false;
    if (tapped) {
        iArtifactInfoDlg(m_viewMgr, Artifacts(), m_slot->artifact, m_hero).DoModal();
    }
}

void iArtCellCtrl::UpdateHover()
{
    const iArtDragItem& item = *m_hover;
    bool accepted = false;
    if (m_hero && m_slot) {
        // An empty slot's kind comes from its slot number; an occupied one takes the kind of the
        // artifact it holds, so an exchange stays within one kind.
        const int32_t kind = m_slot->artifact == cNoArtifact ? ArtifactSlotKind(m_slot->slot)
                                                             : ArtifactKindOf(Artifacts(), m_slot->artifact);
        accepted = kind == ArtifactKindOf(Artifacts(), item.artifact.artifact) &&
                   m_hero->Artifacts().CanEquip(Artifacts(), item.artifact.artifact);
    }
    if (m_hover->targetCell != (accepted ? 0 : -1)) {
        m_hover->targetCell = accepted ? 0 : -1;
        Invalidate();
    }
}

void iArtCellCtrl::Drop()
{
    iArtDragItem& item = *m_hover;
    // Dropping the artifact back on its own cell changes nothing. EndHover still runs, as it must
    // for refused drops, before the drag item is deleted.
    if (item.targetCell != -1 && item.source != this) {
        iArtRecord dragged;
        if (m_slot->artifact == cNoArtifact) {
            // Taking the artifact from its source first removes its effects there, before Put adds
            // them here.
            dragged = item.source->Take(item.sourceCell);
        } else {
            // The artifact here goes where the dragged one was, unchecked, and the dragged one comes here.
            dragged = item.source->Put(item.sourceCell, *m_slot);
        }
        Put(0, dragged);
    }
    EndHover();
}

iArtRecord iArtCellCtrl::Take(int32_t cell)
{
    // Emptying the slot is a Put of no artifact, so the effects come off by the same path.
    return Put(cell, {m_slot->slot, cNoArtifact});
}

// The cell number is ignored because this widget has a single cell.
iArtRecord iArtCellCtrl::Put(int32_t, const iArtRecord& artifact)
{
    // Whatever leaves the slot takes its effects off the hero; whatever comes in puts them on.
    const iArtRecord old = *m_slot;
    ApplyEffects(old.artifact, false);
    ApplyEffects(artifact.artifact, true);
    // Only the id is copied. The slot keeps its own number, since a record from a backpack list
    // carries -1 there.
    m_slot->artifact = artifact.artifact;
    Invalidate();
    return old;
}

void iArtCellCtrl::ApplyEffects(uint16_t artifact, bool attach) const
{
    const iArtifactTemplate* tmpl = artifact == cNoArtifact ? nullptr : Artifacts().GetArtifact(artifact);
    // An empty slot, an id without a template or a missing hero leaves nothing to apply.
    if (tmpl && m_hero) {
        if (attach) {
            tmpl->Attach(*m_hero);
        } else {
            tmpl->Detach(*m_hero);
        }
    }
}
