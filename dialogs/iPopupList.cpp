// SPDX-License-Identifier: GPL-3.0-or-later
// iPopupList: sizing, scrolling, drawing and choosing its rows.
#include "dialogs/iPopupList.h"

#include "dialogs/GameSprites.h"
#include "dialogs/iGameScrollBar.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

#include <algorithm>

namespace {

// Shows rows of equal height in a popup and leaves their look to a derived class through DrawRow.
// OnShow and the scroll bar set m_topRow, Paint draws from it, and RowAt uses the same geometry to
// turn a point back into a row. Choosing takes two steps: PenDown remembers a row, and Click
// accepts it only if the pen is still on it.
constexpr int32_t cScrollBarWidth = 16;

} // namespace

iPopupList::iPopupList(iViewMgr* viewMgr, int32_t rowCount, int32_t visibleRows, int32_t currentRow, iSize rowSize,
                       iRowAction action)
    : iPopupView(viewMgr), m_action(std::move(action)), m_rowCount(rowCount), m_visibleRows(visibleRows),
      m_currentRow(currentRow), m_rowSize(rowSize)
{
}

iSize iPopupList::GetSize() const
{
    const int32_t bar = m_rowCount > m_visibleRows ? cScrollBarWidth : 0;
    // The 2 is the outline on both sides. Nine rows of 20 pixels with five visible make a height
    // of 5 * 20 + 2 = 102.
    return {m_rowSize.w + 2 + bar, m_rowSize.h * std::min(m_visibleRows, m_rowCount) + 2};
}

void iPopupList::OnShow(const iRect& rect)
{
    if (m_rowCount <= m_visibleRows) {
        return;
    }
    // A list shown again keeps its bar and only has the metrics and position set anew.
    if (!m_scrollBar) {
        m_scrollBar =
            new iGameScrollBar(m_viewMgr, this, iRect(rect.w - cScrollBarWidth, 1, 15, rect.h - 2), cScrollBarId, 0);
        AddChild(m_scrollBar);
    }
    m_scrollBar->SetMetrics(m_rowCount, m_visibleRows);
    // Scrolls just far enough to make the current row the last visible one: row 7 with five
    // visible gives top row 3.
    if (m_currentRow >= m_visibleRows) {
        m_topRow = m_currentRow - m_visibleRows + 1;
    }
    m_scrollBar->SetPos(m_topRow);
}

void iPopupList::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    iRect rect = GetScreenRect();
    surface.FrameRect(rect, 0x0000);
    rect.Deflate(1);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, rect);
    const int32_t last = std::min(m_topRow + m_visibleRows, m_rowCount);
    for (int32_t row = m_topRow; row < last; ++row) {
        const uint32_t flags = (row == m_pressedRow ? PRF_PRESSED : 0u) | (row == m_currentRow ? PRF_CURRENT : 0u);
        DrawRow(row, surface, iRect(rect.x, rect.y + (row - m_topRow) * m_rowSize.h, m_rowSize.w, m_rowSize.h), flags);
    }
}

// Rows start one pixel below the popup's top, inside its outline.
int32_t iPopupList::RowAt(const iPoint& point) const
{
    const iRect rect = GetScreenRect();
    const int32_t offset = point.y - rect.y - 1;
    if (offset < 0 || point.x < rect.x || point.x >= rect.x + 1 + m_rowSize.w || m_rowSize.h <= 0) {
        return -1;
    }
    // An offset of 45 with rows of 20 and top row 3 gives 2 + 3 = row 5.
    const int32_t row = offset / m_rowSize.h + m_topRow;
    return row < std::min(m_topRow + m_visibleRows, m_rowCount) ? row : -1;
}

void iPopupList::PenDown(const iPoint& point)
{
    const int32_t row = RowAt(point);
    if (row >= 0) {
        m_pressedRow = row;
        Invalidate();
    }
}

void iPopupList::Click(const iPoint& point)
{
    const int32_t row = RowAt(point);
    if (row < 0 || row != m_pressedRow) {
        m_pressedRow = -1;
        Invalidate();
        return;
    }
    // The popup goes first; the action, which may open dialogs, runs on a copy.
    const iRowAction action = m_action;
    // The list may be gone after this call, so only the locals action and row are used below.
    m_viewMgr->ClosePopup();
    if (action) {
        action(row);
    }
}

void iPopupList::OnCommand(iWidget*, int32_t, int32_t param)
{
    m_topRow = param;
    Invalidate();
}
