// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleView: the layout, page switching, keys and commands of the castle screen.
#include "screens/iCastleView.h"

#include "dialogs/iGameHost.h"
#include "dialogs/iKingdomListPopups.h"
#include "dialogs/iSegmentedCtrl.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iAdvTopBar.h"
#include "screens/iBuildingListBox.h"
#include "screens/iCastleBottomBar.h"
#include "screens/iCastleTitleBar.h"
#include "screens/iConstructPage.h"
#include "screens/iGameMenuPopup.h"
#include "screens/iMageGuildPage.h"
#include "screens/iMarketPage.h"
#include "screens/iRecruitPage.h"
#include "screens/iTavernPage.h"
#include "world/iBuilding.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iPlayer.h"

namespace {

// Runs the castle screen: builds the pages and bars, hands the shown castle to all of them, and
// turns keys and commands into page or castle changes. The visible page (m_page) and the selected
// tab are separate state: SelectPage changes both, for the arrow keys and SetCastle, while a tab
// command calls only ShowPage. Stepping to another castle goes through the current player and then
// SetCastle, which brings build states, pages, bars and tabs up to date.
constexpr uint16_t cBackground = 0x2210;
// The top and title bars add up to 37, where iCastlePage::cRect begins. That rectangle ends at
// 219, which meets the bottom bar on a screen 240 high, so change these heights and the rectangle
// together.
constexpr int32_t cTopBarHeight = 15;
constexpr int32_t cTitleBarHeight = 22;
constexpr int32_t cBottomBarHeight = 21;

iPlayer* CurrentPlayer()
{
    return GameHost().World().GetCurPlayer();
}

// False without a castle, so a null castle disables both the marketplace and tavern tabs.
bool IsBuilt(const iCastle* castle, int32_t building)
{
    return castle && castle->Buildings().FindBuilt(building) != nullptr;
}

} // namespace

iCastleView::iCastleView(iViewMgr* viewMgr) : iView(viewMgr, false, GV_ADVENTURE)
{
    const iSize screen = GetSize();
    m_construct = new iConstructPage(viewMgr, *this);
    // The order must follow the Page enum, whose values index this array and the tabs alike.
    m_pages = {m_construct, new iRecruitPage(viewMgr), new iMageGuildPage(viewMgr), new iMarketPage(viewMgr),
               new iTavernPage(viewMgr)};
    for (iCastlePage* page : m_pages) {
        AddChild(page);
    }
    AddChild(new iAdvTopBar(viewMgr, this, iRect(0, 0, screen.w, cTopBarHeight)));
    m_titleBar = new iCastleTitleBar(viewMgr, this, iRect(0, cTopBarHeight, screen.w, cTitleBarHeight));
    AddChild(m_titleBar);
    m_bottomBar =
        new iCastleBottomBar(viewMgr, this, iRect(0, screen.h - cBottomBarHeight, screen.w, cBottomBarHeight));
    AddChild(m_bottomBar);
    const iPlayer* player = CurrentPlayer();
    // Both bars must exist by now, because SetCastle uses them. It runs before ShowPage so that
    // the first page already has its castle when Activate is called.
    SetCastle(player ? player->GetCurCastle() : nullptr);
    ShowPage(PAGE_CONSTRUCT);
}

void iCastleView::SetCastle(iCastle* castle)
{
    m_castle = castle;
    if (castle) {
        // Done before the pages receive the castle, so that they find its build states up to date.
        castle->UpdateBuildStates();
    }
    for (iCastlePage* page : m_pages) {
        page->SetCastle(castle);
    }
    m_titleBar->SetCastle(castle);
    m_bottomBar->SetCastle(castle);
    UpdatePageTabs();
    const iSegmentedCtrl& tabs = m_bottomBar->PageTabs();
    // Needs the tabs just updated. If the tavern page is shown and the new castle has no tavern,
    // tab 4 is now disabled and the construction page replaces it.
    if (!tabs.IsItemEnabled(tabs.GetSelected())) {
        SelectPage(PAGE_CONSTRUCT);
    }
}

void iCastleView::UpdatePageTabs()
{
    iSegmentedCtrl& tabs = m_bottomBar->PageTabs();
    tabs.EnableItem(PAGE_MARKET, IsBuilt(m_castle, BLD_MARKETPLACE));
    tabs.EnableItem(PAGE_TAVERN, IsBuilt(m_castle, BLD_TAVERN));
    tabs.Invalidate();
}

void iCastleView::ShowPage(int32_t page)
{
    if (page < 0 || page >= PAGE_COUNT) {
        return;
    }
    // -1 means that no page has been shown yet, so there is none to hide.
    if (m_page != -1) {
        m_pages[static_cast<size_t>(m_page)]->SetVisible(false);
    }
    iCastlePage& shown = *m_pages[static_cast<size_t>(page)];
    shown.SetVisible(true);
    shown.Invalidate();
    // Also runs when the page asked for is already shown: it is hidden, shown and activated again.
    shown.Activate();
    m_page = page;
}

void iCastleView::SelectPage(int32_t page)
{
    m_bottomBar->PageTabs().SetSelected(page);
    m_bottomBar->PageTabs().Invalidate();
    ShowPage(page);
}

void iCastleView::NextPage()
{
    const iSegmentedCtrl& tabs = m_bottomBar->PageTabs();
    // Skips disabled tabs: from page 2 with no marketplace but a tavern built it goes to page 4,
    // and with neither built it stays.
    for (int32_t page = m_page + 1; page < PAGE_COUNT; ++page) {
        if (tabs.IsItemEnabled(page)) {
            SelectPage(page);
            return;
        }
    }
}

void iCastleView::PrevPage()
{
    const iSegmentedCtrl& tabs = m_bottomBar->PageTabs();
    for (int32_t page = m_page - 1; page >= 0; --page) {
        if (tabs.IsItemEnabled(page)) {
            SelectPage(page);
            return;
        }
    }
}

bool iCastleView::KeyDown(int32_t key)
{
    switch (key) {
    case KEY_UP:
        if (m_page == PAGE_CONSTRUCT) {
            m_construct->List().SelectPrev();
        }
        // Up and down count as handled on every page, though they move the selection only on the
        // construction page.
        return true;
    case KEY_DOWN:
        if (m_page == PAGE_CONSTRUCT) {
            m_construct->List().SelectNext();
        }
        return true;
    case KEY_LEFT:
        PrevPage();
        return true;
    case KEY_RIGHT:
        NextPage();
        return true;
    default:
        return false;
    }
}

void iCastleView::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    switch (sender->GetId()) {
    case iCastleTitleBar::cPrevCastle:
        // The screen is refreshed only if the player reports success, and the castle is then read
        // back from the player.
        if (iPlayer* player = CurrentPlayer(); player && player->PrevCastle()) {
            SetCastle(player->GetCurCastle());
        }
        break;
    case iCastleTitleBar::cNextCastle:
        if (iPlayer* player = CurrentPlayer(); player && player->NextCastle()) {
            SetCastle(player->GetCurCastle());
        }
        break;
    case iCastleBottomBar::cPageTabs:
        if (code == CMD_TAB_SELECTED) {
            // The parameter is used as the page index; ShowPage ignores one out of range.
            ShowPage(param);
        }
        break;
    case iCastleBottomBar::cBack:
        GameHost().ReturnFromView(GV_CASTLE);
        break;
    case iCastleBottomBar::cCastleButton:
        if (code == CMD_TAP) {
            ShowCastleList(m_viewMgr, GameHost().World(), sender->GetScreenPos());
        }
        break;
    case CMD_GAME_MENU:
        ShowGameMenu(m_viewMgr);
        break;
    default:
        break;
    }
}

void iCastleView::Paint()
{
    m_viewMgr->GetSurface().FillRect(GetScreenRect(), cBackground);
}
