// SPDX-License-Identifier: GPL-3.0-or-later
// A full-screen root widget that also takes the logical keys: the base of the game views.
#pragma once

#include "kdmlib/iInput.h"
#include "kdmlib/iWidget.h"

class iTopView : public iWidget
{
public:
    // Kind 0, id 0, visible and enabled, covering the whole back buffer.
    explicit iTopView(iViewMgr* viewMgr);

    // True when the view took the key; the view manager hands untaken keys to the game object.
    virtual bool KeyDown(int32_t /*key*/) { return false; }
    virtual bool KeyUp(int32_t /*key*/) { return false; }

    // Routes one input event into this tree without the view manager's stack of dialogs and popups: pen
    // events to the widget that holds the pen (this view when none does), keys to KeyDown and KeyUp.
    void ProcessEvent(const iInputEvent& event);
};
