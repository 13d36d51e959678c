// SPDX-License-Identifier: GPL-3.0-or-later
// The adventure screen's bottom bar and the player banner.
#include "screens/iAdvBottomBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/iDivider.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iCastleBar.h"
#include "screens/iHeroBar.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iGameWorld.h"

namespace {

// Builds and paints the strip along the bottom of the adventure view in its two forms. The bar's
// constructor lays out the hero part, the castle part, their dividers and two buttons. The buttons
// report to different listeners: the overview button to the bar itself, which switches the view,
// and the end-turn button to the listener passed in. The banner has no children and keeps no
// state, so its paint asks the world for the current player and draws from that.
constexpr uint32_t cOverviewSprite = 54;
constexpr uint32_t cEndTurnSprite = 63;
constexpr uint32_t cBannerTile = 4; // + player
constexpr int32_t cPlayerText = 305;
constexpr int32_t cColourNameText = 307; // + player

// The text mark-up colour of each player.
constexpr const char16_t* cPlayerColourCodes[] = {u"#FF99", u"#F8E8", u"#F99F", u"#F7EE", u"#FE7E", u"#FEE7"};

} // namespace

iAdvBottomBar::iAdvBottomBar(iViewMgr* viewMgr, iCmdListener* screen, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT), m_heroPart(new iHeroBar(viewMgr, iRect(0, 1, 158, 20))),
      m_castlePart(new iCastleBar(viewMgr, iRect(167, 1, 95, 20)))
{
    const int32_t w = rect.w;
    AddChild(m_heroPart);
    AddChild(new iDivider(viewMgr, iRect(159, 1, 7, 20)));
    AddChild(m_castlePart);
    AddChild(new iDivider(viewMgr, iRect(263, 1, 7, 20)));
    // The two buttons are placed from the right edge, 24 pixels wide with one pixel between them:
    // the first covers w - 49 to w - 26, the second w - 24 to w - 1.
    AddChild(new iIconButton(viewMgr, this, iRect(w - 49, 1, 24, 20), cOverviewSprite, CMD_OVERVIEW_MAP, WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, screen, iRect(w - 24, 1, 24, 20), cEndTurnSprite, CMD_END_TURN, WIDF_DEFAULT));
}

void iAdvBottomBar::Paint()
{
    m_viewMgr->GetSurface().FillRect(GetScreenRect(), 0x0000);
}

void iAdvBottomBar::OnCommand(iWidget* sender, int32_t, int32_t)
{
    if (sender->GetId() == CMD_OVERVIEW_MAP) {
        GameHost().SwitchView(GV_OVERVIEW);
    }
}

iPlayerBanner::iPlayerBanner(iViewMgr* viewMgr, const iRect& rect) : iWidget(viewMgr, rect, WID_VIEW, 0, 0) {}

void iPlayerBanner::Paint()
{
    const iPlayer* player = GameHost().World().GetCurPlayer();
    // Without a current player there is no id to choose a tile or colour by, so nothing is drawn.
    if (!player) {
        return;
    }
    const iRect rect = GetScreenRect();
    iDib& surface = m_viewMgr->GetSurface();
    const int32_t id = player->GetId();
    gSpriteMgr.DrawTiled(cBannerTile + uint32_t(id), surface, rect);
    DrawBevel(surface, rect, 0);
    // The id indexes a table of six colours, so it must be 0 to 5. Id 2 takes tile 6, the code
    // #F99F and text 309.
    const iString text =
        iString(u"#S2%s%s %s", cPlayerColourCodes[id], GameText(cColourNameText + id), GameText(cPlayerText));
    gTextComposer.DrawTextDefault(surface, rect.Point(), text, rect, AlignCenter);
}
