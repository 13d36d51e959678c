// SPDX-License-Identifier: GPL-3.0-or-later
// Battles through the game object on a scenario: a human's battle fought on the combat screen to its end and
// back to the map, a second battle begun in the pass that ended the first, the same with Quick Combat fought
// at once with only the result dialog, and the window closed in the middle of a battle.
#include "screens/GameSessionFixture.h"

#include "combat/iBattle.h"
#include "dialogs/iBattleResultDlg.h"
#include "kdmlib/iFileSystem.h"
#include "screens/iCombatToolbar.h"
#include "screens/iCombatView.h"
#include "screens/iInteractiveBattle.h"
#include "shell/iSettings.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

constexpr int32_t ARCHER = 1;
constexpr int32_t CAVALRY = 4;
constexpr int32_t PEASANT = 0;
constexpr int32_t GOBLIN = 6;

iPlayer* PlayerOfType(iGameWorld& world, int32_t type)
{
    for (iPlayer& player : world.Players())
        if (player.GetType() == type)
            return &player;
    return nullptr;
}

class GameBattle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSettings.Set(iSettings::ShowHeroReminder, 0);
        gSettings.Set(iSettings::QuickCombat, 0);
        RemoveFile(iGame::ResumeFilePath());
        s.StartFordOfTarn();
    }
    void TearDown() override { gSettings.Set(iSettings::QuickCombat, 0); }

    // The human's first hero, strong, meets the computer's first hero, weak.
    void Launch()
    {
        iGameWorld& world = s.game.World();
        iPlayer* human = PlayerOfType(world, PT_HUMAN);
        iPlayer* computer = PlayerOfType(world, PT_COMPUTER);
        ASSERT_TRUE(human && computer && !human->Heroes().IsEmpty() && !computer->Heroes().IsEmpty());
        hero = &*human->Heroes().begin();
        enemy = &*computer->Heroes().begin();
        hero->Army().Clear();
        hero->Army().SetStack(0, CAVALRY, 10);
        hero->Army().SetStack(1, ARCHER, 20);
        enemy->Army().Clear();
        enemy->Army().SetStack(0, PEASANT, 3);
        enemy->Army().SetStack(1, GOBLIN, 2);
        enemies = computer;
        enemyCell = enemy->GetPos();
        LaunchBattle(iBattleInfo(world, *hero, *enemy));
    }
    // Ok on the result dialog and anything else the end of the battle opens.
    void CloseDialogs()
    {
        for (int32_t i = 0; i < 4; ++i) {
            s.Then([this] {
                if (s.viewMgr->TopModal())
                    s.TapButton(DRC_OK);
            });
            s.Wait(100);
        }
    }

    Session s;
    iHero* hero = nullptr;
    iHero* enemy = nullptr;
    iPlayer* enemies = nullptr;
    iPoint enemyCell;
};

TEST_F(GameBattle, AHumansBattleIsFoughtOnTheCombatScreenAndTheMapComesBack)
{
    bool sawResult = false;
    s.Then([this] {
        Launch();
        ASSERT_EQ(s.game.GetCurrentView(), GV_COMBAT);
        ASSERT_NE(s.game.GetBattle(), nullptr);
        auto* screen = static_cast<iCombatView*>(s.game.GetView(GV_COMBAT));
        // The player hands the battle to the combat AI from the tool bar.
        s.TapRect(screen->GetToolbar()->GetChildById(iCombatToolbar::CMD_AUTO)->GetScreenRect());
        EXPECT_NE(screen->GetAutoCombatBar(), nullptr);
    });
    for (int32_t i = 0; i < 60 && !sawResult; ++i) {
        s.Wait(1000);
        s.Then([&] { sawResult = sawResult || dynamic_cast<iBattleResultDlg*>(s.viewMgr->TopModal()); });
    }
    CloseDialogs();
    s.Then([&] {
        EXPECT_TRUE(sawResult);
        EXPECT_EQ(s.game.GetCurrentView(), GV_ADVENTURE);
        EXPECT_EQ(s.game.GetBattle(), nullptr); // gone once nothing of it ran any more
        EXPECT_EQ(s.game.GetView(GV_COMBAT), nullptr);
        EXPECT_TRUE(enemies->Heroes().IsEmpty());
        EXPECT_EQ(hero->Army()[0].type, CAVALRY);
        EXPECT_GT(hero->Army()[0].count + hero->Army()[1].count, 0);
    });
    s.Close();
    EXPECT_EQ(s.Run(), 0);
    EXPECT_TRUE(s.script->IsFinished());
}

TEST_F(GameBattle, ABattleBegunInThePassThatEndedTheOneBeforeIsFoughtOnTheCombatScreenToo)
{
    enum Stage
    {
        FIGHTING,
        RESULT_CLOSED,
        SECOND_BEGUN
    };
    Stage stage = FIGHTING;
    const iInteractiveBattle* first = nullptr;
    s.Then([&] {
        Launch();
        first = s.game.GetBattle();
        auto* screen = static_cast<iCombatView*>(s.game.GetView(GV_COMBAT));
        s.TapRect(screen->GetToolbar()->GetChildById(iCombatToolbar::CMD_AUTO)->GetScreenRect());
    });
    // The world goes on at once after the battle: another computer hero, where the beaten one stood, meets
    // the human's hero in the pass in which the first battle ended.
    const auto beginSecond = [&] {
        ASSERT_EQ(s.game.GetBattle(), first);
        ASSERT_TRUE(first->HasEnded());
        iGameWorld& world = s.game.World();
        iHero* second = nullptr;
        for (uint16_t t = 0; !second && t < 256; ++t)
            second = s.game.Data().TakeHero(t);
        ASSERT_NE(second, nullptr);
        world.AddHero(second, enemies, enemyCell, 0, false);
        second->Army().Clear();
        second->Army().SetStack(0, PEASANT, 1);
        LaunchBattle(iBattleInfo(world, *hero, *second));
        EXPECT_EQ(s.game.GetCurrentView(), GV_COMBAT);
        ASSERT_NE(s.game.GetBattle(), nullptr);
        EXPECT_NE(s.game.GetBattle(), first);
        EXPECT_FALSE(s.game.GetBattle()->HasEnded());
    };
    for (int32_t i = 0; i < 300; ++i) {
        s.Wait(200);
        s.Then([&] {
            if (stage == FIGHTING && dynamic_cast<iBattleResultDlg*>(s.viewMgr->TopModal())) {
                s.TapButton(DRC_OK);
                stage = RESULT_CLOSED;
            }
        });
        s.Wait(1); // the result dialog returns and the battle ends before the next step
        s.Then([&] {
            if (stage == RESULT_CLOSED) {
                stage = SECOND_BEGUN;
                beginSecond();
            }
        });
    }
    s.Close();
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(stage, SECOND_BEGUN);
    EXPECT_TRUE(s.script->IsFinished());
}

TEST_F(GameBattle, QuickCombatFightsAtOnceAndShowsOnlyTheResult)
{
    bool sawResult = false;
    s.Then([&] {
        gSettings.Set(iSettings::QuickCombat, 1);
        Launch(); // the result dialog runs inside: the next step, which its loop plays, closes it
        EXPECT_TRUE(sawResult);
        EXPECT_EQ(s.game.GetCurrentView(), GV_ADVENTURE);
        EXPECT_EQ(s.game.GetBattle(), nullptr);
        EXPECT_TRUE(enemies->Heroes().IsEmpty());
    });
    s.Then([&] {
        sawResult = dynamic_cast<iBattleResultDlg*>(s.viewMgr->TopModal()) != nullptr;
        s.TapButton(DRC_OK);
    });
    s.Wait(100);
    s.Close();
    EXPECT_EQ(s.Run(), 0);
    EXPECT_TRUE(s.script->IsFinished());
}

TEST_F(GameBattle, TheWindowClosedInTheMiddleOfABattleEndsTheProgram)
{
    s.Then([this] {
        Launch();
        ASSERT_EQ(s.game.GetCurrentView(), GV_COMBAT);
    });
    s.Wait(500);
    s.Close();
    EXPECT_EQ(s.Run(), 0);
    EXPECT_TRUE(s.script->IsFinished());
}

} // namespace
