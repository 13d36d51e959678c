// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroPage: the pages' background.
#include "screens/iHeroPage.h"

#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

// Gives the hero pages their shared rectangle and shaded tile background, which derived pages
// paint first, and a command handler that ignores everything unless a page overrides it.
iHeroPage::iHeroPage(iViewMgr* viewMgr) : iWidget(viewMgr, cRect, WID_VIEW, 0, WIDF_ENABLED) {}

void iHeroPage::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    gSpriteMgr.DrawTiled(spr::BackTile, surface, rect);
    surface.ShadeRect(rect);
}

void iHeroPage::OnCommand(iWidget*, int32_t, int32_t) {}
