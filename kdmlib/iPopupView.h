// SPDX-License-Identifier: GPL-3.0-or-later
// The popup base: a small root window that opens next to an anchor point, owned by the view manager once shown.
#pragma once

#include "kdmlib/iWidget.h"

// Placement against the anchor (ShowAt); an axis without a flag is centred in the bounds.
enum iPopupFlags : uint32_t
{
    PVF_BELOW = 1,
    PVF_LEFT = 2,
    PVF_ABOVE = 4,
    PVF_RIGHT = 8
};

class iPopupView : public iWidget
{
public:
    // Kind 0, id 0, empty rectangle, enabled and hidden.
    explicit iPopupView(iViewMgr* viewMgr);

    virtual iSize GetSize() const = 0;
    virtual iSize GetMinSize() const = 0;
    virtual void OnShow(const iRect& /*rect*/) {}
    virtual void OnHide() {}

    // Sizes the popup, places it against the anchor inside the bounds, calls OnShow and shows it.
    void ShowAt(const iPoint& anchor, const iRect& bounds, uint32_t flags);
    void Hide();
};
