// SPDX-License-Identifier: GPL-3.0-or-later
// iSpriteButton: the hero and its portrait.
#include "dialogs/iSpriteButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iHero.h"

iSpriteButton::iSpriteButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_VISIBLE)
{
}

void iSpriteButton::SetHero(iHero* hero)
{
    m_hero = hero;
    SetEnabled(hero != nullptr);
    Invalidate();
}

void iSpriteButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    const int32_t portrait = m_hero ? m_hero->GetTemplate().smallPortrait : spr::NoHero;
    gSpriteMgr.Draw(static_cast<uint32_t>(portrait), surface, rect.Point());
    const uint32_t look = ButtonLook(*this);
    DrawBevel(surface, rect, look);
    // Shaded last, so that the bevel dims along with the portrait.
    if (look & BLOOK_DISABLED) {
        surface.ShadeRect(rect);
    }
}
