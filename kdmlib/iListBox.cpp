// SPDX-License-Identifier: GPL-3.0-or-later
// List box selection, scrolling and drawing.
#include "kdmlib/iListBox.h"

#include "kdmlib/iScrollBar.h"
#include "kdmlib/iViewMgr.h"

#include <algorithm>

// Shows a scrolling list whose rows are drawn by DrawItem. m_top is the first visible row and
// m_selection the chosen one, or -1 for none. Pen and key steps go through Select, which scrolls
// the row into view and then notifies the listener; an attached scroll bar is kept in step with
// m_top, and its own movements come back through the bar listener. After the items change,
// ResetContent brings this state back in line.
iListBox::iListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iCtrl(viewMgr, listener, rect, WID_LISTBOX, id, WIDF_DEFAULT)
{
}

int32_t iListBox::Pitch() const
{
    // At least 1, since the row height is used as a divisor.
    return std::max(RowHeight(), 1);
}

int32_t iListBox::VisibleRows() const
{
    return static_cast<int32_t>(static_cast<uint32_t>(GetSize().h) / static_cast<uint32_t>(Pitch()));
}

int32_t iListBox::RowAt(const iPoint& screenPoint) const
{
    return m_top + (screenPoint.y - GetScreenPos().y) / Pitch();
}

void iListBox::SetBarMetrics()
{
    m_scrollBar->SetMetrics(ItemCount(), VisibleRows());
}

void iListBox::AttachScrollBar(iScrollBar* bar)
{
    m_scrollBar = bar;
    if (bar) {
        bar->SetListener(&m_barListener);
        SetBarMetrics();
        bar->SetPos(m_top);
    }
}

void iListBox::ResetContent()
{
    m_top = 0;
    if (m_scrollBar) {
        SetBarMetrics(); // position 0
    }
    // Set directly, because Select would return early for an unchanged row number, while new
    // content has to be announced even then.
    m_selection = ItemCount() > 0 ? 0 : -1;
    Invalidate();
    Notify(CMD_SEL_CHANGED, m_selection);
}

void iListBox::MoveTop(int32_t row)
{
    m_top = row;
    if (m_scrollBar && m_scrollBar->SetPos(row)) {
        m_scrollBar->Invalidate();
    }
}

void iListBox::Select(int32_t row, bool notify)
{
    // Also ends the recursion when a listener selects the same row again.
    if (row == m_selection) {
        return;
    }
    m_selection = row;
    if (row != -1) {
        const int32_t visible = VisibleRows();
        if (row < m_top) {
            MoveTop(row);
        } else if (row > m_top + visible - 1) {
            // Makes the row the last whole one: with 5 visible rows, selecting row 7 from top 0
            // moves the top to 3.
            MoveTop(row - visible + 1);
        }
    }
    Invalidate();
    // Last, so that a listener sees the list scrolled and may select again.
    if (notify) {
        Notify(CMD_SEL_CHANGED, row);
    }
}

void iListBox::SelectPrev()
{
    if (m_selection > 0) {
        Select(m_selection - 1, true);
    }
}

void iListBox::SelectNext()
{
    // With nothing selected, -1 steps to row 0; in an empty list -1 is not below -1, so nothing
    // happens.
    if (m_selection < ItemCount() - 1) {
        Select(m_selection + 1, true);
    }
}

void iListBox::Paint()
{
    const iRect list = GetScreenRect();
    DrawBackground(list);
    const int32_t pitch = Pitch();
    const int32_t end = std::min(ItemCount(), m_top + VisibleRows());
    for (int32_t row = std::max(m_top, 0); row < end; ++row) {
        DrawItem(row, row == m_selection, iRect(list.x, list.y + (row - m_top) * pitch, list.w, pitch));
    }
}

void iListBox::PenDown(const iPoint& point)
{
    const int32_t row = RowAt(point);
    // RowAt does not check its result, so a tap below the last item clears the selection. A tap on
    // a partly visible bottom row selects it and scrolls it fully into view.
    Select(row >= 0 && row < ItemCount() ? row : -1, true);
}

void iListBox::Click(const iPoint&)
{
    if (!m_listener || !IsEnabledInTree()) {
        return;
    }
    const uint32_t now = m_viewMgr->TickCount();
    // 0 in m_lastTap means no first tap is waiting. Clearing it after a double tap makes a third
    // tap start a new pair.
    if (m_lastTap != 0 && m_lastTap < now && now - m_lastTap < cDoubleTapMs && m_selection != -1 &&
        m_selection == m_lastRow) {
        m_lastTap = 0;
        m_lastRow = -1;
        Notify(CMD_SEL_DOUBLE_TAP, m_selection);
    } else {
        m_lastTap = now;
        m_lastRow = m_selection;
    }
}

void iListBox::iBarListener::OnCommand(iWidget* sender, int32_t, int32_t)
{
    const iScrollBar* bar = m_list.m_scrollBar;
    if (bar && sender == bar) {
        // m_top is written directly, as the bar already holds this position. The selection stays
        // and may scroll out of view.
        m_list.m_top = bar->GetPos();
        m_list.Invalidate();
    }
}
