// SPDX-License-Identifier: GPL-3.0-or-later
// iSegmentedCtrl: drawing the segments.
#include "dialogs/iSegmentedCtrl.h"

#include "dialogs/FrameDraw.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"

iSegmentedCtrl::iSegmentedCtrl(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t segments,
                               uint32_t id)
    : iTabBar(viewMgr, listener, rect, segments, id, WIDF_DEFAULT)
{
}

void iSegmentedCtrl::DrawItem(int32_t item, uint32_t state, const iRect& rect)
{
    // The tab bar's state bits are the face's look bits: under the pen, selected (tinted), disabled.
    iDib& surface = m_viewMgr->GetSurface();
    const uint32_t index = static_cast<uint32_t>(item);
    DrawIconButton(surface, rect, state, index < m_sprites.GetSize() ? m_sprites[index] : -1);
    if (!IsEnabledInTree()) {
        surface.ShadeRect(rect);
    }
}
