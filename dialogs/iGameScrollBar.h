// SPDX-License-Identifier: GPL-3.0-or-later
// iGameScrollBar and iGameSlider: the game's look of the engine scroll bar, as a scroll bar with four arrow
// kinds and as a horizontal slider.
#pragma once

#include "kdmlib/iScrollBar.h"

class iGameScrollBar : public iScrollBar
{
public:
    // Vertical, or horizontal with iScrollBar::cHorizontal in flags; the arrows have ids id + 1 and id + 2.
    iGameScrollBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags);

    void DrawPart(int32_t part, const iRect& rect, uint32_t state) override;
};

class iGameSlider : public iScrollBar
{
public:
    iGameSlider(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    void DrawPart(int32_t part, const iRect& rect, uint32_t state) override;
};
