// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen in the game object: made as view 3, kept under the hero screen opened from it, following
// the current castle, opened by a hero entering a castle, and the recruit dialog the rules ask for.
#include "GameFixture.h"

#include "dialogs/iRecruitDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "screens/iCastleBottomBar.h"
#include "screens/iCastleView.h"
#include "world/GameTables.h"
#include "world/iCastle.h"
#include "world/iHero.h"

namespace {

class CastleGame : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        InitToMenu();
        ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
        human = game.World().GetCurPlayer();
        ASSERT_NE(human, nullptr);
        ASSERT_NE(human->GetCurCastle(), nullptr);
        ASSERT_FALSE(human->Heroes().IsEmpty());
    }
    iCastleView* Screen() { return dynamic_cast<iCastleView*>(game.GetView(GV_CASTLE)); }

    iPlayer* human = nullptr;
};

TEST_F(CastleGame, TheCastleScreenShowsTheCurrentCastleAndReturnsToTheMap)
{
    game.SwitchView(GV_CASTLE);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(mgr.GetMainView(), Screen());
    EXPECT_EQ(Screen()->GetCastle(), human->GetCurCastle());
    iRect repainted;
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
    game.SetViewMaker(GV_HERO, [&deleted](iViewMgr& viewMgr, int32_t) { return new HeroScreen(&viewMgr, deleted); });
    game.SwitchView(GV_HERO);
    game.ReturnFromView(GV_HERO);
    game.Process(0);
    EXPECT_EQ(deleted, 1);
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
    EXPECT_EQ(Screen()->GetCastle(), neutral);
    human->SelectCastle(*home);
    EXPECT_EQ(Screen()->GetCastle(), home);

    game.SwitchView(GV_ADVENTURE);
    game.Process(0);
    human->Heroes().First()->EnterOwnCastle(*neutral);
    EXPECT_EQ(game.GetCurrentView(), GV_CASTLE);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->GetCastle(), neutral);
}

TEST_F(CastleGame, TheRulesBuyThroughTheRecruitDialog)
{
    constexpr int32_t type = 1;
    human->Resources()[RES_GOLD] = 10 * gCreatureDesc[type].cost[RES_GOLD];
    iArmyStack offer{type, 4};
    iArmy army;
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK)});
    EXPECT_TRUE(game.Recruit(offer, army, human->GetId()));
    EXPECT_EQ(offer.count, 0);
    EXPECT_EQ(army[0], (iArmyStack{type, 4}));
    Script({TapOn(DRC_CANCEL)});
    offer.count = 3;
    EXPECT_FALSE(game.Recruit(offer, army, human->GetId()));
    EXPECT_EQ(offer.count, 3);
}

} // namespace
