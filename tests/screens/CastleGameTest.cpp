// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen in the game object: made as view 3, kept under the hero screen opened from it, following
// the current castle, opened by a hero entering a castle, its castle list and game menu, and the recruit dialog
// the rules ask for.
#include "GameFixture.h"

#include "dialogs/iCastleButton.h"
#include "dialogs/iKingdomListPopups.h"
#include "dialogs/iKingdomOverviewDlg.h"
#include "dialogs/iRecruitDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "screens/iCastleBottomBar.h"
#include "screens/iCastleView.h"
#include "screens/iGameMenuPopup.h"
#include "world/GameTables.h"
#include "world/iCastle.h"
#include "world/iHero.h"

namespace {

// Runs the castle screen inside the real game object, checking when the game makes, keeps and
// drops it and how it follows the player's current castle. The fixture starts a scenario in which
// the human player has a castle and a hero. The tests then switch views or let a hero act, and
// look the screen up anew through the game, which owns it. A view that has been left is looked for
// only after a pass of Process. Dialogs run inside the call that opens them, so their answers are
// scripted beforehand.
class CastleGame : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartFirstScenario();
        // The tests use the current castle and the first hero without further checks, so a
        // scenario lacking either stops here.
        ASSERT_NE(human->GetCurCastle(), nullptr);
        ASSERT_FALSE(human->Heroes().IsEmpty());
    }
    // Null if the game holds no castle view, which lets the tests check for its absence too.
    iCastleView* Screen() { return dynamic_cast<iCastleView*>(game.GetView(GV_CASTLE)); }
};

TEST_F(CastleGame, TheCastleScreenShowsTheCurrentCastleAndReturnsToTheMap)
{
    game.SwitchView(GV_CASTLE);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(mgr.GetMainView(), Screen());
    EXPECT_EQ(Screen()->GetCastle(), human->GetCurCastle());
    iRect repainted;
    // Paints one whole frame, so that drawing the screen is exercised as well.
    mgr.Compose(repainted);
    game.ReturnFromView(GV_CASTLE);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    game.Process(0);
    EXPECT_EQ(game.GetView(GV_CASTLE), nullptr); // made anew each time
}

TEST_F(CastleGame, TheScreenWaitsWithItsPageUnderTheHeroScreen)
{
    game.SwitchView(GV_CASTLE);
    iCastleView* screen = Screen();
    ASSERT_NE(screen, nullptr);
    screen->ShowPage(iCastleView::PAGE_MAGE_GUILD);
    screen->BottomBar().PageTabs().SetSelected(iCastleView::PAGE_MAGE_GUILD);
    int deleted = 0;
    struct HeroScreen final : iView
    {
        HeroScreen(iViewMgr* mgr, int& deleted) : iView(mgr, false, GV_NONE), m_deleted(deleted) {}
        ~HeroScreen() override { ++m_deleted; }
        int& m_deleted;
    };
    // The maker keeps a reference to a local variable, so no view it makes may outlive this test.
    game.SetViewMaker(GV_HERO, [&deleted](iViewMgr& viewMgr, int32_t) { return new HeroScreen(&viewMgr, deleted); });
    game.SwitchView(GV_HERO);
    game.ReturnFromView(GV_HERO);
    game.Process(0);
    EXPECT_EQ(deleted, 1);
    // The same object as before, not a new one, which is why its page is kept as well.
    EXPECT_EQ(Screen(), screen);
    EXPECT_EQ(game.GetCurrentView(), GV_CASTLE);
    EXPECT_EQ(screen->GetCurrentPage(), iCastleView::PAGE_MAGE_GUILD);
}

TEST_F(CastleGame, AHeroEnteringACapturedCastleOpensTheScreenOnIt)
{
    iCastle* neutral = game.World().OwnerlessCastles().First();
    ASSERT_NE(neutral, nullptr);
    iCastle* home = human->GetCurCastle();
    game.SwitchView(GV_CASTLE);
    // Taken while the screen shows another castle: the screen follows the current castle.
    human->Heroes().First()->CaptureCastle(*neutral, false);
    // Capturing makes the castle the current one, and the open screen changes over without being
    // switched to again.
    EXPECT_EQ(Screen()->GetCastle(), neutral);
    human->SelectCastle(*home);
    EXPECT_EQ(Screen()->GetCastle(), home);

    game.SwitchView(GV_ADVENTURE);
    // Lets the game drop the old view, so that the one found below was opened by the hero's
    // entering.
    game.Process(0);
    human->Heroes().First()->EnterOwnCastle(*neutral);
    EXPECT_EQ(game.GetCurrentView(), GV_CASTLE);
    ASSERT_NE(Screen(), nullptr);
    // Home was the current castle until now, so entering has also selected the other one.
    EXPECT_EQ(Screen()->GetCastle(), neutral);
}

TEST_F(CastleGame, TheCastleButtonListsTheCastlesAndTheChosenOneIsShown)
{
    iCastle* home = human->GetCurCastle();
    iCastle* captured = game.World().OwnerlessCastles().First();
    ASSERT_NE(captured, nullptr);
    human->Heroes().First()->CaptureCastle(*captured, false);
    // The capture changed the current castle; going back to home makes the choice from the list
    // visible.
    human->SelectCastle(*home);
    game.SwitchView(GV_CASTLE);
    iCastleView& screen = *Screen();
    screen.ShowPage(iCastleView::PAGE_MAGE_GUILD);
    screen.BottomBar().PageTabs().SetSelected(iCastleView::PAGE_MAGE_GUILD);
    iCastleButton& button = screen.BottomBar().CastleButton();
    screen.OnCommand(&button, CMD_DOUBLE_TAP, 0);
    EXPECT_EQ(mgr.GetPopup(), nullptr) << "a double tap lists nothing";

    TapWidget(button);
    auto* list = dynamic_cast<iCastleListPopup*>(mgr.GetPopup());
    ASSERT_NE(list, nullptr);
    const iSize size = list->GetSize();
    // The popup's lower left corner meets the button's upper left one: its top is the button's top
    // less the list's own height.
    EXPECT_EQ(list->GetScreenRect(), iRect(button.GetScreenPos() - iPoint(0, size.h), size))
        << "above the button, to its right";
    // The captured castle may stand first or second in the player's list; the row is worked out
    // for two castles.
    const int32_t row = human->Castles().First() == captured ? 0 : 1;
    const iRect rows = list->GetScreenRect();
    // Rows are 26 pixels high below a border of 1, and 13 more reach a row's middle: row 1 is
    // tapped at 1 + 26 + 13 = 40 below the top.
    Tap(rows.x + 40, rows.y + 1 + 26 * row + 13);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    EXPECT_EQ(human->GetCurCastle(), captured);
    EXPECT_EQ(Screen(), &screen);
    EXPECT_EQ(screen.GetCastle(), captured);
    EXPECT_EQ(screen.GetCurrentPage(), iCastleView::PAGE_MAGE_GUILD) << "the page stays";
}

TEST_F(CastleGame, TheGameMenusRowsActAsOnTheMap)
{
    game.SwitchView(GV_CASTLE);
    Tap(316, 7); // the menu button at the top bar's right end
    auto* menu = dynamic_cast<iGameMenuPopup*>(mgr.GetPopup());
    ASSERT_NE(menu, nullptr);
    // Queued before the tap, because the overview opens and has to be answered while the tap is
    // still being handled.
    Script({Expect<iKingdomOverviewDlg>("the kingdom overview"), TapButton(DRC_OK)});
    const iRect rows = menu->GetScreenRect();
    // The menu's rows are 18 pixels high, so 9 more hit the middle.
    Tap(rows.x + 60, rows.y + 1 + 18 * iGameMenuPopup::ROW_KINGDOM + 9);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_EQ(game.GetCurrentView(), GV_CASTLE);
}

TEST_F(CastleGame, TheRulesBuyThroughTheRecruitDialog)
{
    constexpr int32_t type = 1;
    // Gold for ten against an offer of four, so it is the offer that limits the maximum, not the
    // gold.
    human->Resources()[RES_GOLD] = 10 * gCreatureDesc[type].cost[RES_GOLD];
    iArmyStack offer{type, 4};
    iArmy army;
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK)});
    EXPECT_TRUE(game.Recruit(offer, army, human->GetId()));
    // The creatures bought leave the offer and enter the army's first slot, so both sides are
    // checked.
    EXPECT_EQ(offer.count, 0);
    EXPECT_EQ(army[0], (iArmyStack{type, 4}));
    Script({TapOn(DRC_CANCEL)});
    offer.count = 3;
    // Cancelling returns false and must leave the offer as it was.
    EXPECT_FALSE(game.Recruit(offer, army, human->GetId()));
    EXPECT_EQ(offer.count, 3);
}

} // namespace
