// SPDX-License-Identifier: GPL-3.0-or-later
// The hero and meeting screens in the game object: the views it makes, where they return to, the meeting
// kept under the hero screen, the hero screen following dismissals, and the questions about heroes it
// answers with their dialogs.
#include "GameFixture.h"

#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iLevelUpDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iRewardsDlg.h"
#include "screens/iAdvBottomBar.h"
#include "screens/iAdvScreen.h"
#include "screens/iHeroBar.h"
#include "screens/iHeroBottomBar.h"
#include "screens/iHeroView.h"
#include "screens/iMeetHeroPanel.h"
#include "screens/iMeetView.h"
#include "world/HeroLevels.h"
#include "world/iHero.h"
#include "world/iReward.h"

namespace {

// Drives the game object through its hero screens by taps on widgets and direct calls, starting
// each test on the adventure map with `hero` as the human's current hero. Answers to a dialog are
// queued with Script before the tap or call that opens it, because the results are checked as soon
// as that call returns. A switch of views takes effect at once, but a view that was left may live
// on until Pass, so a pointer to it must not be used after that.
class GameHeroScreens : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartFirstScenario();
        hero = human->GetCurHero();
        ASSERT_NE(hero, nullptr);
    }
    // A second hero of the human's, beside the first.
    iHero& AddSecondHero()
    {
        iGameWorld& world = game.World();
        iHero* pooled = nullptr;
        // TakeHero gives null for an id it cannot hand out, so ids are tried upwards from 0: if 0
        // and 1 give null, 2 is next. The pool must still hold a hero, since nothing else ends the
        // loop.
        for (uint16_t id = 0; !pooled; ++id) {
            pooled = world.GetData().TakeHero(id);
        }
        return *world.AddHero(pooled, human, hero->GetPos() + iPoint(1, 1), 0, false);
    }
    // Looks the view up afresh on each call and gives null when there is no hero screen.
    iHeroView* HeroScreen() { return dynamic_cast<iHeroView*>(game.GetView(GV_HERO)); }
    // A pass of the game without a dialog: views left earlier are deleted now.
    void Pass() { game.Process(0); }

    iHero* hero = nullptr;
};

TEST_F(GameHeroScreens, TheHeroScreenShowsTheSelectedHeroAndReturnsToTheMap)
{
    game.SwitchView(GV_HERO);
    ASSERT_EQ(game.GetCurrentView(), GV_HERO);
    iHeroView* screen = HeroScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetHero(), hero);
    EXPECT_EQ(screen->GetReturnView(), GV_ADVENTURE);
    EXPECT_TRUE(screen->BottomBar().DismissButton().IsEnabled()) << "the red player holds a castle";
    TapWidget(*screen->BottomBar().GetChildById(iHeroBottomBar::cClose));
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    Pass();
    EXPECT_EQ(game.GetView(GV_HERO), nullptr);
}

TEST_F(GameHeroScreens, TheMeetingWaitsUnderTheHeroScreenOpenedFromIt)
{
    iHero& other = AddSecondHero();
    game.OpenMeeting(*hero, other);
    ASSERT_EQ(game.GetCurrentView(), GV_MEETING);
    auto* meeting = dynamic_cast<iMeetView*>(game.GetView(GV_MEETING));
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->Panel(0).GetHero(), hero);
    EXPECT_EQ(meeting->Panel(1).GetHero(), &other);

    TapWidget(meeting->Panel(1).Portrait());
    ASSERT_EQ(game.GetCurrentView(), GV_HERO);
    EXPECT_EQ(HeroScreen()->GetHero(), &other) << "made current first";
    EXPECT_EQ(HeroScreen()->GetReturnView(), GV_MEETING);
    EXPECT_FALSE(HeroScreen()->BottomBar().DismissButton().IsEnabled()) << "not from a meeting";

    TapWidget(*HeroScreen()->BottomBar().GetChildById(iHeroBottomBar::cClose));
    // The pass deletes views that were left. Finding the meeting at the same address afterwards
    // shows that it was kept, not made anew.
    Pass();
    ASSERT_EQ(game.GetCurrentView(), GV_MEETING);
    EXPECT_EQ(game.GetView(GV_MEETING), meeting) << "the same screen, as it was left";
    EXPECT_EQ(meeting->Panel(0).GetHero(), hero);
    EXPECT_EQ(meeting->Panel(1).GetHero(), &other);
    // A fixed screen point, not a widget's rectangle, closes the meeting, so this line depends on
    // the meeting screen's layout.
    Tap(305, 230);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
}

TEST_F(GameHeroScreens, DismissalsShowTheNextHeroAndTheLastOneLeavesTheScreen)
{
    iHero& other = AddSecondHero();
    game.SwitchView(GV_HERO);
    iHeroView* screen = HeroScreen();
    ASSERT_EQ(screen->GetHero(), hero);
    Script({TapOn(DRC_YES)});
    TapWidget(screen->BottomBar().DismissButton());
    ASSERT_EQ(game.GetCurrentView(), GV_HERO);
    // The dismissal changes the hero in the open screen, so `screen` is still the right pointer
    // for the second dismissal.
    EXPECT_EQ(screen->GetHero(), &other);

    Script({TapOn(DRC_YES)});
    // Keeps two taps on the same button apart in time.
    platform.Time().Advance(1000);
    TapWidget(screen->BottomBar().DismissButton());
    EXPECT_TRUE(human->Heroes().IsEmpty());
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE) << "no hero is left to show";
    Pass();
    EXPECT_EQ(game.GetView(GV_HERO), nullptr);
}

TEST_F(GameHeroScreens, TheWorldsQuestionsOpenTheHeroDialogs)
{
    bool levelUp = false, rewards = false;
    // The check must come before the tap, which closes the dialog it looks at.
    Script({Check([&] { levelUp = dynamic_cast<iLevelUpDlg*>(mgr.TopModal()) != nullptr; }),
            TapOn(iLevelUpDlg::cFirstSkill)});
    // Adds just the experience missing to the next level: if that level began at 1000 and the hero
    // had 300, 700 would be added. The level-up dialog runs inside this call.
    hero->AddExperience(int32_t(ExpForLevel(hero->GetLevel() + 1)) - hero->GetExperience());
    EXPECT_TRUE(levelUp);

    iDynArray<iReward> gifts;
    gifts.PushBack({RIT_RESOURCE, RES_GEMS, 2});
    Script({Check([&] { rewards = dynamic_cast<iRewardsDlg*>(mgr.TopModal()) != nullptr; }), TapOn(DRC_OK)});
    game.ShowRewards(u"Windmill", u"", *hero, gifts);
    EXPECT_TRUE(rewards);
}

TEST_F(GameHeroScreens, TheHeroBarCastsFromTheMapsBook)
{
    hero->SpellBook().AddKnown(15); // Visions
    hero->SetSpellPoints(50);
    const iHeroBar& bar = game.GetMapScreen()->BottomBar().HeroPart();
    const iWidget* cast = bar.GetChildById(CMD_BAR_CAST);
    ASSERT_NE(cast, nullptr);
    // No spell has this number, so a dialog that never opens fails the comparison with 15 below.
    int32_t listed = -1;
    Script({Check([&] {
                auto* dialog = dynamic_cast<iCastSpellDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                listed = dialog->GetSpell();
            }),
            TapOn(iCastSpellDlg::cCast)});
    TapWidget(*cast);
    EXPECT_EQ(listed, 15);
    int32_t radius = 0;
    EXPECT_TRUE(hero->FindMapSpell(15, radius));
    // Only a drop from the 50 points set above is checked, so the test does not depend on the
    // spell's exact cost.
    EXPECT_LT(hero->GetSpellPoints(), 50);
}

} // namespace
