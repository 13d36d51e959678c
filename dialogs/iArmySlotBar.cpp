// SPDX-License-Identifier: GPL-3.0-or-later
// iArmySlotBar: pen handling, dragging, the drop rules and drawing.
#include "dialogs/iArmySlotBar.h"

#include "dialogs/ArmyDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iSplitArmyDlg.h"
#include "dialogs/iToggleButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "world/iHero.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Runs a row of army cells with the pen and carries stacks between bars. PenDown records the
// pressed cell, PenTrack turns the press into a drag once the pen has moved far enough, and PenUp
// or Click finishes the drag or the tap. The bar where a drag starts owns the iArmyDragItem; the
// bar under the pen holds the same item as m_hover and decides in UpdateDropCell whether it takes
// the stack. These links must be undone before the item is deleted.
int32_t StackCount(const iArmy& army)
{
    return static_cast<int32_t>(
        std::count_if(army.begin(), army.end(), [](const iArmyStack& s) { return !s.IsEmpty(); }));
}

// The sum is taken in 64 bits, so two large counts cannot overflow before the comparison; a sum
// equal to cMaxStackCount still fits.
bool MergeFits(const iArmyStack& a, const iArmyStack& b)
{
    return int64_t{a.count} + b.count <= cMaxStackCount;
}

} // namespace

// The bar must have an army, since the stack is read through it. The copy serves drawing and
// comparing; Drop changes the army's own record.
iArmyDragItem::iArmyDragItem(iArmySlotBar& bar, int32_t cell, const iPoint& at, const iSize& size, bool mayLoseLast,
                             bool splitMode)
    : sourceMayLoseLast(mayLoseLast), split(splitMode), cellSize(size), source(&bar), sourceCell(cell),
      stack((*bar.GetArmy())[cell]), pen(at)
{
}

void iArmyDragItem::Draw()
{
    iDib& surface = source->GetViewMgr()->GetSurface();
    const iRect rect(pen.x - cellSize.w / 2, pen.y - cellSize.h / 2, cellSize.w, cellSize.h);
    DrawStackCell(surface, rect, stack.type, stack.count, ACM_NUMBER);
    const bool accepted = target && targetCell != -1;
    surface.FillRect(rect, accepted ? clr::DropAccepted : clr::DropRefused, clr::DropTintAlpha);
}

iArmySlotBar::iArmySlotBar(iViewMgr* viewMgr, iCmdListener* listener, const iPoint& origin, iToggleButton* splitToggle,
                           const iSize& cellSize, uint32_t id)
    : iCtrl(viewMgr, listener, iRect(origin, iSize(ARMY_SLOTS * cellSize.w + ARMY_SLOTS - 1, cellSize.h)), WID_VIEW, id,
            WIDF_DEFAULT),
      m_cellSize(cellSize), m_splitToggle(splitToggle)
{
    // Being its own first link lets MoveDrag find this bar like any other, so stacks can be
    // rearranged inside one army.
    m_links.PushBack(this);
}

iArmySlotBar::~iArmySlotBar()
{
    // A drag that outlives its bar (a window closed in the middle of it) takes its item along.
    if (m_ownDrag) {
        if (m_ownDrag->target) {
            m_ownDrag->target->m_hover = nullptr;
        }
        if (m_viewMgr->GetComposeHook() == m_ownDrag) {
            m_viewMgr->SetComposeHook(nullptr);
        }
        delete m_ownDrag;
    }
    // If the bar's own drag was hovering here, m_hover was cleared above, so the deleted item is
    // not read.
    if (m_hover && m_hover->target == this) {
        m_hover->target = nullptr;
        m_hover->targetCell = -1;
    }
}

void iArmySlotBar::SetArmy(iArmy* army, iHero* hero, bool mayBeEmptied)
{
    m_army = army;
    m_hero = hero;
    m_mayBeEmptied = mayBeEmptied;
    m_pressed = -1;
    Invalidate();
}

int32_t iArmySlotBar::CellAt(const iPoint& point) const
{
    // Cells repeat every width + 1 pixels: with a width of 32, offsets 0 to 32 give cell 0 and 33
    // gives cell 1. The clamp keeps points beside the bar within the army's slots.
    return std::clamp((point.x - GetScreenPos().x) / (m_cellSize.w + 1), 0, ARMY_SLOTS - 1);
}

iRect iArmySlotBar::CellRect(int32_t cell) const
{
    const iPoint pos = GetScreenPos();
    return {pos.x + cell * (m_cellSize.w + 1), pos.y, m_cellSize.w, m_cellSize.h};
}

bool iArmySlotBar::MayLoseLastStack() const
{
    return m_mayBeEmptied || StackCount(*m_army) > 1;
}

void iArmySlotBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    for (int32_t i = 0; i < ARMY_SLOTS; ++i) {
        const iRect cell = CellRect(i);
        iRect outline = cell;
        outline.Inflate(1);
        surface.FrameRect(outline, clr::Black);
        const iArmyStack stack = m_army ? (*m_army)[i] : iArmyStack{};
        const bool dragSource = m_ownDrag && m_ownDrag->sourceCell == i;
        const bool dropTarget = m_hover && m_hover->targetCell == i;
        DrawArmyCell(surface, cell, stack.type, stack.count, ACM_NUMBER, i == m_pressed ? 1u : 0u, dragSource,
                     dropTarget);
    }
}

void iArmySlotBar::PenDown(const iPoint& point)
{
    if (!m_army) {
        return;
    }
    const int32_t cell = CellAt(point);
    // An empty cell cannot be pressed; nothing of an earlier press may linger either.
    m_pressed = (*m_army)[cell].IsEmpty() ? -1 : cell;
    m_penDown = point;
    Invalidate();
}

void iArmySlotBar::PenTrack(const iPoint& point)
{
    if (m_ownDrag) {
        MoveDrag(point);
        return;
    }
    if (!m_army || m_pressed == -1 || (*m_army)[m_pressed].IsEmpty()) {
        return;
    }
    if (std::max(std::abs(point.x - m_penDown.x), std::abs(point.y - m_penDown.y)) > cDragThreshold) {
        const int32_t cell = m_pressed;
        // With the press cleared, a Click after this drag does not count as a tap.
        m_pressed = -1;
        StartDrag(cell, point);
    }
}

void iArmySlotBar::PenUp(const iPoint& point)
{
    if (m_ownDrag) {
        EndDrag();
    } else if (m_pressed != -1 && !GetScreenRect().Contains(point)) {
        // Released elsewhere: no tap follows, so the press ends here.
        m_pressed = -1;
        Invalidate();
    }
}

void iArmySlotBar::Click(const iPoint& point)
{
    if (m_ownDrag || !m_army || m_pressed == -1 || CellAt(point) != m_pressed) {
        return;
    }
    const int32_t cell = m_pressed;
    m_pressed = -1;
    Invalidate();
    const uint32_t now = m_viewMgr->TickCount();
    // Zero means no first tap is waiting. After a tap at 1000, one at 1400 is a double tap, while
    // one at 1500 starts over, as does a tick count that has not advanced.
    if (m_lastTap == 0 || m_lastTap >= now || now - m_lastTap >= cDoubleTapMs) {
        m_lastTap = now;
        Notify(CMD_TAP, cell);
        return;
    }
    m_lastTap = 0;
    Notify(CMD_DOUBLE_TAP, cell);
    // The listener may have shown another army meanwhile.
    if (m_army && !(*m_army)[cell].IsEmpty()) {
        OpenCreatureInfo(cell);
    }
}

void iArmySlotBar::OpenCreatureInfo(int32_t cell)
{
    const iStatSet stats = m_hero ? m_hero->GetAllStats() : iStatSet{};
    iCreatureInfoDlg dialog(m_viewMgr, -1, &(*m_army)[cell], stats, MayLoseLastStack(), m_army->MoraleModifier());
    dialog.DoModal();
    Invalidate();
}

void iArmySlotBar::StartDrag(int32_t cell, const iPoint& point)
{
    m_ownDrag =
        new iArmyDragItem(*this, cell, point, m_cellSize, MayLoseLastStack(), m_splitToggle && m_splitToggle->IsOn());
    m_viewMgr->SetComposeHook(m_ownDrag);
    MoveDrag(point);
}

void iArmySlotBar::MoveDrag(const iPoint& point)
{
    iArmyDragItem& item = *m_ownDrag;
    item.pen = point;
    iArmySlotBar* candidate = nullptr;
    for (iArmySlotBar* bar : m_links) {
        if (bar->GetScreenRect().Contains(point)) {
            candidate = bar;
            break;
        }
    }
    // The old target lets go before the new one takes the item. A bar without an army does not
    // become a target.
    if (candidate != item.target) {
        if (item.target) {
            item.target->LoseItem(item);
        }
        if (candidate && candidate->m_army) {
            candidate->m_hover = &item;
            item.target = candidate;
            item.targetCell = -1;
            candidate->Invalidate();
        }
    }
    if (item.target) {
        item.target->UpdateDropCell(item);
    }
    Invalidate();
}

void iArmySlotBar::LoseItem(iArmyDragItem& item)
{
    m_hover = nullptr;
    item.target = nullptr;
    item.targetCell = -1;
    Invalidate();
}

void iArmySlotBar::UpdateDropCell(iArmyDragItem& item)
{
    const int32_t cell = CellAt(item.pen);
    const iArmyStack& here = (*m_army)[cell];
    const bool sameType = here.type == item.stack.type;
    const bool ontoItself = item.source == this && cell == item.sourceCell;
    bool accepted;
    if (item.split) {
        // Part of a stack cannot be swapped, so a split needs an empty cell or the same creature
        // type.
        accepted = here.IsEmpty() || sameType;
    } else {
        // Whole stacks move freely within one bar or out of an army that can spare the stack.
        // Otherwise only a swap with a different type is accepted, because it leaves the source
        // with as many stacks as before.
        accepted = item.sourceMayLoseLast || item.source == this || (!here.IsEmpty() && !sameType);
    }
    // Two stacks that together pass a stack's limit would lose creatures: they are not put together.
    if (accepted && sameType && !ontoItself && !MergeFits(here, item.stack)) {
        accepted = false;
    }
    if (item.targetCell != (accepted ? cell : -1)) {
        item.targetCell = accepted ? cell : -1;
        Invalidate();
    }
}

void iArmySlotBar::EndDrag()
{
    // The hook goes first, so the dragged stack is no longer drawn while Drop runs the split
    // dialog.
    m_viewMgr->SetComposeHook(nullptr);
    iArmyDragItem* item = m_ownDrag;
    if (item->target) {
        item->target->Drop(*item);
    }
    m_ownDrag = nullptr;
    delete item;
    // Split mode lasts for one drag, even if the drop was refused.
    if (m_splitToggle) {
        m_splitToggle->SetState(false, true);
        m_splitToggle->Invalidate();
    }
    Invalidate();
}

void iArmySlotBar::Drop(iArmyDragItem& item)
{
    iArmySlotBar& source = *item.source;
    const int32_t cell = item.targetCell;
    // A refused cell or the starting cell changes nothing, but the hover state below is still
    // cleared because EndDrag deletes the item next.
    if (cell != -1 && !(&source == this && cell == item.sourceCell)) {
        iArmyStack& from = (*source.m_army)[item.sourceCell];
        iArmyStack& onto = (*m_army)[cell];
        const bool fromOther = &source != this;
        int32_t flags = 0;
        // Only a drop on another bar can cost the source army its last stack; within one bar the
        // creatures stay in the same army.
        if (fromOther && !item.sourceMayLoseLast && StackCount(*source.m_army) <= 1) {
            flags |= iSplitArmyDlg::cKeepSource;
        }
        if (onto.type == item.stack.type) {
            if (fromOther && !m_mayBeEmptied && StackCount(*m_army) <= 1) {
                flags |= iSplitArmyDlg::cKeepTarget;
            }
            if (item.split) {
                iSplitArmyDlg(m_viewMgr, -1, &from, &onto, flags).DoModal();
            } else {
                // UpdateDropCell has already refused sums above the limit: 20 dropped on 30 gives
                // 50 and leaves the source cell empty.
                onto.count += from.count;
                from.Reset();
            }
        } else if (item.split) {
            iSplitArmyDlg(m_viewMgr, -1, &from, &onto, flags).DoModal();
        } else {
            // An empty target cell is swapped as well, which amounts to a plain move.
            std::swap(from, onto);
        }
    }
    m_hover = nullptr;
    item.target = nullptr;
    item.targetCell = -1;
    Invalidate();
}
