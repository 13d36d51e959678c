// SPDX-License-Identifier: GPL-3.0-or-later
// Random input on every screen and dialog of a game: the program runs on the headless platform, a game of "The
// Ford of Tarn" starts from the main menu, and for a few seconds per screen or dialog (TARNWICK_RANDOM_SECONDS
// for longer runs) random taps, drags, long presses and keys go in, the screen or dialog brought back whenever
// the input has left it. Nothing may crash, stall or upset the sanitizers.
#include "RandomInput.h"
#include "screens/GameSessionFixture.h"

#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iHallOfFame.h"
#include "dialogs/iHallOfFameDlg.h"
#include "kdmlib/iFileSystem.h"
#include "screens/iGameMenuPopup.h"
#include "shell/iSettings.h"
#include "world/HeroLevels.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iTimedEvent.h"
#include "world/iWeekInfo.h"

#include <chrono>
#include <functional>
#include <string>

namespace {

// Seconds per screen or dialog in the test suite; the soak sets more.
constexpr double cDefaultSeconds = 2.0;
// No pass of the main loop for this long is a stall (a sanitizer build is slow, but not this slow).
constexpr std::chrono::seconds cStall(60);

using SessionStep = std::function<void(Session&)>;

// Runs the program again and again until the time is spent: each run plays the prelude, then random input
// with keepOn bringing back what is under test.
void PlayRandomly(const std::string& what, const SessionStep& prelude, const SessionStep& keepOn)
{
    const uint32_t seed = RandomInputSeed(uint32_t(std::hash<std::string>()(what)));
    const double seconds = RandomInputSeconds(cDefaultSeconds);
    Watchdog watchdog(what, cStall);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(seconds));
    uint64_t events = 0;
    for (uint32_t run = 0; std::chrono::steady_clock::now() < end; ++run) {
        RemoveFile(iGame::ResumeFilePath());
        Session s;
        prelude(s);
        RandomInputViews::Options options;
        options.seed = seed + run;
        options.seconds = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        if (keepOn) {
            options.keepOn = [&s, &keepOn] {
                // Keys that would leave the program's window are not the input under test.
                gSettings.SetKey(iSettings::Minimize, iSettings::cNoKey);
                keepOn(s);
            };
        }
        std::unique_ptr<RandomInputViews> views;
        const int32_t result = RunApplication(s.platform, s.app, s.sfx, s.game, [&](iViewMgr& mgr) {
            s.viewMgr = &mgr;
            views = std::make_unique<RandomInputViews>(s.app, mgr, std::move(s.steps), options, watchdog);
            return views.get();
        });
        ASSERT_EQ(result, 0) << what << ", seed " << options.seed;
        ASSERT_NE(views, nullptr);
        ASSERT_TRUE(views->Started()) << what << ": the program ended before its prelude, seed " << options.seed;
        events += views->Events();
    }
    EXPECT_GT(events, 0u) << what;
    std::printf("%s: %llu random events\n", what.c_str(), static_cast<unsigned long long>(events));
}

// The human's game, once it runs.
iPlayer* Human(Session& s)
{
    iGameWorld& world = s.game.World();
    return world.GetWidth() > 0 ? world.GetActivePlayer() : nullptr;
}

// Back on the view: from another game view through the adventure map.
void BringBack(Session& s, int32_t view)
{
    const int32_t current = s.game.GetCurrentView();
    if (current == view || !Human(s)) {
        return;
    }
    if (current != GV_ADVENTURE) {
        s.game.ReturnFromView(current);
    } else if (view != GV_ADVENTURE) {
        s.game.SwitchView(view);
    }
}

void StartGame(Session& s)
{
    gSettings.Set(iSettings::ShowHeroReminder, 0);
    s.StartFordOfTarn();
}

TEST(RandomInput, MainMenu)
{
    PlayRandomly(
        "main menu", [](Session& s) { s.Wait(100); },
        [](Session& s) {
            if (s.game.GetCurrentView() != GV_MAIN_MENU) {
                s.game.RequestMainMenu();
            }
        });
}

TEST(RandomInput, Screens)
{
    for (const int32_t view : {GV_ADVENTURE, GV_CASTLE, GV_HERO, GV_OVERVIEW}) {
        PlayRandomly("view " + std::to_string(view), StartGame, [view](Session& s) { BringBack(s, view); });
    }
}

TEST(RandomInput, Meeting)
{
    PlayRandomly("meeting", StartGame, [](Session& s) {
        iPlayer* human = Human(s);
        if (!human || s.game.GetCurrentView() == GV_MEETING) {
            return;
        }
        if (s.game.GetCurrentView() != GV_ADVENTURE) {
            s.game.ReturnFromView(s.game.GetCurrentView());
            return;
        }
        iCastle* castle = human->Castles().First();
        if (human->Heroes().GetCount() < 2 && castle && human->GetTavernHero()) {
            human->Resources()[RES_GOLD] += 5000;
            human->HireTavernHero(*castle);
        }
        iHero* first = nullptr;
        for (iHero& hero : human->Heroes()) {
            if (first) {
                s.game.OpenMeeting(*first, hero);
                return;
            }
            first = &hero;
        }
    });
}

// Battles of the human's hero, given a fresh army each time, against the monsters of the map, one after another.
TEST(RandomInput, Combat)
{
    gSettings.Set(iSettings::QuickCombat, 0);
    PlayRandomly("combat", StartGame, [](Session& s) {
        iPlayer* human = Human(s);
        if (!human || s.game.GetBattle()) {
            return;
        }
        if (s.game.GetCurrentView() != GV_ADVENTURE) {
            BringBack(s, GV_ADVENTURE);
            return;
        }
        iHero* hero = human->GetCurHero();
        iMapMonster* monster = s.game.World().Monsters().First();
        if (!hero || !monster) {
            return;
        }
        hero->Army().Clear();
        hero->Army().SetStack(0, 1, 20); // archers
        hero->Army().SetStack(1, 0, 30); // peasants
        hero->Army().SetStack(2, 4, 3);  // cavalry
        LaunchBattle(iBattleInfo(s.game.World(), *hero, *monster));
    });
}

// The dialogs the rules open through the game object, and those of the menus, each opened again whenever the
// input has closed it.
struct DialogCase
{
    const char* name;
    std::function<void(Session& s, iPlayer& human, iHero& hero)> open;
};

const DialogCase cDialogs[] = {
    {"message", [](Session& s, iPlayer&, iHero&) { s.game.ShowMessage(u"Title", u"Some words of the game.", 0); }},
    {"question", [](Session& s, iPlayer&, iHero&) { s.game.AskQuestion(u"Title", u"Go on?", 0); }},
    {"rewards",
     [](Session& s, iPlayer&, iHero& hero) {
         iDynArray<iReward> rewards;
         rewards.PushBack({RIT_RESOURCE, RES_GOLD, 500});
         rewards.PushBack({RIT_EXPERIENCE, 0, 300});
         rewards.PushBack({RIT_CREATURES, 0, 5});
         rewards.PushBack({RIT_PRIMARY_SKILL, 1, 1});
         s.game.ShowRewards(u"A find", u"You find things.", hero, rewards);
     }},
    {"level up",
     [](Session& s, iPlayer&, iHero& hero) {
         uint32_t random = 7;
         s.game.ChooseLevelUpSkill(hero, DrawLevelUpOffer(random, hero.GetClass(), hero.Skills()));
     }},
    {"new week", [](Session& s, iPlayer& human, iHero&) { s.game.ShowNewWeek(human.GetId(), iWeekInfo{}); }},
    {"timed event",
     [](Session& s, iPlayer& human, iHero&) {
         iTimedEvent event;
         event.message = u"Traders pay their dues.";
         event.resources[RES_GOLD] = 500;
         s.game.ShowTimedEvent(human.GetId(), event);
     }},
    {"fight guards", [](Session& s, iPlayer&, iHero& hero) { s.game.AskFightGuards(u"Guards", hero.Army(), 0, 0); }},
    {"treasure chest",
     [](Session& s, iPlayer&, iHero& hero) {
         for (iMapItem& item : s.game.World().MapItems()) {
             if (item.GetKind() == MIK_CHEST) {
                 s.game.ChooseTreasure(hero, static_cast<iMapItemChest&>(item));
                 return;
             }
         }
     }},
    {"artifact found", [](Session& s, iPlayer&, iHero& hero) { s.game.ShowArtifactFound(3, hero); }},
    {"necromancy", [](Session& s, iPlayer& human, iHero&) { s.game.ShowNecromancy(human.GetId(), 28, 12); }},
    {"puzzle map", [](Session& s, iPlayer& human, iHero&) { s.game.ShowPuzzleMap(human, 5); }},
    {"castle choice", [](Session& s, iPlayer& human, iHero&) { s.game.ChooseCastle(human, 0, 0); }},
    {"recruit",
     [](Session& s, iPlayer& human, iHero& hero) {
         iArmyStack offer{0, 20};
         s.game.Recruit(offer, hero.Army(), human.GetId());
     }},
    {"army full",
     [](Session& s, iPlayer&, iHero& hero) {
         s.game.MakeRoomInArmy(hero, {5, 7});
     }},
    {"witch hut", [](Session& s, iPlayer& human, iHero&) { s.game.ShowWitchHut(2, human.GetId()); }},
    {"leave guards",
     [](Session& s, iPlayer& human, iHero& hero) {
         if (iOwnable* ownable = human.Ownables().First()) {
             s.game.LeaveGuards(hero, *ownable);
         }
     }},
    {"cast spell", [](Session& s, iPlayer&, iHero& hero) { iCastSpellDlg(s.viewMgr, hero, CSM_MAP).DoModal(); }},
    {"hall of fame",
     [](Session& s, iPlayer&, iHero&) {
         iHallOfFameDlg(s.viewMgr, iHallOfFame::DefaultPath(), MakeHallOfFameEntry(s.game.World(), 0)).DoModal();
     }},
    {"kingdom overview", [](Session& s, iPlayer&, iHero&) { GameMenuAction(s.viewMgr, iGameMenuPopup::ROW_KINGDOM); }},
    {"settings", [](Session& s, iPlayer&, iHero&) { GameMenuAction(s.viewMgr, iGameMenuPopup::ROW_SETTINGS); }},
    {"system menu", [](Session& s, iPlayer&, iHero&) { GameMenuAction(s.viewMgr, iGameMenuPopup::ROW_SYSTEM); }},
};

class RandomDialogInput : public testing::TestWithParam<DialogCase>
{
};

TEST_P(RandomDialogInput, NeverCrashesOrStalls)
{
    const DialogCase& dialog = GetParam();
    PlayRandomly(dialog.name, StartGame, [&dialog](Session& s) {
        iPlayer* human = Human(s);
        if (!human || s.game.GetCurrentView() != GV_ADVENTURE) {
            BringBack(s, GV_ADVENTURE);
            return;
        }
        if (iHero* hero = human->GetCurHero()) {
            dialog.open(s, *human, *hero);
        }
    });
}

std::string DialogName(const testing::TestParamInfo<DialogCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        name += *c == ' ' ? '_' : *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, RandomDialogInput, testing::ValuesIn(cDialogs), DialogName);

} // namespace
