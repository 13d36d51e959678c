// SPDX-License-Identifier: GPL-3.0-or-later
// iSegmentedCtrl: a row of icon tabs, the selected one tinted; the page switcher of the game's screens.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iTabBar.h"

class iSegmentedCtrl : public iTabBar
{
public:
    // Visible and enabled; AddItem gives each segment its sprite, in order.
    iSegmentedCtrl(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t segments, uint32_t id);

    void AddItem(int32_t sprite) { m_sprites.PushBack(sprite); }
    void DrawItem(int32_t item, uint32_t state, const iRect& rect) override;

private:
    iDynArray<int32_t> m_sprites;
};
