// SPDX-License-Identifier: GPL-3.0-or-later
// The castle part of the bottom bar.
#include "screens/iCastleBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/iDivider.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iKingdomListPopups.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iHeroBar.h"
#include "shell/iSpriteMgr.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"

// Draws the current castle's picture and turns the bar's controls into game actions. Painting and
// commands both look the castle up through CurrentCastle at that moment, so no pointer is kept
// that could go stale when the player or castle changes. The bar makes itself the listener of its
// portrait and buttons, and OnCommand tells them apart by widget id.
iCastle* CurrentCastle()
{
    const iPlayer* player = GameHost().World().GetCurPlayer();
    return player ? player->GetCurCastle() : nullptr;
}

void iCastleBarPortrait::Paint()
{
    const iRect rect = GetScreenRect();
    iDib& surface = m_viewMgr->GetSurface();
    const iCastle* castle = CurrentCastle();
    if (castle) {
        gSpriteMgr.Draw(uint32_t(spr::CastleIcon(castle->GetNation(), castle->GetSize())), surface, rect.Point());
        if (!castle->CanBuildToday()) {
            // Goes over the castle icon, so it must be drawn after it.
            gSpriteMgr.Draw(uint32_t(spr::BuiltToday), surface, rect.Point() + iPoint(23, 11));
        }
    } else {
        gSpriteMgr.Draw(uint32_t(spr::NoCastle), surface, rect.Point());
    }
    const bool disabled = !IsEnabledInTree();
    // The disabled bit is added to the button's own state for the bevel. The shade comes after, so
    // it darkens both picture and bevel.
    DrawBevel(surface, rect, GetState() | (disabled ? uint32_t(BTS_DISABLED) : 0u));
    if (disabled) {
        surface.ShadeRect(rect);
    }
}

iCastleBar::iCastleBar(iViewMgr* viewMgr, const iRect& rect) : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT)
{
    AddChild(new iCastleBarPortrait(viewMgr, this, iRect(0, 0, 32, 20), CMD_BAR_LIST, WIDF_DEFAULT));
    AddChild(new iDivider(viewMgr, iRect(33, 0, rect.w - 33, 3)));
    // The buttons are 20 wide and start 21 apart, at 33, 54 and 75, which leaves a one pixel gap
    // between them.
    AddChild(new iIconButton(viewMgr, this, iRect(33, 4, 20, 16), 47, CMD_BAR_SCREEN, WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, this, iRect(54, 4, 20, 16), 53, CMD_BAR_CENTRE, WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, this, iRect(75, 4, 20, 16), 52, CMD_BAR_NEXT, WIDF_DEFAULT));
}

void iCastleBar::OnCommand(iWidget* sender, int32_t, int32_t)
{
    // Without a current castle every command is dropped, the castle list included.
    iCastle* castle = CurrentCastle();
    if (!castle) {
        return;
    }
    switch (sender->GetId()) {
    case CMD_BAR_SCREEN:
        GameHost().SwitchView(GV_CASTLE);
        break;
    case CMD_BAR_CENTRE:
        castle->FocusView();
        break;
    case CMD_BAR_NEXT:
        castle->GetOwnerPlayer()->NextCastle();
        break;
    case CMD_BAR_LIST:
        ShowCastleList(m_viewMgr, GameHost().World(), sender->GetScreenPos());
        break;
    default:
        break;
    }
}
