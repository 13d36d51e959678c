// SPDX-License-Identifier: GPL-3.0-or-later
// A game of "The Ford of Tarn" played from the main menu through the game's own start-up on the headless platform
// by scripted input: the castle builds and recruits, the hero wins the guards of a mine in a battle on the combat
// screen, visits a fountain, takes a chest's experience and rises a level, and the game is saved and loaded again;
// then the computer player's own rules decide the human's turns, given through the screens, on to victory and the
// hall of fame.
#include "ComputerSide.h"
#include "screens/GameSessionFixture.h"

#include "dialogs/iBattleResultDlg.h"
#include "dialogs/iGuardedObjDlg.h"
#include "dialogs/iHallOfFame.h"
#include "dialogs/iHallOfFameDlg.h"
#include "dialogs/iLevelUpDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iNewGameDlg.h"
#include "dialogs/iRecruitDlg.h"
#include "dialogs/iRewardsDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSystemMenuDlg.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTreasureChestDlg.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iPopupView.h"
#include "screens/iAdvBottomBar.h"
#include "screens/iAdvTopBar.h"
#include "screens/iBuildingInfoPanel.h"
#include "screens/iBuildingListBox.h"
#include "screens/iCastleBar.h"
#include "screens/iCastleBottomBar.h"
#include "screens/iCastleView.h"
#include "screens/iCombatToolbar.h"
#include "screens/iCombatView.h"
#include "screens/iConstructPage.h"
#include "screens/iDwellingBar.h"
#include "screens/iDwellingButton.h"
#include "screens/iGameMenuPopup.h"
#include "screens/iHeroBar.h"
#include "screens/iRecruitPage.h"
#include "shell/iDynBuffer.h"
#include "shell/iSettings.h"
#include "world/iBldDwelling.h"
#include "world/iBuildingList.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr iPoint cOreMine(4, 18);
constexpr iPoint cFountain(6, 24);
constexpr iPoint cChest(4, 27);

int32_t BuiltCount(const iCastle& castle)
{
    int32_t built = 0;
    for (const iBuilding* building : castle.Buildings()) {
        built += building->IsBuilt() ? 1 : 0;
    }
    return built;
}

// The game played as a player would: taps on the screens, and every dialog that comes up answered as a player
// keen to fight and to learn would answer it; what came up is kept in order.
class Playthrough
{
public:
    explicit Playthrough(Session& session) : s(session) {}

    iPlayer& Human() { return *s.game.World().GetActivePlayer(); }
    iHero& Hero() { return *Human().GetCurHero(); }

    // Steps that answer the dialogs coming up in the next while.
    void Settle(int32_t passes)
    {
        for (int32_t i = 0; i < passes; ++i) {
            s.Wait(150);
            s.Then([this] { AnswerTop(); });
        }
    }
    // The hero's route to the cell and the walk along it, with what happens on the way.
    void WalkTo(const iPoint& cell)
    {
        s.Then([this, cell] { s.TapCell(cell); });
        s.Wait(300);
        s.Then([this, cell] { s.TapCell(cell); });
        Settle(400); // a battle on the way takes a while
    }
    // A tap on the castle screen's tab of the page.
    void TapPage(iCastleView& castle, int32_t page)
    {
        iSegmentedCtrl& tabs = castle.BottomBar().PageTabs();
        const iRect r = tabs.GetScreenRect();
        s.Tap({r.x + tabs.ItemWidth() * page + tabs.ItemWidth() / 2, r.y + r.h / 2});
    }
    void TapBar(iWidget& bar, uint32_t id)
    {
        iWidget* button = bar.GetChildById(id);
        ASSERT_NE(button, nullptr) << id;
        s.TapRect(button->GetScreenRect());
    }
    // Steps that open the system menu from the game menu's last row and tap its command.
    void SystemMenu(uint32_t command)
    {
        s.Then([this] { TapBar(s.game.GetMapScreen()->TopBar(), CMD_GAME_MENU); });
        s.Wait(200);
        s.Then([this] {
            iPopupView* menu = s.viewMgr->GetPopup();
            ASSERT_NE(menu, nullptr);
            const iRect r = menu->GetScreenRect();
            s.Tap({r.x + r.w / 2, r.y + 1 + 18 * iGameMenuPopup::ROW_SYSTEM + 9});
        });
        s.Wait(200);
        s.Then([this, command] {
            ASSERT_NE(dynamic_cast<iSystemMenuDlg*>(s.viewMgr->TopModal()), nullptr);
            s.TapButton(command);
        });
        s.Wait(200);
    }
    void TapSlot(int32_t slot)
    {
        ASSERT_NE(dynamic_cast<iSaveSlotDlg*>(s.viewMgr->TopModal()), nullptr);
        const iRect list = s.viewMgr->TopModal()->GetChildById(iSaveSlotDlg::CMD_LIST)->GetScreenRect();
        s.Tap({list.x + 60, list.y + 15 * slot + 7});
    }
    std::string SavedBytes()
    {
        iDynBuffer image;
        EXPECT_TRUE(s.game.World().SaveImage(image));
        return {reinterpret_cast<const char*>(image.GetData()), image.GetSize()};
    }
    bool Saw(const std::string& dialog) const { return std::find(seen.begin(), seen.end(), dialog) != seen.end(); }

    // The rest of the game: steps that play the human's turns by the computer player's rules, through the
    // screens, until the game has ended.
    void PlayOn(int32_t passes)
    {
        for (int32_t i = 0; i < passes; ++i) {
            s.Wait(100);
            s.Then([this] { Drive(); });
        }
    }
    bool IsOver() const { return m_over; }
    // The hall of fame came up with the human as the last player left.
    bool HumanWon() const { return m_humanWon; }
    int32_t Turns() const { return m_turns; }

    std::vector<std::string> seen;

private:
    void Drive()
    {
        iDialog* dialog = s.viewMgr->TopModal();
        if (m_over) {
            return;
        }
        if (dynamic_cast<iMainMenuDlg*>(dialog) || s.game.GetCurrentView() == GV_MAIN_MENU) {
            m_over = true; // the game has ended and the main menu is back: the window closes
            s.app.PostQuit();
            return;
        }
        if (dialog || s.game.GetBattle()) {
            AnswerTop();
            return;
        }
        iGameWorld& world = s.game.World();
        iPlayer* human = world.GetActivePlayer();
        if (!human || world.GetCurPlayer() != human) {
            return; // the computer's turn
        }
        const int32_t view = s.game.GetCurrentView();
        if (view == GV_CASTLE) { // a hero entered a castle: the screen is left as it came
            TapBar(static_cast<iCastleView*>(s.game.GetView(GV_CASTLE))->BottomBar(), iCastleBottomBar::cBack);
            return;
        }
        if (view != GV_ADVENTURE) {
            s.game.ReturnFromView(view);
            return;
        }
        for (const iHero& hero : human->Heroes()) {
            if (hero.IsWalking()) {
                return;
            }
        }
        if (m_secondTap) {
            m_secondTap = false;
            s.TapCell(m_target);
            return;
        }
        if (m_plannedDay != world.GetDay()) {
            m_plannedDay = world.GetDay();
            m_orders = m_rules.PlanTurn(world);
            m_next = 0;
            ++m_turns;
        }
        if (m_next == m_orders.size()) {
            TapBar(s.game.GetMapScreen()->BottomBar(), CMD_END_TURN);
            return;
        }
        Obey(*human, m_orders[m_next++]);
    }
    // One order of the computer player's rules, as the human gives it.
    void Obey(iPlayer& human, const ComputerSideOrder& order)
    {
        iHero* hero = nullptr;
        for (iHero& mine : human.Heroes()) {
            hero = mine.GetId() == order.hero ? &mine : hero;
        }
        iCastle* castle = nullptr;
        for (iCastle& mine : human.Castles()) {
            castle = mine.GetPos() == order.cell ? &mine : castle;
        }
        switch (order.kind) {
        case ComputerSideOrder::Walk:
            if (hero) {
                if (human.GetCurHero() != hero) {
                    human.SelectHero(*hero);
                }
                s.TapCell(order.cell); // the route, and then the walk along it
                m_target = order.cell;
                m_secondTap = true;
            }
            break;
        case ComputerSideOrder::Hire:
            if (castle && human.GetTavernHero() && !castle->GetVisitingHero()) {
                human.HireTavernHero(*castle);
            }
            break;
        case ComputerSideOrder::Build:
            if (castle) {
                castle->UpdateBuildStates();
                iBuilding* building = castle->Buildings().At(order.building);
                if (building->GetState() == BS_AVAILABLE) {
                    castle->Build(*building);
                }
            }
            break;
        case ComputerSideOrder::Recruit:
            if (castle) {
                auto* dwelling = DynamicCast<iBldDwelling>(castle->Buildings().At(order.building));
                iHero* visitor = castle->GetVisitingHero();
                iArmy& army = visitor && visitor->GetId() == order.hero ? visitor->Army() : castle->Garrison();
                if (dwelling) {
                    dwelling->Recruit(army, std::min(order.count, dwelling->GetAvailable()));
                }
            }
            break;
        case ComputerSideOrder::Arrange:
            // Stacks move between the garrison and the hero; only when both hold the same creatures as there.
            if (castle && castle->GetVisitingHero() && castle->GetVisitingHero()->GetId() == order.hero &&
                Totals(castle->GetVisitingHero()->Army(), castle->Garrison()) ==
                    Totals(order.heroArmy, order.garrison)) {
                castle->GetVisitingHero()->Army() = order.heroArmy;
                castle->Garrison() = order.garrison;
            }
            break;
        }
    }
    static std::map<int32_t, int64_t> Totals(const iArmy& a, const iArmy& b)
    {
        std::map<int32_t, int64_t> totals;
        for (const iArmy* army : {&a, &b}) {
            for (const iArmyStack& stack : *army) {
                if (!stack.IsEmpty()) {
                    totals[stack.type] += stack.count;
                }
            }
        }
        return totals;
    }

    void AnswerTop()
    {
        iDialog* dialog = s.viewMgr->TopModal();
        if (!dialog) {
            // A battle on the combat screen: the player hands it to the combat AI from the tool bar.
            auto* combat = dynamic_cast<iCombatView*>(s.game.GetView(GV_COMBAT));
            if (combat && s.game.GetCurrentView() == GV_COMBAT && !combat->GetAutoCombatBar()) {
                seen.push_back("combat screen");
                s.TapRect(combat->GetToolbar()->GetChildById(iCombatToolbar::CMD_AUTO)->GetScreenRect());
            }
            return;
        }
        if (dialog->GetChildById(iLevelUpDlg::cFirstSkill) && dynamic_cast<iLevelUpDlg*>(dialog)) {
            seen.push_back("level up");
            s.TapRect(dialog->GetChildById(iLevelUpDlg::cFirstSkill)->GetScreenRect());
        } else if (dynamic_cast<iTreasureChestDlg*>(dialog)) {
            seen.push_back("chest");
            s.TapButton(iTreasureChestDlg::cExperience);
        } else if (dynamic_cast<iGuardedObjDlg*>(dialog)) {
            seen.push_back("guards");
            s.TapButton(DRC_YES);
        } else if (dynamic_cast<iBattleResultDlg*>(dialog)) {
            seen.push_back("battle result");
            s.TapButton(DRC_OK);
        } else if (dynamic_cast<iRecruitDlg*>(dialog)) {
            // As many as the gold pays for; none, when it pays for none.
            seen.push_back("recruit");
            s.TapRect(dialog->GetChildById(iRecruitDlg::cMaximum)->GetScreenRect());
            iWidget* ok = dialog->GetChildById(DRC_OK);
            s.TapButton(ok && ok->IsEnabled() ? DRC_OK : DRC_CANCEL);
        } else if (dynamic_cast<iHallOfFameDlg*>(dialog)) {
            seen.push_back("hall of fame");
            iGameWorld& world = s.game.World();
            m_humanWon = world.Players().GetCount() == 1 && world.Players().First()->GetType() == PT_HUMAN;
            s.TapButton(DRC_OK);
        } else if (dynamic_cast<iRewardsDlg*>(dialog)) {
            seen.push_back("rewards");
            s.TapButton(DRC_OK);
        } else if (dynamic_cast<iQuestionDlg*>(dialog)) {
            seen.push_back("question");
            s.TapButton(DRC_YES);
        } else {
            seen.push_back("message");
            s.TapButton(DRC_OK);
        }
    }

    Session& s;
    ComputerSide m_rules;
    std::vector<ComputerSideOrder> m_orders;
    size_t m_next = 0;
    int32_t m_plannedDay = 0;
    int32_t m_turns = 0;
    iPoint m_target;
    bool m_secondTap = false;
    bool m_over = false;
    bool m_humanWon = false;
};

TEST(GamePlaythrough, ANewGameIsPlayedFromTheMainMenuToVictoryAndTheHallOfFame)
{
    gSettings.Set(iSettings::ShowHeroReminder, 0);
    RemoveFile(iGame::ResumeFilePath());
    const iString slot = iSaveSlotDlg::SlotFileName(GetFolder(iFolder::Save), 1);
    RemoveFile(slot);
    Session s;
    // The map leaves its generator's seed to the clock: a fixed one gives the same game on every run.
    s.game.World().SetClock({[] { return 7u; }, [] { return 220'000'000u; }});
    Playthrough play(s);
    s.StartFordOfTarn();

    // The castle: a building and a dwelling's creatures.
    int32_t builtBefore = 0;
    int32_t gold = 0;
    s.Then([&] {
        ASSERT_EQ(s.game.GetCurrentView(), GV_ADVENTURE);
        builtBefore = BuiltCount(*play.Human().GetCurCastle());
        play.TapBar(s.game.GetMapScreen()->BottomBar().CastlePart(), CMD_BAR_SCREEN);
    });
    s.Wait(200);
    s.Then([&] {
        auto* castle = dynamic_cast<iCastleView*>(s.game.GetView(GV_CASTLE));
        ASSERT_NE(castle, nullptr);
        ASSERT_EQ(s.game.GetCurrentView(), GV_CASTLE);
        play.TapPage(*castle, iCastleView::PAGE_CONSTRUCT);
        ASSERT_EQ(castle->GetCurrentPage(), iCastleView::PAGE_CONSTRUCT);
        gold = play.Human().Resources()[RES_GOLD];
        // The first building that can be built, scrolled to the top of the list, then tapped.
        auto& page = static_cast<iConstructPage&>(castle->GetPage(iCastleView::PAGE_CONSTRUCT));
        const iBuildingList& buildings = castle->GetCastle()->Buildings();
        int32_t row = 0;
        while (row < int32_t(buildings.GetCount()) && buildings.At(uint32_t(row))->GetState() != BS_AVAILABLE) {
            ++row;
        }
        ASSERT_LT(row, int32_t(buildings.GetCount()));
        page.List().SetTop(row);
        const iRect list = page.List().GetScreenRect();
        s.Tap({list.x + 20, list.y + iBuildingListBox::cRowHeight / 2});
    });
    s.Wait(200);
    s.Then([&] {
        auto* castle = dynamic_cast<iCastleView*>(s.game.GetView(GV_CASTLE));
        auto& page = static_cast<iConstructPage&>(castle->GetPage(iCastleView::PAGE_CONSTRUCT));
        ASSERT_TRUE(page.Panel().BuildButton().IsEnabled());
        s.TapRect(page.Panel().BuildButton().GetScreenRect());
    });
    s.Wait(200);
    s.Then([&] {
        auto* castle = dynamic_cast<iCastleView*>(s.game.GetView(GV_CASTLE));
        EXPECT_EQ(BuiltCount(*castle->GetCastle()), builtBefore + 1);
        EXPECT_LT(play.Human().Resources()[RES_GOLD], gold);
        play.TapPage(*castle, iCastleView::PAGE_RECRUIT);
        ASSERT_EQ(castle->GetCurrentPage(), iCastleView::PAGE_RECRUIT);
        auto& page = static_cast<iRecruitPage&>(castle->GetPage(iCastleView::PAGE_RECRUIT));
        s.TapRect(page.Dwellings().Button(0).GetScreenRect());
    });
    s.Wait(200);
    s.Then([&] {
        ASSERT_NE(dynamic_cast<iRecruitDlg*>(s.viewMgr->TopModal()), nullptr);
        s.TapRect(s.viewMgr->TopModal()->GetChildById(iRecruitDlg::cMaximum)->GetScreenRect());
    });
    s.Wait(200);
    s.Then([&] { s.TapButton(DRC_OK); });
    s.Wait(200);
    s.Then([&] {
        auto* castle = dynamic_cast<iCastleView*>(s.game.GetView(GV_CASTLE));
        EXPECT_FALSE(castle->GetCastle()->Garrison().IsEmpty());
        play.TapBar(castle->BottomBar(), iCastleBottomBar::cBack);
    });
    s.Wait(300);

    // A mine's guards fought, the mine taken.
    play.WalkTo(cOreMine);
    s.Then([&] {
        EXPECT_TRUE(play.Saw("guards"));
        EXPECT_TRUE(play.Saw("combat screen"));
        EXPECT_TRUE(play.Saw("battle result"));
        EXPECT_EQ(play.Hero().GetPos(), cOreMine);
        const iOwnable* mine = OwnableAt(s.game.World(), cOreMine);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->GetOwner(), play.Human().GetId());
        play.TapBar(s.game.GetMapScreen()->BottomBar(), CMD_END_TURN);
    });
    play.Settle(20);

    // The next days: a fountain's luck, a chest's experience, and the level it brings.
    s.Then([&] {
        EXPECT_EQ(s.game.World().GetDay(), 2);
        play.seen.clear();
    });
    play.WalkTo(cFountain);
    s.Then([&] { EXPECT_TRUE(play.Saw("rewards")); });
    s.Then([&] { play.TapBar(s.game.GetMapScreen()->BottomBar(), CMD_END_TURN); });
    play.Settle(20);
    play.WalkTo(cChest);
    s.Then([&] {
        EXPECT_TRUE(play.Saw("chest"));
        EXPECT_TRUE(play.Saw("level up"));
        EXPECT_GE(play.Hero().GetLevel(), 2);
    });

    // Saved to the first slot through the system menu; a day later the slot is loaded, and the game is back as
    // it was saved.
    std::string saved;
    play.SystemMenu(iSystemMenuDlg::CMD_SAVE);
    s.Then([&] { play.TapSlot(1); });
    s.Wait(200);
    s.Then([&] {
        saved = play.SavedBytes();
        s.TapButton(iSaveSlotDlg::CMD_PICK);
    });
    s.Wait(200);
    s.Then([&] {
        EXPECT_TRUE(FileExists(slot));
        play.TapBar(s.game.GetMapScreen()->BottomBar(), CMD_END_TURN);
    });
    play.Settle(20);
    s.Then([&] { EXPECT_EQ(s.game.World().GetDay(), 4); });
    play.SystemMenu(iSystemMenuDlg::CMD_LOAD);
    s.Then([&] {
        ASSERT_NE(dynamic_cast<iQuestionDlg*>(s.viewMgr->TopModal()), nullptr);
        s.TapButton(DRC_YES);
    });
    s.Wait(200);
    s.Then([&] { play.TapSlot(1); });
    s.Wait(200);
    s.Then([&] { s.TapButton(iSaveSlotDlg::CMD_PICK); });
    s.Wait(200);
    s.Then([&] {
        ASSERT_NE(dynamic_cast<iNewGameDlg*>(s.viewMgr->TopModal()), nullptr);
        s.TapButton(DRC_OK);
    });
    s.Wait(300);
    s.Then([&] {
        ASSERT_EQ(s.game.GetCurrentView(), GV_ADVENTURE);
        EXPECT_EQ(s.game.World().GetDay(), 3);
        EXPECT_EQ(play.SavedBytes(), saved);
    });

    // From here the computer player's rules decide the human's turns, played through the screens, to the end.
    // As a player in a hurry has it set: the fastest walks, and battles fought at once with only their result.
    s.Then([&] {
        play.seen.clear();
        RemoveFile(iHallOfFame::DefaultPath());
        gSettings.Set(iSettings::HeroSpeed, 4);
        gSettings.Set(iSettings::QuickCombat, 1);
    });
    const int32_t heroSpeed = gSettings.Get(iSettings::HeroSpeed);
    play.PlayOn(60000);
    EXPECT_EQ(s.Run(), 0);
    RemoveFile(slot);
    gSettings.Set(iSettings::HeroSpeed, heroSpeed);
    gSettings.Set(iSettings::QuickCombat, 0);

    // The enemy is vanquished, and the hall of fame holds the victory.
    ASSERT_TRUE(play.IsOver()) << "no end after " << play.Turns() << " turns";
    EXPECT_TRUE(play.Saw("hall of fame"));
    EXPECT_TRUE(play.HumanWon());
    iHallOfFame fame;
    fame.Load(iHallOfFame::DefaultPath());
    ASSERT_EQ(fame.Entries().GetSize(), 1u);
    EXPECT_EQ(fame.Entries()[0].name.ToUtf8(), "The Ford of Tarn");
    EXPECT_GT(fame.Entries()[0].days, 3u);
    EXPECT_GT(fame.Entries()[0].score, 0u);
}

} // namespace
