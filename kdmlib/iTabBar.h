// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's tab bar: a row of equally wide items, one of them selected; the derived class draws the items.
#pragma once

#include "kdmlib/iCtrl.h"

// State bits handed to DrawItem.
enum iTabState : uint32_t
{
    TBS_HOT = 1, // under the pen that pressed it
    TBS_SELECTED = 2,
    TBS_DISABLED = 4
};

class iTabBar : public iCtrl
{
public:
    // All items enabled, item 0 selected.
    iTabBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t itemCount, uint32_t id,
            uint32_t flags);

    // Item rectangle in screen coordinates.
    virtual void DrawItem(int32_t item, uint32_t state, const iRect& rect) = 0;

    // x / item width for a point (relative to the bar) inside the bar, else -1; the pixels left over by the
    // division on the right give the item count itself.
    int32_t ItemAt(const iPoint& point) const;
    int32_t ItemCount() const { return m_itemCount; }
    int32_t ItemWidth() const;

    // Neither reports to the listener.
    void EnableItem(int32_t item, bool enabled);
    bool IsItemEnabled(int32_t item) const;
    void SetSelected(int32_t item);
    int32_t GetSelected() const { return m_selected; }

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    // CMD_TAB_SELECTED for another enabled item, CMD_TAP for the selected one, each with the item.
    void PenUp(const iPoint& point) override;

private:
    bool IsValid(int32_t item) const { return item >= 0 && item < m_itemCount; }
    int32_t ItemUnder(const iPoint& screenPoint) const { return ItemAt(screenPoint - GetScreenPos()); }

    iDynArray<int32_t> m_enabled; // one flag per item
    int32_t m_itemCount;
    int32_t m_selected = 0;
    int32_t m_hot = -1;
    int32_t m_pressed = -1; // the item the pen went down on
};
