// SPDX-License-Identifier: GPL-3.0-or-later
// iInfoPopup: the framed panel around a popup's content.
#include "dialogs/iInfoPopup.h"

#include "dialogs/FrameDraw.h"
#include "kdmlib/iViewMgr.h"

namespace {

// Sizes and paints a popup around the content of a derived class. GetSize adds the margin on both
// sides, so content of 100 by 50 gives 116 by 66, and Paint takes the same margin off again after
// drawing the panel.
constexpr int32_t cMargin = 8;

} // namespace

iInfoPopup::iInfoPopup(iViewMgr* viewMgr, int32_t frameColour) : iPopupView(viewMgr), m_frameColour(frameColour) {}

iSize iInfoPopup::GetSize() const
{
    const iSize content = GetContentSize();
    return {content.w + 2 * cMargin, content.h + 2 * cMargin};
}

void iInfoPopup::Paint()
{
    const iRect rect = GetScreenRect();
    m_panel.Prepare(rect.Size(), m_frameColour);
    m_panel.Show(m_viewMgr->GetSurface(), rect.Point(), false);
    // Cut from the real screen rectangle, not from GetContentSize, so a popup opened at its
    // minimum size hands over more room than was asked for.
    iRect content = rect;
    content.Deflate(cMargin);
    DrawContent(content);
}
