// SPDX-License-Identifier: GPL-3.0-or-later
// Popup placement, showing and hiding.
#include "kdmlib/iPopupView.h"

#include <algorithm>

iPopupView::iPopupView(iViewMgr* viewMgr) : iWidget(viewMgr, iRect(), WID_VIEW, 0, WIDF_ENABLED) {}

namespace {

// Moves one axis of a span into the bounds, its start winning when it is longer than the bounds.
int32_t ClampSpan(int32_t pos, int32_t length, int32_t boundsPos, int32_t boundsLength)
{
    if (pos < boundsPos) {
        return boundsPos;
    }
    if (pos + length > boundsPos + boundsLength) {
        return boundsPos + boundsLength - length;
    }
    return pos;
}

} // namespace

void iPopupView::ShowAt(const iPoint& anchor, const iRect& bounds, uint32_t flags)
{
    const iSize wanted = GetSize();
    const iSize least = GetMinSize();
    const iSize size(std::max(wanted.w, least.w), std::max(wanted.h, least.h));

    // The part of the bounds on the asked side of the anchor.
    iRect area = bounds;
    if (flags & PVF_LEFT) {
        area.w = anchor.x - bounds.x;
    } else if (flags & PVF_RIGHT) {
        area.x = anchor.x;
    }
    if (flags & PVF_ABOVE) {
        area.h = anchor.y - bounds.y;
    } else if (flags & PVF_BELOW) {
        area.y = anchor.y;
    }
    // The flags are AlignRect's too: below the anchor sits at the area's top, left of it at its right.
    iRect rect = AlignRect(size, area, flags);
    rect.x = ClampSpan(rect.x, rect.w, bounds.x, bounds.w);
    rect.y = ClampSpan(rect.y, rect.h, bounds.y, bounds.h);

    StoreRect(rect);
    OnShow(rect);
    StoreVisible(true);
    Invalidate();
}

void iPopupView::Hide()
{
    OnHide();
    StoreVisible(false);
    Invalidate();
}
