// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's list box: rows of equal height with one selection, optionally following a scroll bar; the
// derived class supplies the rows and draws them.
#pragma once

#include "kdmlib/iCtrl.h"

class iScrollBar;

class iListBox : public iCtrl
{
public:
    // Two taps on the same row closer than this (by the system tick count) make a double tap.
    static constexpr uint32_t cDoubleTapMs = 500;

    // Visible and enabled, no scroll bar, top row 0, no selection.
    iListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // Rectangles in screen coordinates.
    virtual void DrawBackground(const iRect& rect) = 0;
    virtual void DrawItem(int32_t row, bool selected, const iRect& rect) = 0;
    virtual int32_t RowHeight() const = 0;
    virtual int32_t ItemCount() const = 0;

    // The list becomes the bar's listener and the bar's metrics follow the list; the bar is not owned.
    void AttachScrollBar(iScrollBar* bar);
    // After the rows changed: back to the top, selection 0 (-1 without rows), always reported.
    void ResetContent();
    void SetTop(int32_t row) { m_top = row; }
    // Selects a row (-1 for none) and scrolls it into view; reports CMD_SEL_CHANGED when notify is set.
    void Select(int32_t row, bool notify);
    void SelectPrev();
    void SelectNext();
    int32_t RowAt(const iPoint& screenPoint) const;

    int32_t GetTop() const { return m_top; }
    int32_t GetSelection() const { return m_selection; }
    int32_t VisibleRows() const;
    iScrollBar* GetScrollBar() const { return m_scrollBar; }

    void Paint() override;
    void PenDown(const iPoint& point) override;
    // CMD_SEL_DOUBLE_TAP for the second of two taps on the selected row within 500 ms.
    void Click(const iPoint& point) override;

private:
    // Follows the attached scroll bar.
    class iBarListener final : public iCmdListener
    {
    public:
        explicit iBarListener(iListBox& list) : m_list(list) {}
        void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

    private:
        iListBox& m_list;
    };

    // Row height, never below 1.
    int32_t Pitch() const;
    void SetBarMetrics();
    void MoveTop(int32_t row);

    iBarListener m_barListener{*this};
    iScrollBar* m_scrollBar = nullptr;
    int32_t m_top = 0;
    int32_t m_selection = -1;
    uint32_t m_lastTap = 0; // 0 for none
    int32_t m_lastRow = -1;
};
