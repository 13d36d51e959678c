// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the game object's view switching: which views stay alive, which are made anew, the return views,
// switches from inside a view, and views that do not exist yet.
#include "GameFixture.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "screens/iAdvScreen.h"
#include "screens/iView.h"

namespace {

// A game view that counts its activations and its deletion.
class FakeView final : public iView
{
public:
    FakeView(iViewMgr* viewMgr, bool keepAlive, int32_t returnView, int& deleted)
        : iView(viewMgr, keepAlive, returnView), m_deleted(deleted)
    {
    }
    ~FakeView() override { ++m_deleted; }
    void OnActivate(bool entering) override { (entering ? enters : leaves)++; }

    int enters = 0, leaves = 0;

private:
    int& m_deleted;
};

class GameViewsTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        InitToMenu();
        ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
        ASSERT_EQ(game.GetCurrentView(), GV_ADVENTURE);
        // Castle and meeting screens stay alive while the hero screen opened from them is shown; the hero
        // screen returns to the view it came from.
        for (int32_t view : {GV_CASTLE, GV_HERO, GV_MEETING}) {
            game.SetViewMaker(view, [this, view](iViewMgr& viewMgr, int32_t) {
                return new FakeView(&viewMgr, false, view == GV_HERO ? GV_NONE : GV_ADVENTURE, deleted);
            });
        }
    }

    FakeView* View(int32_t id) { return static_cast<FakeView*>(game.GetView(id)); }
    // A pass of the game without a dialog: views left earlier are deleted now.
    void Pass() { game.Process(0); }

    int deleted = 0;
};

TEST_F(GameViewsTest, TheAdventureScreenOutlivesOtherViewsButNotTheMainMenu)
{
    iAdvScreen* screen = game.GetMapScreen();
    ASSERT_NE(screen, nullptr);
    game.SwitchView(GV_CASTLE);
    EXPECT_FALSE(screen->IsVisible());
    game.ReturnFromView(GV_CASTLE);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    EXPECT_EQ(game.GetMapScreen(), screen);
    EXPECT_EQ(mgr.GetMainView(), screen);
    Pass();
    EXPECT_EQ(deleted, 1); // the castle screen was made anew and is gone again
    game.EndGame(false);
    game.SwitchView(GV_MAIN_MENU);
    EXPECT_EQ(game.GetMapScreen(), nullptr);
    EXPECT_EQ(game.GetView(GV_ADVENTURE), nullptr);
}

TEST_F(GameViewsTest, TheCastleScreenWaitsUnderTheHeroScreenOpenedFromIt)
{
    game.SwitchView(GV_CASTLE);
    FakeView* castle = View(GV_CASTLE);
    game.SwitchView(GV_HERO);
    EXPECT_EQ(View(GV_HERO)->GetReturnView(), GV_CASTLE);
    EXPECT_EQ(View(GV_CASTLE), castle);
    game.ReturnFromView(GV_HERO);
    Pass();
    EXPECT_EQ(View(GV_CASTLE), castle);
    EXPECT_EQ(game.GetCurrentView(), GV_CASTLE);
    EXPECT_EQ(castle->enters, 2);
    EXPECT_EQ(deleted, 1); // the hero screen
    // From the adventure screen the hero screen returns there, and nothing waits under it.
    game.SwitchView(GV_ADVENTURE);
    game.SwitchView(GV_HERO);
    EXPECT_EQ(View(GV_HERO)->GetReturnView(), GV_ADVENTURE);
    Pass();
    EXPECT_EQ(View(GV_CASTLE), nullptr);
}

TEST_F(GameViewsTest, AViewKeptUnderTheHeroScreenGoesWithTheGame)
{
    game.SwitchView(GV_MEETING);
    game.SwitchView(GV_HERO);
    game.EndGame(false);
    game.SwitchView(GV_MAIN_MENU);
    Pass();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(View(GV_MEETING), nullptr);
}

TEST_F(GameViewsTest, SwitchingToTheCurrentViewDoesNothing)
{
    game.SwitchView(GV_CASTLE);
    FakeView* castle = View(GV_CASTLE);
    game.SwitchView(GV_CASTLE);
    EXPECT_EQ(castle->enters, 1);
    EXPECT_EQ(castle->leaves, 0);
    EXPECT_EQ(View(GV_CASTLE), castle);
}

TEST_F(GameViewsTest, AViewThisGameDoesNotHaveLeavesTheAdventureScreenCurrent)
{
    game.SwitchView(GV_COMBAT);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    EXPECT_TRUE(game.GetMapScreen()->IsVisible());
}

TEST_F(GameViewsTest, AViewLeftFromInsideItselfLivesUntilTheNextPassWithoutADialog)
{
    game.SwitchView(GV_CASTLE);
    game.SwitchView(GV_ADVENTURE); // as the castle screen's back button does, from inside its own handler
    EXPECT_EQ(deleted, 0);
    iMessageDlg dialog(&mgr, iString(), u"open", -1, style::Title, style::Text);
    mgr.PushModal(&dialog);
    Pass();
    EXPECT_EQ(deleted, 0);
    mgr.PopModal();
    Pass();
    EXPECT_EQ(deleted, 1);
}

} // namespace
