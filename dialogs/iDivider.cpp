// SPDX-License-Identifier: GPL-3.0-or-later
// iDivider: drawing a divider.
#include "dialogs/iDivider.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

// Tiles the divider's screen rectangle, bevels its edge and shades both together; the shading
// comes last because a bevel drawn after it would keep its full brightness.
iDivider::iDivider(iViewMgr* viewMgr, const iRect& rect) : iCtrl(viewMgr, nullptr, rect, WID_VIEW, 0, WIDF_VISIBLE) {}

void iDivider::Paint()
{
    const iRect rect = GetScreenRect();
    iDib& surface = m_viewMgr->GetSurface();
    gSpriteMgr.DrawTiled(spr::BackTile, surface, rect);
    DrawBevel(surface, rect, 0);
    surface.ShadeRect(rect);
}
