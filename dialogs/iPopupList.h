// SPDX-License-Identifier: GPL-3.0-or-later
// iPopupList: a column of rows that opens next to the control that asked for it, with a scroll bar when the
// rows do not all fit; a tap on a row closes the popup and runs the row's action.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iPopupView.h"

#include <functional>

class iDib;
class iGameScrollBar;

// DrawRow's flags.
enum iPopupRowFlags : uint32_t
{
    PRF_PRESSED = 1, // the row the pen went down on
    PRF_CURRENT = 2, // the list's current row
};

class iPopupList : public iPopupView, public iCmdListener
{
public:
    static constexpr uint32_t cScrollBarId = 1024;
    using iRowAction = std::function<void(int32_t row)>;

    // current: the row drawn highlighted, -1 for none.
    iPopupList(iViewMgr* viewMgr, int32_t rowCount, int32_t visibleRows, int32_t currentRow, iSize rowSize,
               iRowAction action);

    // The row a point of the screen lies on, or -1 (none under the pen, or past the last row).
    int32_t RowAt(const iPoint& point) const;
    int32_t GetTopRow() const { return m_topRow; }
    int32_t GetPressedRow() const { return m_pressedRow; }
    iGameScrollBar* GetScrollBar() const { return m_scrollBar; }

    // The row in the rectangle, on the screen.
    virtual void DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t flags) = 0;

    // The rows' width (with a scroll bar beside them when not all fit) and their height, with the outline.
    iSize GetSize() const override;
    iSize GetMinSize() const override { return {10, 10}; }
    // Adds the scroll bar when it is needed and scrolls the current row into view.
    void OnShow(const iRect& rect) override;
    void Paint() override;
    void PenDown(const iPoint& point) override;
    void Click(const iPoint& point) override;
    // The scroll bar's reports: the list follows it.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iRowAction m_action;
    iGameScrollBar* m_scrollBar = nullptr;
    int32_t m_topRow = 0;
    int32_t m_pressedRow = -1;
    int32_t m_rowCount;
    int32_t m_visibleRows;
    int32_t m_currentRow;
    iSize m_rowSize;
};
