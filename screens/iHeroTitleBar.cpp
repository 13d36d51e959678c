// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroTitleBar: the strip with the hero's line.
#include "screens/iHeroTitleBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"

// Shows the hero's title text centred on a tiled, bevelled strip between two icon buttons. The
// buttons report to the listener passed in, not to the bar, so the owner chooses the next hero and
// hands it over through SetHero, which stores the pointer and asks for a repaint.
iHeroTitleBar::iHeroTitleBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, cId, WIDF_DEFAULT)
{
    AddChild(new iIconButton(viewMgr, listener, iRect(0, 1, 32, 20), spr::PrevItem, cPrevHero, WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, listener, iRect(rect.w - 32, 1, 32, 20), spr::NextItem, cNextHero, WIDF_DEFAULT));
}

void iHeroTitleBar::SetHero(const iHero* hero)
{
    m_hero = hero;
    Invalidate();
}

void iHeroTitleBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    surface.FillRect(r, 0x0000);
    // 33 pixels stay free at each end: the button's 32 and one of the black fill.
    const iRect strip(r.x + 33, r.y + 1, r.w - 66, r.h - 2);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, strip);
    DrawBevel(surface, strip, 0);
    if (m_hero) {
        gTextComposer.DrawTextDefault(surface, strip.Point(), HeroTitleText(*m_hero), strip, AlignCenter);
    }
}
