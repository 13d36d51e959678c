// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what the game object makes of the world's reports: walks shown step by step where the player sees
// them and taken at once where it does not, the walk sound and the bottom bar, vanishing objects, the hot
// seat hand-over and the end of the game.
#include "GameFixture.h"

#include "dialogs/iMessageDlg.h"
#include "kdmlib/iSoundMixer.h"
#include "screens/MapEffects.h"
#include "screens/iAdvBottomBar.h"
#include "screens/iAdvScreen.h"
#include "world/iBattleInfo.h"
#include "world/iHero.h"

namespace {

class GameEventsTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartFirstScenario();
        hero = human->GetCurHero();
        ASSERT_NE(hero, nullptr);
        hero->SetTravelPoints(1000);
    }

    iMapView& Map() { return game.GetMapScreen()->MapView(); }
    // The hero's walk to a cell two steps along its row, begun as the second tap does.
    void WalkTwoSteps()
    {
        const iPoint goal = hero->GetPos() + iPoint(2, 0);
        hero->MoveTo(goal);
        ASSERT_TRUE(hero->Route().EndsAt(goal));
        hero->MoveTo(goal);
    }

    iHero* hero = nullptr;
};

TEST_F(GameEventsTest, AWalkInSightIsShownStepByStepWithTheBottomBarOff)
{
    const iPoint start = hero->GetPos();
    WalkTwoSteps();
    ASSERT_NE(DynamicCast<iHeroMoveEffect>(Map().GetAnimation()), nullptr);
    EXPECT_EQ(hero->GetPos(), start);
    EXPECT_FALSE(game.GetMapScreen()->BottomBar().IsEnabled());
    // The world waits while the steps run; the adventure screen's Process says so.
    for (int i = 0; i < 100 && Map().GetAnimation(); ++i) {
        EXPECT_FALSE(game.GetMapScreen()->Process(0x1000));
    }
    EXPECT_EQ(hero->GetPos(), start + iPoint(2, 0));
    EXPECT_TRUE(game.GetMapScreen()->BottomBar().IsEnabled());
    EXPECT_EQ(game.GetWalkVoice(), -1);
}

TEST_F(GameEventsTest, AWalkOutOfTheActivePlayersSightIsTakenAtOnce)
{
    // A computer hero far away in the fog walks: nobody is shown anything.
    iPlayer* computer = nullptr;
    for (iPlayer& player : game.World().Players()) {
        computer = player.GetType() == PT_COMPUTER ? &player : computer;
    }
    ASSERT_NE(computer, nullptr);
    iHero* other = computer->GetCurHero();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(human->Fog().IsHidden(other->GetPos()));
    other->SetTravelPoints(1000);
    computer->UpdateFog(); // its own sight, which its turn would reveal
    computer->MarkCostMapDirty();
    iPoint goal = cInvalidPoint;
    for (const iPoint d : {iPoint(0, 2), iPoint(2, 0), iPoint(0, -2), iPoint(-2, 0), iPoint(2, 2), iPoint(-2, 2)}) {
        iPath route(other->GetPos());
        if (goal == cInvalidPoint && other->FindPath(route, other->GetPos() + d)) {
            goal = other->GetPos() + d;
        }
    }
    ASSERT_NE(goal, cInvalidPoint);
    other->MoveTo(goal);
    other->MoveTo(goal);
    EXPECT_EQ(Map().GetAnimation(), nullptr);
    EXPECT_EQ(other->GetPos(), goal);
}

TEST_F(GameEventsTest, AVanishingObjectFadesOutOnlyWhereThePlayerSees)
{
    game.ShowVanish(1361, hero->GetPos() + iPoint(1, 0));
    EXPECT_NE(DynamicCast<iFadeOutEffect>(Map().GetAnimation()), nullptr);
    delete Map().DetachAnimation();
    game.ShowVanish(1361, {game.World().GetWidth() - 1, game.World().GetHeight() - 1}); // in the fog
    EXPECT_EQ(Map().GetAnimation(), nullptr);
}

TEST_F(GameEventsTest, ATeleportOfTheHumansHeroCrossFadesThePicture)
{
    game.OnHeroTeleport(*hero, hero->GetPos(), hero->GetPos() + iPoint(1, 1));
    EXPECT_NE(DynamicCast<iCrossFadeEffect>(Map().GetAnimation()), nullptr);
}

TEST_F(GameEventsTest, AHeroThatABattleChangedIsRepaintedOnTheBars)
{
    iRect repainted;
    mgr.Compose(repainted);
    iAdvScreen& screen = *game.GetMapScreen();
    ASSERT_FALSE(screen.IsDirty());
    hero->EndBattleEffects(true); // as a won battle ends for a human's hero
    EXPECT_TRUE(screen.IsDirty());
}

TEST_F(GameEventsTest, TheDefeatSaysSoAndEndsTheGameAtTheNextPass)
{
    std::string text;
    Script({Check([&] {
                const auto* dialog = dynamic_cast<iMessageDlg*>(mgr.TopModal());
                text = dialog ? dialog->GetText().ToUtf8() : "";
            }),
            TapOn(DRC_OK)});
    game.OnDefeat(true);
    EXPECT_EQ(text, "All your forces have been defeated, and you are banished from this land!");
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    Script({TapOn(iMainMenuDlg::CMD_QUIT)});
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
}

TEST_F(GameEventsTest, TheHotSeatMessageStandsOnABlankScreen)
{
    iTopView* shown = nullptr;
    std::string text;
    Script({Check([&] {
                shown = mgr.GetMainView();
                const auto* dialog = dynamic_cast<iMessageDlg*>(mgr.TopModal());
                text = dialog ? dialog->GetText().ToUtf8() : "";
            }),
            TapOn(DRC_OK)});
    game.ShowHotSeatScreen(*human, true);
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(shown, game.GetMapScreen()); // the map is hidden behind the message
    EXPECT_EQ(text, "Red player is under attack!");
    EXPECT_EQ(mgr.GetMainView(), game.GetMapScreen());
    EXPECT_TRUE(game.GetMapScreen()->IsVisible());
}

// A hot-seat game of the four banners: two humans, two computer players.
class HotSeatTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        InitToMenu();
        iMapInfo info = Scenario("four_banners.twm");
        for (uint32_t i = 0; i < info.players.GetSize(); ++i) {
            info.players[i].controller = i < 2 ? PCT_HUMAN : PCT_COMPUTER;
        }
        info.ArrangePlayers();
        ASSERT_EQ(info.gameMode, GM_HOTSEAT);
        Script({TapOn(DRC_OK)}); // the first human's turn is announced on the blank screen
        ASSERT_TRUE(game.StartGame(info, true));
    }

    iPlayer* PlayerOf(int32_t controller, const iPlayer* except = nullptr)
    {
        for (iPlayer& player : game.World().Players()) {
            if (player.GetType() == (controller == PCT_HUMAN ? PT_HUMAN : PT_COMPUTER) && &player != except) {
                return &player;
            }
        }
        return nullptr;
    }
};

TEST_F(HotSeatTest, AComputerHeroAttackingTheOtherHumanHandsTheDeviceToTheDefenderFirst)
{
    iPlayer* first = game.World().GetActivePlayer();
    ASSERT_NE(first, nullptr);
    iPlayer* second = PlayerOf(PCT_HUMAN, first);
    iPlayer* computer = PlayerOf(PCT_COMPUTER);
    ASSERT_TRUE(second && computer && second->GetCurHero() && computer->GetCurHero());
    std::string text;
    Script({Check([&] {
                const auto* dialog = dynamic_cast<iMessageDlg*>(mgr.TopModal());
                text = dialog ? dialog->GetText().ToUtf8() : "";
            }),
            TapOn(DRC_OK)});
    iBattleInfo battle(game.World(), *computer->GetCurHero(), *second->GetCurHero());
    game.StartBattle(battle);
    EXPECT_EQ(game.World().GetActivePlayer(), second);
    EXPECT_NE(text.find("player is under attack!"), std::string::npos) << text;
    EXPECT_EQ(battle.attacker, nullptr); // settled and its sides gone
}

TEST_F(HotSeatTest, ABattleOfTwoComputerPlayersAsksNobody)
{
    iPlayer* computer = PlayerOf(PCT_COMPUTER);
    iPlayer* other = nullptr;
    for (iPlayer& player : game.World().Players()) {
        other = player.GetType() == PT_COMPUTER && &player != computer ? &player : other;
    }
    ASSERT_TRUE(computer && other && computer->GetCurHero() && other->GetCurHero());
    iPlayer* active = game.World().GetActivePlayer();
    iBattleInfo battle(game.World(), *computer->GetCurHero(), *other->GetCurHero());
    game.StartBattle(battle); // no script: any dialog would stay open and fail the test
    EXPECT_EQ(game.World().GetActivePlayer(), active);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
}

} // namespace
