// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's scroll bar: two arrow buttons, a track and a draggable thumb; the derived class draws the parts.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iCtrl.h"

class iScrollBar;

// The parts DrawPart is asked to draw.
enum iScrollPart : int32_t
{
    SBP_TRACK = 0,
    SBP_THUMB = 1,
    SBP_UP = 2,
    SBP_DOWN = 3,
    SBP_LEFT = 4,
    SBP_RIGHT = 5
};

// A button that has its owner draw it as one of the owner's parts.
class iOwnerDrawBtn : public iButton
{
public:
    iOwnerDrawBtn(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, int32_t part,
                  iScrollBar& owner);

    int32_t GetPart() const { return m_part; }
    // The owner's DrawPart with the button's state, plus BTS_DISABLED when not enabled in its tree.
    void Paint() override;

private:
    int32_t m_part;
    iScrollBar& m_owner;
};

class iScrollBar : public iCtrl
{
public:
    static constexpr uint32_t cHorizontal = 1; // style bit; vertical without it

    // Visible and enabled, with its two arrow buttons (ids id + 1 and id + 2) as children.
    iScrollBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t style);

    // A part in screen coordinates with its state bits (BTS_PRESSED, BTS_DISABLED).
    virtual void DrawPart(int32_t part, const iRect& rect, uint32_t state) = 0;

    // Range = number of items, page = items visible at once; position 0.
    void SetMetrics(int32_t range, int32_t page);
    // Clamps to 0 .. max(range - page, 0) and moves the thumb, telling nobody; false when the range is 0 or
    // the position did not change.
    bool SetPos(int32_t position);
    // One page back or on; when moved, CMD_PAGE_PREV or CMD_PAGE_NEXT and a repaint.
    bool PageUp();
    bool PageDown();

    int32_t GetPos() const { return m_pos; }
    int32_t GetRange() const { return m_range; }
    int32_t GetPage() const { return m_page; }
    bool IsHorizontal() const { return (m_style & cHorizontal) != 0; }
    bool IsDragging() const { return m_dragging; }
    // Thumb placement along the track, which starts after the first arrow.
    int32_t ThumbOffset() const { return m_thumbOffset; }
    int32_t ThumbLength() const { return m_thumbLength; }
    int32_t TrackLength() const { return m_trackLength; }
    iOwnerDrawBtn* FirstArrow() const { return m_first; }
    iOwnerDrawBtn* SecondArrow() const { return m_second; }

    void OnRect(const iRect& rect) override;
    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    void PenUp(const iPoint& point) override;

private:
    // Receives the arrow buttons' taps.
    class iArrowListener final : public iCmdListener
    {
    public:
        explicit iArrowListener(iScrollBar& bar) : m_bar(bar) {}
        void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

    private:
        iScrollBar& m_bar;
    };

    void LayOut();
    void UpdateThumb();
    void OnArrow(const iWidget* sender);
    // A screen point's coordinate along the bar, relative to the bar's start.
    int32_t Along(const iPoint& point) const;
    // Track or thumb from offset, length long, in screen coordinates.
    iRect TrackRect(int32_t offset, int32_t length) const;

    iArrowListener m_arrowListener{*this};
    uint32_t m_style;
    bool m_dragging = false;
    iPoint m_dragStart;
    int32_t m_dragStartPos = 0;
    int32_t m_arrowSize = 0;
    int32_t m_trackLength = 0;
    int32_t m_thumbOffset = 0;
    int32_t m_thumbLength = 0;
    int32_t m_range = 0;
    int32_t m_page = 0;
    int32_t m_pos = 0;
    iOwnerDrawBtn* m_first = nullptr;
    iOwnerDrawBtn* m_second = nullptr;
};
