// SPDX-License-Identifier: GPL-3.0-or-later
// iCastlePage: the page background.
#include "screens/iCastlePage.h"

#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

// Each page starts enabled but hidden in the shared rectangle; Paint tiles first and shades
// second, since tiling last would cover the shade.
iCastlePage::iCastlePage(iViewMgr* viewMgr) : iWidget(viewMgr, cRect, WID_VIEW, 0, WIDF_ENABLED) {}

void iCastlePage::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    gSpriteMgr.DrawTiled(spr::BackTile, surface, rect);
    surface.ShadeRect(rect);
}
