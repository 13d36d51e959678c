// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroBottomBar: its controls and the filler between them.
#include "screens/iHeroBottomBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpriteButton.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Builds the controls of the hero screen's bottom bar and paints the gap between them. The
// controls report straight to the listener given to the constructor, not to the bar. Update has to
// follow a change of hero, or of the owner's castles and heroes, since it alone sets the portrait
// and enables dismissal.
constexpr int32_t cPageTabSprites[] = {78, 79, 81}; // skills and army, artifacts, spells

} // namespace

iHeroBottomBar::iHeroBottomBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, cId, WIDF_DEFAULT)
{
    m_portrait = new iSpriteButton(viewMgr, listener, iRect(0, 1, 32, 20), cPortrait);
    m_tabs = new iSegmentedCtrl(viewMgr, listener, iRect(33, 1, 96, 20), 3, cTabs);
    for (int32_t sprite : cPageTabSprites) {
        m_tabs->AddItem(sprite);
    }
    m_dismiss = new iIconButton(viewMgr, listener, iRect(rect.w - 61, 1, 30, 20), spr::Dismiss, cDismiss, WIDF_DEFAULT);
    AddChild(m_portrait);
    AddChild(m_tabs);
    AddChild(m_dismiss);
    AddChild(new iIconButton(viewMgr, listener, iRect(rect.w - 30, 1, 30, 20), spr::Close, cClose, WIDF_DEFAULT));
}

void iHeroBottomBar::Update(iHero* hero, bool notFromMap)
{
    const iPlayer* owner = hero ? hero->GetOwner() : nullptr;
    // With no castle, two heroes are enough but a single one is not. A null hero or one without an
    // owner also disables the button.
    const bool mayLeave = owner && (!owner->Castles().IsEmpty() || owner->Heroes().GetCount() >= 2);
    m_dismiss->SetEnabled(!notFromMap && mayLeave);
    m_portrait->SetHero(hero);
    Invalidate();
}

void iHeroBottomBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    // The tabs end at 129 and dismiss starts at w - 61; the filler runs from 130 to w - 62, one
    // pixel clear of both.
    const iRect filler(r.x + 130, r.y + 1, r.w - 192, 20);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, filler);
    DrawBevel(surface, filler, 0);
}
