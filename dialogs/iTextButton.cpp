// SPDX-License-Identifier: GPL-3.0-or-later
// iTextButton: drawing a captioned button.
#include "dialogs/iTextButton.h"

#include "dialogs/FrameDraw.h"
#include "kdmlib/iViewMgr.h"

// Keeps the caption as a text id and hands it to DrawTextButton at each paint, so changing the
// caption takes no more than storing the new id and invalidating.
iTextButton::iTextButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t textId, uint32_t id,
                         uint32_t flags)
    : iButton(viewMgr, listener, rect, id, flags), m_textId(textId)
{
}

void iTextButton::Paint()
{
    DrawTextButton(m_viewMgr->GetSurface(), GetScreenRect(), ButtonLook(*this), m_textId);
}

void iTextButton::SetTextId(int32_t textId)
{
    m_textId = textId;
    Invalidate();
}
