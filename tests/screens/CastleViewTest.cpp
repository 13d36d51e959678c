// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen: what it shows of the current castle, the page tabs, the keys and the bar commands.
#include "CastleFixture.h"

#include "dialogs/iCastleButton.h"
#include "dialogs/iKingdomListPopups.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iTextButton.h"
#include "screens/iAdvTopBar.h"
#include "screens/iBuildingInfoPanel.h"
#include "screens/iBuildingListBox.h"
#include "screens/iCastleBottomBar.h"
#include "screens/iCastlePage.h"
#include "screens/iCastleTitleBar.h"
#include "screens/iConstructPage.h"
#include "screens/iGameMenuPopup.h"
#include "world/iBuilding.h"

namespace {

// Puts castles on the map, opens the castle screen over them and drives it with key presses, taps
// and a few direct calls. The castles have to be added, and the player's current one chosen,
// before OpenView, because the screen picks up its castle when it opens. The page on show is kept
// twice, as the view's current page and as the tab control's selection, so ExpectPage compares
// both with the visibility of the pages. Which tabs are enabled depends on the buildings of the
// castle shown, and the key, tab and castle switching tests build on that.
class CastleView : public CastleTest
{
protected:
    iSegmentedCtrl& Tabs() { return View().BottomBar().PageTabs(); }
    std::vector<bool> TabsEnabled()
    {
        // One flag per page in page order: 3 is the marketplace and 4 the tavern, so a castle with
        // neither gives true, true, true, false, false.
        std::vector<bool> enabled;
        for (int32_t page = 0; page < iCastleView::PAGE_COUNT; ++page) {
            enabled.push_back(Tabs().IsItemEnabled(page));
        }
        return enabled;
    }
    // Only the current page is visible, and its tab is selected.
    void ExpectPage(int32_t page)
    {
        // The view and the tab control hold the page separately, so a key that moved one without
        // the other fails here.
        EXPECT_EQ(View().GetCurrentPage(), page);
        EXPECT_EQ(Tabs().GetSelected(), page);
        for (int32_t p = 0; p < iCastleView::PAGE_COUNT; ++p) {
            EXPECT_EQ(View().GetPage(p).IsVisible(), p == page) << p;
        }
    }
};

TEST_F(CastleView, ShowsTheCurrentCastleOnTheConstructionPage)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN}, u"Harrowgate");
    iCastle& second = AddCastle(red, NATION_TOWER, 3, {14, 6}, {BLD_TAVERN, BLD_MARKETPLACE}, u"Highwind");
    // The second castle is made current, so a screen that simply took the player's first castle
    // would fail.
    red->SelectCastle(second);
    iCastleView& view = OpenView();
    EXPECT_EQ(view.GetCastle(), &second);
    EXPECT_EQ(view.TitleBar().GetCastle(), &second);
    EXPECT_EQ(view.BottomBar().GetCastle(), &second);
    EXPECT_EQ(view.BottomBar().CastleButton().GetCastle(), &second);
    // The four hidden pages must hold the castle too, not just the visible one.
    for (int32_t page = 0; page < iCastleView::PAGE_COUNT; ++page) {
        EXPECT_EQ(view.GetPage(page).GetCastle(), &second) << page;
        EXPECT_EQ(view.GetPage(page).GetRect(), iCastlePage::cRect);
    }
    ExpectPage(iCastleView::PAGE_CONSTRUCT);
    // All five are enabled because this castle has both a tavern and a marketplace.
    EXPECT_EQ(TabsEnabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(view.GetReturnView(), GV_ADVENTURE);
    EXPECT_FALSE(view.IsKeepAlive());
    Frame();
}

TEST_F(CastleView, MarketAndTavernTabsFollowTheirBuildings)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6});
    iCastleView& view = OpenView();
    EXPECT_EQ(TabsEnabled(), (std::vector<bool>{true, true, true, false, false}));

    // Building them on the construction page enables their tabs at once.
    iCastle& castle = *view.GetCastle();
    // Set once for both buildings, so what the tavern leaves over must still pay for the
    // marketplace.
    red->Resources() = {{5000, 10, 20, 0, 0, 0, 0}};
    auto& construct = PageOf<iConstructPage>(iCastleView::PAGE_CONSTRUCT);
    for (int32_t building : {BLD_TAVERN, BLD_MARKETPLACE}) {
        // A new day comes before each building, so the two are never built on the same day.
        castle.NewDay();
        // The castle was changed without the page taking part, so the page is activated again
        // before its list and button are used.
        construct.Activate();
        // The list is selected by row, not by building id, so IndexOf first finds the row.
        construct.List().Select(IndexOf(castle, building), true);
        // Without this check a tap on a disabled button would build nothing, and the failure would
        // only show later at the tabs.
        ASSERT_TRUE(construct.Panel().BuildButton().IsEnabled()) << building;
        TapWidget(construct.Panel().BuildButton());
    }
    // The view was neither reopened nor given its castle again, so the change must come from the
    // building itself.
    EXPECT_EQ(TabsEnabled(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(CastleView, LeftAndRightWalkTheEnabledTabsWithoutWrapping)
{
    iCastle& bare = AddCastle(red, NATION_CITADEL, 2, {4, 6});
    iCastle& tavern = AddCastle(red, NATION_CITADEL, 2, {14, 6}, {BLD_TAVERN});
    iCastle& both = AddCastle(red, NATION_CITADEL, 2, {24, 6}, {BLD_TAVERN, BLD_MARKETPLACE});
    const struct
    {
        iCastle* castle;
        std::vector<int32_t> rightFromGuild; // the pages Right shows from the mage guild on, till it stops
        // The page that one Left shows after the Right presses: the bare castle has stayed on 2
        // and goes to 1, the second goes from 4 over the closed 3 to 2, the third from 4 to 3.
        int32_t leftFromLast;
    } cases[] = {
        {&bare, {}, 1},
        {&tavern, {4}, 2}, // the marketplace is skipped both ways
        {&both, {3, 4}, 3},
    };
    iCastleView& view = OpenView();
    for (const auto& c : cases) {
        // The view stays open between the cases and may keep the page of the last one, so the Left
        // presses below bring each case back to page 0.
        view.SetCastle(c.castle);
        // Four presses are enough even from page 4, so at least one of the five is made on page 0
        // and must change nothing.
        for (int32_t i = 0; i < iCastleView::PAGE_COUNT; ++i) {
            KeyDown(KEY_LEFT);
        }
        ExpectPage(0); // nothing before the first page
        KeyDown(KEY_RIGHT);
        KeyDown(KEY_RIGHT);
        ExpectPage(2);
        std::vector<int32_t> pages;
        // At most two pages follow the mage guild, so the third press checks that Right stops at
        // the end.
        for (int32_t i = 0; i < 3; ++i) {
            KeyDown(KEY_RIGHT);
            // A page is recorded only if it differs from the last one recorded, or from page 2
            // while there is none. With the tavern alone the presses show 4, 4, 4 and leave {4}.
            if (View().GetCurrentPage() != (pages.empty() ? 2 : pages.back())) {
                pages.push_back(View().GetCurrentPage());
            }
        }
        EXPECT_EQ(pages, c.rightFromGuild);
        KeyDown(KEY_LEFT);
        ExpectPage(c.leftFromLast);
    }
}

TEST_F(CastleView, UpAndDownMoveTheBuildingListOnlyOnTheConstructionPage)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6});
    OpenView();
    iBuildingListBox& list = PageOf<iConstructPage>(iCastleView::PAGE_CONSTRUCT).List();
    iBuildingInfoPanel& panel = PageOf<iConstructPage>(iCastleView::PAGE_CONSTRUCT).Panel();
    EXPECT_EQ(list.GetSelection(), 0);
    KeyDown(KEY_DOWN);
    KeyDown(KEY_DOWN);
    KeyDown(KEY_UP);
    // Down, Down, Up goes 0, 1, 2, 1, so both directions have to work to end on row 1.
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(panel.GetIndex(), 1); // the keys notify like a tap

    // On another page the keys are taken and change nothing.
    KeyDown(KEY_RIGHT);
    // The sink collects the keys the screen passes on; it is emptied so that the check covers only
    // the next two.
    sink.keys.clear();
    KeyDown(KEY_DOWN);
    KeyDown(KEY_UP);
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_TRUE(sink.keys.empty());
    // Keys the screen does not use go on to the game.
    KeyDown(KEY_BUTTON1);
    EXPECT_FALSE(sink.keys.empty());
}

TEST_F(CastleView, PreviousAndNextCastleKeepThePageUnlessItsTabCloses)
{
    iCastle& market = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN, BLD_MARKETPLACE}, u"Harrowgate");
    iCastle& plain = AddCastle(red, NATION_STRONGHOLD, 2, {14, 6}, {BLD_TAVERN}, u"Grimfang");
    iCastle& third = AddCastle(red, NATION_TOWER, 1, {24, 6}, {BLD_TAVERN, BLD_MARKETPLACE}, u"Highwind");
    red->SelectCastle(market);
    iCastleView& view = OpenView();
    const iWidget& next = *view.TitleBar().GetChildById(iCastleTitleBar::cNextCastle);
    const iWidget& prev = *view.TitleBar().GetChildById(iCastleTitleBar::cPrevCastle);

    // The marketplace is page 3, so three presses from the construction page reach it.
    KeyDown(KEY_RIGHT);
    KeyDown(KEY_RIGHT);
    KeyDown(KEY_RIGHT);
    ExpectPage(iCastleView::PAGE_MARKET);
    TapWidget(next); // a castle without a marketplace: back to the construction page
    EXPECT_EQ(view.GetCastle(), &plain);
    // The buttons change the player's current castle along with the one on the screen.
    EXPECT_EQ(red->GetCurCastle(), &plain);
    ExpectPage(iCastleView::PAGE_CONSTRUCT);

    // The recruit tab is enabled in all three castles, so from here on the page must survive each
    // change of castle.
    KeyDown(KEY_RIGHT);
    ExpectPage(iCastleView::PAGE_RECRUIT);
    TapWidget(next);
    EXPECT_EQ(view.GetCastle(), &third);
    ExpectPage(iCastleView::PAGE_RECRUIT);
    TapWidget(next); // wraps to the first
    EXPECT_EQ(view.GetCastle(), &market);
    // From the first castle, the first tap wraps back to the third and the second reaches the one
    // in the middle.
    TapWidget(prev);
    TapWidget(prev);
    EXPECT_EQ(view.GetCastle(), &plain);
    EXPECT_EQ(view.TitleBar().GetCastle(), &plain);
    ExpectPage(iCastleView::PAGE_RECRUIT);
}

TEST_F(CastleView, WithOneCastlePreviousAndNextShowItAgain)
{
    iCastle& only = AddCastle(red, NATION_DUNGEON, 3, {4, 6}, {BLD_TAVERN});
    iCastleView& view = OpenView();
    view.ShowPage(iCastleView::PAGE_TAVERN);
    // ShowPage is called directly here, not through a tab, so the tab is selected as well to give
    // ExpectPage a matching start.
    Tabs().SetSelected(iCastleView::PAGE_TAVERN);
    // With one castle both buttons lead back to it, and as its tavern stands, the page has no
    // reason to close.
    TapWidget(*view.TitleBar().GetChildById(iCastleTitleBar::cNextCastle));
    TapWidget(*view.TitleBar().GetChildById(iCastleTitleBar::cPrevCastle));
    EXPECT_EQ(view.GetCastle(), &only);
    ExpectPage(iCastleView::PAGE_TAVERN);
}

TEST_F(CastleView, TabsShowTheirPageAndBackReturnsToTheMap)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    iCastleView& view = OpenView();
    const iRect tabs = Tabs().GetScreenRect();
    // The taps below aim at the middle of a segment: segment * 2 + segment / 2 is the centre of
    // the third one, page 2.
    const int32_t segment = tabs.w / iCastleView::PAGE_COUNT;
    Tap(tabs.x + segment * 2 + segment / 2, tabs.y + 5);
    ExpectPage(iCastleView::PAGE_MAGE_GUILD);
    Tap(tabs.x + segment * 3 + segment / 2, tabs.y + 5); // the marketplace is not built
    ExpectPage(iCastleView::PAGE_MAGE_GUILD);
    Tap(tabs.x + segment * 2 + segment / 2, tabs.y + 5); // the selected tab again
    ExpectPage(iCastleView::PAGE_MAGE_GUILD);

    TapWidget(*view.BottomBar().GetChildById(iCastleBottomBar::cBack));
    // Back asks the host to return from the castle view and requests no switch to a named view.
    EXPECT_EQ(host.returns, std::vector<int32_t>{GV_CASTLE});
    EXPECT_TRUE(host.switches.empty());
}

TEST_F(CastleView, TheCastleButtonOpensTheCastleListAndTheMenuButtonTheGameMenu)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    iCastleView& view = OpenView();
    iCastleButton& button = view.BottomBar().CastleButton();
    const iRect anchor = button.GetScreenRect();
    TapWidget(button);
    auto* castles = dynamic_cast<iCastleListPopup*>(mgr.GetPopup());
    ASSERT_NE(castles, nullptr);
    const iRect list = castles->GetScreenRect();
    // The list stands on the button: the left edges line up and its bottom edge meets the button's
    // top.
    EXPECT_EQ(list.x, anchor.x);
    EXPECT_EQ(list.y + list.h, anchor.y);
    mgr.ClosePopup();
    Frame();

    view.OnCommand(&button, CMD_DOUBLE_TAP, 0); // the second tap of a double tap opens nothing
    EXPECT_EQ(mgr.GetPopup(), nullptr);

    Tap(316, 7); // the menu button at the top bar's right end
    auto* menu = dynamic_cast<iGameMenuPopup*>(mgr.GetPopup());
    ASSERT_NE(menu, nullptr);
    // The menu ends flush with the right edge at x 320 and starts at y 15.
    EXPECT_EQ(menu->GetScreenRect().x + menu->GetScreenRect().w, 320);
    EXPECT_EQ(menu->GetScreenRect().y, 15);
    mgr.ClosePopup();
}

} // namespace
