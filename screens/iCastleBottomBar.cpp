// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleBottomBar: the controls and the filler between them.
#include "screens/iCastleBottomBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/iCastleButton.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iSegmentedCtrl.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

namespace {

// The tab icons of the construction, recruit, mage guild, marketplace and tavern pages.
constexpr int32_t cTabSprites[] = {83, 80, 84, 86, 87};
constexpr int32_t cPageCount = 5;
constexpr iRect cCastleButtonRect{0, 1, 32, 20};
constexpr iRect cTabsRect{33, 1, 160, 20};
constexpr int32_t cBackWidth = 30;
constexpr int32_t cBackSprite = 64;

} // namespace

iCastleBottomBar::iCastleBottomBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, cId, WIDF_DEFAULT),
      m_castleButton(new iCastleButton(viewMgr, listener, cCastleButtonRect, cCastleButton)),
      m_tabs(new iSegmentedCtrl(viewMgr, listener, cTabsRect, cPageCount, cPageTabs))
{
    AddChild(m_castleButton);
    for (int32_t sprite : cTabSprites) {
        m_tabs->AddItem(sprite);
    }
    AddChild(m_tabs);
    AddChild(new iIconButton(viewMgr, listener, iRect(rect.w - cBackWidth, 1, cBackWidth, 20), cBackSprite, cBack,
                             WIDF_DEFAULT));
}

void iCastleBottomBar::SetCastle(iCastle* castle)
{
    m_castle = castle;
    m_castleButton->SetCastle(castle);
    Invalidate();
}

void iCastleBottomBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    surface.FillRect(rect, clr::Black);
    // From a pixel right of the tabs to a pixel left of the back button.
    const int32_t left = cTabsRect.x + cTabsRect.w + 1;
    const iRect filler(rect.x + left, rect.y + 1, rect.w - left - cBackWidth - 1, 20);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, filler);
    DrawBevel(surface, filler, 0);
}
