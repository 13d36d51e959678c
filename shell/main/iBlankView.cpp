// SPDX-License-Identifier: GPL-3.0-or-later
// The hot-seat blank screen.
#include "shell/main/iBlankView.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

// Tiles one sprite over the whole screen rectangle and then darkens it; darkening first would
// leave the tiles bright.
void iBlankView::Paint()
{
    constexpr uint32_t cBackTile = 2;
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    gSpriteMgr.DrawTiled(cBackTile, surface, rect);
    surface.DarkenRect(rect);
}
