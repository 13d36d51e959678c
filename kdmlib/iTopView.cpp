// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen view base.
#include "kdmlib/iTopView.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"

// Sizes the view to the back buffer and sends key events to its own handlers, pen events to the
// capturing widget or itself.
iTopView::iTopView(iViewMgr* viewMgr)
    : iWidget(viewMgr, viewMgr ? viewMgr->GetSurface().GetRect() : iRect(), WID_VIEW, 0, WIDF_DEFAULT)
{
}

void iTopView::ProcessEvent(const iInputEvent& event)
{
    if (event.type == EVT_KEY_DOWN) {
        KeyDown(event.value);
    } else if (event.type == EVT_KEY_UP) {
        KeyUp(event.value);
    } else {
        // With no view manager there is no capture to ask for.
        iWidget* capture = m_viewMgr ? m_viewMgr->GetCapture() : nullptr;
        (capture ? capture : this)->DispatchPen(event);
    }
}
