// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll bar geometry and behaviour, and its owner-drawn arrow buttons.
#include "kdmlib/iScrollBar.h"

#include <algorithm>

// Keeps a position within a range of items and derives the thumb's pixel geometry from it. Arrow
// taps, paging and dragging all go through SetPos, which clamps and says whether anything moved;
// only then do they repaint and send the listener a command. Drawing is left to DrawPart, which
// the arrow buttons also call through their owner.
iOwnerDrawBtn::iOwnerDrawBtn(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, int32_t part,
                             iScrollBar& owner)
    : iButton(viewMgr, listener, rect, id, WIDF_DEFAULT), m_part(part), m_owner(owner)
{
}

void iOwnerDrawBtn::Paint()
{
    m_owner.DrawPart(m_part, GetScreenRect(), GetState() | (IsEnabledInTree() ? 0u : uint32_t{BTS_DISABLED}));
}

iScrollBar::iScrollBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t style)
    : iCtrl(viewMgr, listener, rect, WID_SCROLLBAR, id, WIDF_DEFAULT), m_style(style)
{
    const bool horizontal = IsHorizontal();
    m_first = new iOwnerDrawBtn(viewMgr, &m_arrowListener, iRect(), id + 1, horizontal ? SBP_LEFT : SBP_UP, *this);
    m_second = new iOwnerDrawBtn(viewMgr, &m_arrowListener, iRect(), id + 2, horizontal ? SBP_RIGHT : SBP_DOWN, *this);
    AddChild(m_first);
    AddChild(m_second);
    // Needs both arrows to exist, since it positions them; they were created with empty
    // rectangles.
    LayOut();
}

void iScrollBar::OnRect(const iRect&)
{
    LayOut();
}

// The arrows are squares as wide as the bar is thick: in a horizontal bar of 200 x 16 they start
// at 0 and 184.
void iScrollBar::LayOut()
{
    const int32_t w = GetSize().w, h = GetSize().h;
    if (IsHorizontal()) {
        m_first->SetRect(iRect(0, 0, h, h));
        m_second->SetRect(iRect(w - h, 0, h, h));
    } else {
        m_first->SetRect(iRect(0, 0, w, w));
        m_second->SetRect(iRect(0, h - w, w, w));
    }
    UpdateThumb();
}

void iScrollBar::UpdateThumb()
{
    const int32_t thickness = IsHorizontal() ? GetSize().h : GetSize().w;
    const int32_t length = IsHorizontal() ? GetSize().w : GetSize().h;
    m_arrowSize = thickness;
    // May be zero or negative when the bar is too short for two arrows; PenTrack checks for that
    // before dividing.
    m_trackLength = length - 2 * thickness;
    if (m_range == 0) {
        m_thumbOffset = 0;
        m_thumbLength = m_trackLength;
    } else {
        const int64_t shown = std::min(m_page, m_range);
        // With a track of 168, range 50 and page 10 the thumb is 168 * 10 / 50 = 33 long; it never
        // gets shorter than an arrow.
        m_thumbLength = std::max<int32_t>(m_arrowSize, static_cast<int32_t>(m_trackLength * shown / m_range));
        // With range <= page the position is always 0, and the division would be by zero or less.
        m_thumbOffset = 0;
        if (m_pos != 0 && m_range > m_page) {
            // Maps the last position to the track's end: in the same example position 40 gives 40
            // * (168 - 33) / 40 = 135, and 135 + 33 = 168.
            m_thumbOffset = static_cast<int32_t>(int64_t{m_pos} * (m_trackLength - m_thumbLength) / (m_range - m_page));
        }
    }
}

void iScrollBar::SetMetrics(int32_t range, int32_t page)
{
    m_range = range;
    m_page = page;
    // No command is sent for this reset; a caller that wants to keep its position must set it
    // again afterwards.
    m_pos = 0;
    UpdateThumb();
    Invalidate();
}

bool iScrollBar::SetPos(int32_t position)
{
    // Range 50 and page 10 allow 0 to 40, so 45 becomes 40. A page larger than the range leaves
    // only 0.
    const int32_t clamped = position < 0 ? 0 : std::min(position, std::max(m_range - m_page, 0));
    if (m_range == 0 || clamped == m_pos) {
        return false;
    }
    m_pos = clamped;
    // Only the geometry is updated; repainting is left to the caller.
    UpdateThumb();
    return true;
}

bool iScrollBar::PageUp()
{
    if (!SetPos(m_pos - m_page)) {
        return false;
    }
    Invalidate();
    Notify(CMD_PAGE_PREV, m_pos);
    return true;
}

bool iScrollBar::PageDown()
{
    // The last step may be shorter than a page: with range 50 and page 10, 35 moves to 40 and is
    // reported, while at 40 nothing happens.
    if (!SetPos(m_pos + m_page)) {
        return false;
    }
    Invalidate();
    Notify(CMD_PAGE_NEXT, m_pos);
    return true;
}

void iScrollBar::iArrowListener::OnCommand(iWidget* sender, int32_t, int32_t)
{
    m_bar.OnArrow(sender);
}

void iScrollBar::OnArrow(const iWidget* sender)
{
    // A tap and a double tap both step once.
    const bool first = sender == m_first;
    if (!SetPos(m_pos + (first ? -1 : 1))) {
        return;
    }
    Invalidate();
    Notify(first ? CMD_SCROLL_PREV : CMD_SCROLL_NEXT, m_pos);
}

int32_t iScrollBar::Along(const iPoint& point) const
{
    const iPoint pos = GetScreenPos();
    return IsHorizontal() ? point.x - pos.x : point.y - pos.y;
}

iRect iScrollBar::TrackRect(int32_t offset, int32_t length) const
{
    const iRect bar = GetScreenRect();
    if (IsHorizontal()) {
        return iRect(bar.x + m_arrowSize + offset, bar.y, length, bar.h);
    }
    return iRect(bar.x, bar.y + m_arrowSize + offset, bar.w, length);
}

void iScrollBar::Paint()
{
    // The track goes first so that the thumb lies over it; the arrows are children with their own
    // Paint.
    DrawPart(SBP_TRACK, TrackRect(0, m_trackLength), 0);
    DrawPart(SBP_THUMB, TrackRect(m_thumbOffset, m_thumbLength), m_dragging ? uint32_t{BTS_PRESSED} : 0u);
}

void iScrollBar::PenDown(const iPoint& point)
{
    // Measured from the track's start, like m_thumbOffset. With offset 67 and length 33, values 67
    // to 99 grab the thumb, and those before or after it turn a page.
    const int32_t value = Along(point) - m_arrowSize;
    if (value < m_thumbOffset) {
        PageUp();
    } else if (value < m_thumbOffset + m_thumbLength) {
        m_dragging = true;
        m_dragStart = point;
        m_dragStartPos = m_pos;
        Invalidate();
    } else {
        PageDown();
    }
}

void iScrollBar::PenTrack(const iPoint& point)
{
    if (!m_dragging || m_trackLength <= 0) {
        return;
    }
    const int64_t distance = IsHorizontal() ? point.x - m_dragStart.x : point.y - m_dragStart.y;
    // Computed from the start of the drag, not the previous move, so rounding does not add up.
    // With range 50 and track 168, 42 pixels give 12 items.
    const int64_t position = m_dragStartPos + int64_t{m_range} * distance / m_trackLength;
    if (SetPos(static_cast<int32_t>(std::clamp<int64_t>(position, INT32_MIN, INT32_MAX)))) {
        Invalidate();
        Notify(CMD_THUMB_DRAGGED, m_pos);
    }
}

void iScrollBar::PenUp(const iPoint&)
{
    // The position was already reported while dragging, so the release only redraws the thumb
    // unpressed.
    if (m_dragging) {
        m_dragging = false;
        Invalidate();
    }
}
