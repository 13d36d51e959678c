// SPDX-License-Identifier: GPL-3.0-or-later
// iTextLabel: drawing a label.
#include "dialogs/iTextLabel.h"

#include "kdmlib/iViewMgr.h"

// Draws one line of text without reporting to a listener. The text is shortened to the rectangle's
// width at each paint and stored whole, so GetText still returns what was set, however narrow the
// label is.
iTextLabel::iTextLabel(iViewMgr* viewMgr, const iRect& rect, const iString& text, uint32_t align,
                       const iTextStyle& style)
    : iCtrl(viewMgr, nullptr, rect, WID_VIEW, 0, WIDF_VISIBLE), m_text(text), m_align(align), m_style(style)
{
}

void iTextLabel::Paint()
{
    const iRect rect = GetScreenRect();
    gTextComposer.DrawText(m_style, m_viewMgr->GetSurface(), rect.Point(),
                           gTextComposer.Ellipsize(m_text, m_style, rect.w), rect, m_align);
}

void iTextLabel::SetText(const iString& text)
{
    m_text = text;
    Invalidate();
}
