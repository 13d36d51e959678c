// SPDX-License-Identifier: GPL-3.0-or-later
// Tab bar behaviour.
#include "kdmlib/iTabBar.h"

// Maps pen positions to items by dividing the bar's width evenly and keeps the selected, hot and
// pressed items as indexes. A press marks an enabled item, tracking lights it only while the pen
// is over it, and a release on that same item selects it and tells the listener. Paint works out
// the state bits afresh from these indexes and the enabled flags.
iTabBar::iTabBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t itemCount, uint32_t id,
                 uint32_t flags)
    : iCtrl(viewMgr, listener, rect, WID_TABBAR, id, flags), m_itemCount(itemCount < 0 ? 0 : itemCount)
{
    m_enabled.InsertN(m_enabled.end(), static_cast<uint32_t>(m_itemCount), 1);
}

int32_t iTabBar::ItemWidth() const
{
    // A bar 100 wide with 3 items gives 33: x = 70 is then item 2, while x = 99 gives 3, which
    // IsValid rejects.
    return m_itemCount == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(GetSize().w) / m_itemCount);
}

int32_t iTabBar::ItemAt(const iPoint& point) const
{
    const int32_t width = ItemWidth();
    if (width == 0 || !iRect(iPoint(), GetSize()).Contains(point)) {
        return -1;
    }
    return point.x / width;
}

void iTabBar::EnableItem(int32_t item, bool enabled)
{
    if (IsValid(item) && (m_enabled[static_cast<uint32_t>(item)] != 0) != enabled) {
        m_enabled[static_cast<uint32_t>(item)] = enabled ? 1 : 0;
        Invalidate();
    }
}

bool iTabBar::IsItemEnabled(int32_t item) const
{
    return IsValid(item) && m_enabled[static_cast<uint32_t>(item)] != 0;
}

void iTabBar::SetSelected(int32_t item)
{
    if (IsValid(item) && item != m_selected) {
        m_selected = item;
        Invalidate();
    }
}

void iTabBar::Paint()
{
    const iRect bar = GetScreenRect();
    const int32_t width = ItemWidth();
    for (int32_t i = 0; i < m_itemCount; ++i) {
        uint32_t state = 0;
        if (i == m_hot) {
            state |= TBS_HOT;
        }
        if (i == m_selected) {
            state |= TBS_SELECTED;
        }
        if (!IsItemEnabled(i)) {
            state |= TBS_DISABLED;
        }
        DrawItem(i, state, iRect(bar.x + i * width, bar.y, width, bar.h));
    }
}

void iTabBar::PenDown(const iPoint& point)
{
    const int32_t item = ItemUnder(point);
    if (IsItemEnabled(item)) {
        m_hot = item;
        m_pressed = item;
    }
    Invalidate();
}

void iTabBar::PenTrack(const iPoint& point)
{
    const int32_t item = ItemUnder(point);
    // m_pressed stays set when the pen slides off, so sliding back lights the item again.
    const int32_t hot = (m_pressed >= 0 && item == m_pressed) ? item : -1;
    if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
    }
}

void iTabBar::PenUp(const iPoint& point)
{
    const int32_t item = ItemUnder(point);
    // The bar or an ancestor may have been disabled since the press, and DispatchPenUp does not
    // check for that.
    const bool tapped = m_pressed >= 0 && item == m_pressed && IsItemEnabled(item) && IsEnabledInTree();
    m_hot = -1;
    m_pressed = -1;
    Invalidate();
    if (!tapped) {
        return;
    }
    if (item != m_selected) {
        // Stored before Notify, so a listener that calls GetSelected sees the new item.
        m_selected = item;
        Notify(CMD_TAB_SELECTED, item);
    } else {
        Notify(CMD_TAP, item);
    }
}
