// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen view base.
#include "kdmlib/iTopView.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"

iTopView::iTopView(iViewMgr* viewMgr)
    : iWidget(viewMgr, viewMgr ? viewMgr->GetSurface().GetRect() : iRect(), WID_VIEW, 0, WIDF_DEFAULT)
{
}

void iTopView::ProcessEvent(const iInputEvent& event)
{
    const iPoint point(PenX(event.value), PenY(event.value));
    iWidget* capture = m_viewMgr ? m_viewMgr->GetCapture() : nullptr;
    iWidget* holder = capture ? capture : this;
    switch (event.type) {
    case EVT_PEN_MOVE:
        holder->DispatchPenMove(point);
        break;
    case EVT_PEN_DOWN:
        holder->DispatchPenDown(point);
        break;
    case EVT_PEN_UP:
        holder->DispatchPenUp(point);
        break;
    case EVT_KEY_DOWN:
        KeyDown(event.value);
        break;
    case EVT_KEY_UP:
        KeyUp(event.value);
        break;
    default:
        break;
    }
}
