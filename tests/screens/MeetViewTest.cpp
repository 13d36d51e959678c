// SPDX-License-Identifier: GPL-3.0-or-later
// The meeting screen: its panels, the split toggles that agree, the portrait that opens a hero's screen, the
// exchanges of stacks and artifacts; and random exchanges between two heroes and a garrison that never lose
// or make a creature or an artifact and never leave a hero without an army.
#include "HeroScreenFixture.h"

#include "dialogs/iArmySlotBar.h"
#include "dialogs/iArtListCtrl.h"
#include "dialogs/iLeaveGuardsDlg.h"
#include "dialogs/iSplitArmyDlg.h"
#include "dialogs/iToggleButton.h"
#include "kdmlib/iScrollBar.h"
#include "screens/iMeetHeroPanel.h"
#include "screens/iMeetView.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace herotest {
namespace {

// Puts two heroes of one player on neighbouring cells and shows them in a meeting view, the first
// in the upper panel and the second in the lower. Tests change the heroes directly or drag on the
// screen, and read the results from the heroes themselves.
class MeetView : public HeroScreenTest
{
protected:
    void SetUp() override
    {
        HeroScreenTest::SetUp();
        first = &AddHero(red, 12, {5, 5});
        second = &AddHero(red, 2, {6, 5});
        Start();
        view = std::make_unique<iMeetView>(&mgr);
        view->SetHeroes(first, second);
        mgr.SetMainView(view.get());
    }
    void TearDown() override
    {
        // The manager was handed a plain pointer to the view, so it has to let go before the view
        // is destroyed. The base class comes last because the view was built on its manager.
        mgr.SetMainView(nullptr);
        view.reset();
        HeroScreenTest::TearDown();
    }
    iMeetHeroPanel& Upper() { return view->Panel(0); }
    iMeetHeroPanel& Lower() { return view->Panel(1); }
    using HeroScreenTest::CellCentre;
    // An overload declared here hides the base class's CellCentre for army bars, which is why the
    // using declaration above is needed. The cell's rectangle is asked for at the list's screen
    // position, so the result can go straight to Drag.
    static iPoint CellCentre(const iArtListCtrl& list, int32_t cell)
    {
        const iRect r = list.Pager().CellRect(list.GetScreenPos(), cell);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    iHero* first = nullptr;
    iHero* second = nullptr;
    std::unique_ptr<iMeetView> view;
};

TEST_F(MeetView, EachPanelShowsItsHero)
{
    const iMeetHeroPanel* panels[] = {&Upper(), &Lower()};
    const iHero* heroes[] = {first, second};
    for (int32_t i = 0; i < 2; ++i) {
        const iMeetHeroPanel& panel = *panels[i];
        // Each panel is 109 rows high and the second starts at 110, which leaves one row free
        // between them.
        EXPECT_EQ(panel.GetRect(), iRect(0, 110 * i, 320, 109));
        EXPECT_EQ(panel.GetHero(), heroes[i]);
        // The children have the same coordinates in both panels, so these are relative to the
        // panel and not to the screen.
        EXPECT_EQ(panel.Portrait().GetRect(), iRect(3, 20, 48, 48));
        EXPECT_TRUE(panel.Portrait().IsEnabled());
        EXPECT_EQ(panel.Backpack().GetPos(), iPoint(55, 38));
        EXPECT_EQ(panel.Backpack().Pager().CellRect(iPoint(0, 0), 0).Size(), iSize(32, 30));
        EXPECT_EQ(panel.SplitToggle().GetRect(), iRect(297, 71, 20, 36));
        EXPECT_EQ(panel.Army().GetPos(), iPoint(3, 71));
        EXPECT_EQ(panel.Army().CellRect(0).Size(), iSize(41, 36));
        // Comparing addresses shows that the bar works on the hero's own army and not on a copy,
        // so a drop changes the hero at once.
        EXPECT_EQ(panel.Army().GetArmy(), &heroes[i]->Army());
    }
    Compose();
}

TEST_F(MeetView, TheSplitTogglesAgree)
{
    TapWidget(Upper().SplitToggle());
    EXPECT_TRUE(Upper().SplitToggle().IsOn());
    EXPECT_TRUE(Lower().SplitToggle().IsOn());
    platform.Time().Advance(1000);
    TapWidget(Lower().SplitToggle());
    EXPECT_FALSE(Upper().SplitToggle().IsOn());
    EXPECT_FALSE(Lower().SplitToggle().IsOn());
    platform.Time().Advance(1000);
    TapWidget(Lower().SplitToggle());
    EXPECT_TRUE(Upper().SplitToggle().IsOn());

    // A drop ends split mode on both.
    Script({TapOn(DRC_CANCEL)});
    // Split mode is on, so this drop opens the split dialog. Its Cancel is scripted beforehand
    // because the dialog has to be answered while the drag is still being handled. Even a
    // cancelled split ends the mode.
    Drag(CellCentre(Upper().Army(), 0), CellCentre(Lower().Army(), 6));
    EXPECT_FALSE(Upper().SplitToggle().IsOn());
    EXPECT_FALSE(Lower().SplitToggle().IsOn());
}

TEST_F(MeetView, APortraitMakesItsHeroCurrentAndOpensItsScreen)
{
    ASSERT_EQ(red->GetCurHero(), first);
    TapWidget(Lower().Portrait());
    EXPECT_EQ(red->GetCurHero(), second);
    EXPECT_EQ(host.switches, (std::vector<int32_t>{GV_HERO}));
    platform.Time().Advance(1000);
    TapWidget(Lower().Portrait());
    EXPECT_EQ(red->GetCurHero(), second);
    // The second hero is already current, yet the tap asks for the hero screen again, so the list
    // of switches grows to two.
    EXPECT_EQ(host.switches, (std::vector<int32_t>{GV_HERO, GV_HERO}));
    EXPECT_EQ(Upper().GetHero(), first) << "the panels stay as they were";
    EXPECT_EQ(Lower().GetHero(), second);

    const iRect close(290, 220, 30, 20);
    Tap(close.x + 15, close.y + 10);
    EXPECT_EQ(host.returns, (std::vector<int32_t>{GV_MEETING}));
}

TEST_F(MeetView, StacksAndArtifactsChangeHandsButNoHeroIsLeftWithoutAnArmy)
{
    first->Army().Clear();
    first->Army().SetStack(0, 13, 5);
    second->Army().Clear();
    second->Army().SetStack(0, 1, 20);
    second->Army().SetStack(1, 4, 6);
    // The target slot is empty, so the whole stack would leave and the first hero would have none.
    // The drop is refused and both armies stay as they were.
    Drag(CellCentre(Upper().Army(), 0), CellCentre(Lower().Army(), 4));
    EXPECT_EQ(first->Army()[0], (iArmyStack{13, 5})) << "the last stack stays";
    EXPECT_TRUE(second->Army()[4].IsEmpty());
    // Slot 1 holds another creature, so the stacks trade places and each army still has one
    // afterwards.
    Drag(CellCentre(Upper().Army(), 0), CellCentre(Lower().Army(), 1));
    EXPECT_EQ(first->Army()[0], (iArmyStack{4, 6})) << "but it may swap with another creature";
    EXPECT_EQ(second->Army()[1], (iArmyStack{13, 5}));
    // The second hero can give this stack away, since the five creatures received in slot 1
    // remain.
    Drag(CellCentre(Lower().Army(), 0), CellCentre(Upper().Army(), 6));
    EXPECT_EQ(first->Army()[6], (iArmyStack{1, 20}));

    first->Artifacts().AddToBackpack(30);
    first->Artifacts().AddToBackpack(12);
    // The backpack was filled behind the panel's back, so the hero is set again before the drag
    // relies on what the cells show.
    Upper().SetHero(first);
    // Cell 1 holds artifact 12, the second one added; the check below finds the same id in the
    // other backpack.
    Drag(CellCentre(Upper().Backpack(), 1), CellCentre(Lower().Backpack(), 0));
    EXPECT_EQ(first->Artifacts().Backpack().GetSize(), 1u);
    ASSERT_EQ(second->Artifacts().Backpack().GetSize(), 1u);
    EXPECT_EQ(second->Artifacts().Backpack()[0], 12);
}

// Random exchanges: drags of stacks and artifacts between the two heroes on the meeting screen, some in split
// mode with the slider anywhere and Ok or Cancel, then drags between the first hero and a garrison in the
// leave-guards dialog. Nothing is lost or made, and no hero is ever left without an army.
TEST_F(MeetView, RandomExchangesKeepEveryCreatureAndArtifact)
{
    // A fixed seed makes a failure come back at the same round and step when the same build is run
    // again.
    std::mt19937 random(20240611);
    std::unique_ptr<iOwnable> mine = data.GetOwnTemplate(0)->CreateInstance(iPoint(12, 12));
    iArmy& garrison = mine->Guards();
    // Sums the creatures by type over all three armies. Moving, merging, swapping or splitting
    // stacks leaves the sums alone, so one difference means that something was lost or made. Empty
    // slots are skipped, so they add no types to the map.
    auto creatures = [&] {
        std::map<int32_t, int64_t> total;
        for (const iArmy* army : {&first->Army(), &second->Army(), &garrison}) {
            for (const iArmyStack& s : *army) {
                if (!s.IsEmpty()) {
                    total[s.type] += s.count;
                }
            }
        }
        return total;
    };
    // Sorting makes the list independent of which hero holds an artifact and in which cell, while
    // duplicates still count separately.
    auto artifacts = [&] {
        std::vector<uint16_t> all;
        for (const iHero* hero : {first, second}) {
            for (uint16_t id : hero->Artifacts().Backpack()) {
                all.push_back(id);
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    // Every split dialog that opens is answered at once: the slider anywhere it goes, then Ok or Cancel.
    int splits = 0;
    // Returns whether a split dialog was on top, so that a caller can tell whether its turn was
    // used up.
    auto answerSplit = [&] {
        auto* split = dynamic_cast<iSplitArmyDlg*>(mgr.TopModal());
        if (!split) {
            return false;
        }
        auto* slider = static_cast<iScrollBar*>(split->GetChildById(iSplitArmyDlg::cSlider));
        slider->SetPos(int32_t(random() % uint32_t(slider->GetRange() + 1)));
        // The position is read back from the slider, so the dialog hears what the slider really
        // holds and not the number drawn. Ok then follows two times out of three.
        split->OnCommand(slider, CMD_THUMB_DRAGGED, slider->GetPos());
        split->OnCommand(split->GetChildById(random() % 3 ? DRC_OK : DRC_CANCEL), CMD_TAP, 0);
        ++splits;
        return true;
    };
    // Each slot is filled one time in three. With only five creature types, equal stacks often
    // meet, so drags merge as well as swap.
    auto randomArmy = [&](iArmy& army, bool atLeastOne) {
        army.Clear();
        for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
            if (random() % 3 == 0) {
                army.SetStack(slot, int32_t(random() % 5), 1 + int32_t(random() % 40));
            }
        }
        // All seven slots stay empty in about 6 of 100 draws, (2/3)^7. A hero then gets one small
        // stack, since the checks demand an army; the garrison may stay empty.
        if (atLeastOne && army.IsEmpty()) {
            army.SetStack(int32_t(random() % 7), int32_t(random() % 5), 1 + int32_t(random() % 5));
        }
    };
    // A failed ASSERT leaves only this lambda, not the test, so later steps still run and report
    // too. The round and step in the message tell where it first went wrong.
    auto check = [&](const std::map<int32_t, int64_t>& before, const std::vector<uint16_t>& stuff, int round,
                     int step) {
        ASSERT_EQ(creatures(), before) << "round " << round << " step " << step;
        ASSERT_EQ(artifacts(), stuff) << "round " << round << " step " << step;
        ASSERT_FALSE(first->Army().IsEmpty()) << "round " << round << " step " << step;
        ASSERT_FALSE(second->Army().IsEmpty()) << "round " << round << " step " << step;
        ASSERT_EQ(mgr.GetComposeHook(), nullptr);
    };
    int changes = 0;
    for (int round = 0; round < 20; ++round) {
        randomArmy(first->Army(), true);
        randomArmy(second->Army(), true);
        randomArmy(garrison, false);
        first->Artifacts().Backpack().Clear();
        second->Artifacts().Backpack().Clear();
        for (int i = int(random() % 10); i > 0; --i) {
            (random() % 2 ? first : second)->Artifacts().AddToBackpack(uint16_t(random() % 70));
        }
        // Armies and backpacks were just replaced directly, so the view is given its heroes again
        // before any drag.
        view->SetHeroes(first, second);
        // A drop in split mode opens a modal dialog inside Drag, so the answer has to come from
        // this hook while events are being processed.
        sink.onProcess = [&] { answerSplit(); };
        // Both totals are taken once a round, after the random filling, and every later check in
        // the round compares with them.
        const auto before = creatures();
        const auto stuff = artifacts();

        for (int step = 0; step < 30; ++step) {
            const iArmy armiesBefore[] = {first->Army(), second->Army()};
            const std::vector<uint16_t> packsBefore[] = {
                {first->Artifacts().Backpack().begin(), first->Artifacts().Backpack().end()},
                {second->Artifacts().Backpack().begin(), second->Artifacts().Backpack().end()}};
            iMeetHeroPanel& from = random() % 2 ? Upper() : Lower();
            if (random() % 4 == 0) {
                // An artifact from a backpack cell to anywhere on the screen.
                Drag(CellCentre(from.Backpack(), int32_t(random() % 7)),
                     iPoint(int32_t(random() % 320), int32_t(random() % 220)));
            } else {
                if (random() % 3 == 0) {
                    // Both toggles are set, because setting the state directly replaces the tap
                    // that would otherwise make them agree.
                    from.SplitToggle().SetState(true, false);
                    (&from == &Upper() ? Lower() : Upper()).SplitToggle().SetState(true, false);
                }
                // This may be the same panel as the source, so stacks are also moved within one
                // army or dropped back on their own cell.
                const iMeetHeroPanel& to = random() % 2 ? Upper() : Lower();
                const bool exact = random() % 3 != 0;
                // Two drags in three aim at an army cell; the rest end anywhere, including places
                // that take no stack.
                Drag(CellCentre(from.Army(), int32_t(random() % 7)),
                     exact ? CellCentre(to.Army(), int32_t(random() % 7))
                           : iPoint(int32_t(random() % 320), int32_t(random() % 240)));
            }
            // Adds at most one a step. The first backpack's size is enough to notice an artifact
            // changing hands, since what leaves one hero arrives at the other.
            changes += first->Army() != armiesBefore[0] || second->Army() != armiesBefore[1] ||
                       first->Artifacts().Backpack().GetSize() != packsBefore[0].size();
            check(before, stuff, round, step);
        }

        // The first hero leaves guards at its construction and takes some.
        int left = 20;
        sink.onProcess = [&] {
            // A drag between the two bars may have opened a split dialog on top of this one, and
            // that has to be answered before anything else here can go on.
            if (answerSplit()) {
                return;
            }
            auto* dialog = dynamic_cast<iLeaveGuardsDlg*>(mgr.TopModal());
            if (!dialog) {
                return;
            }
            // Twenty turns are spent on drags, and the turn that finds the counter at 0 presses
            // Ok, which lets DoModal return.
            if (left-- == 0) {
                dialog->OnCommand(dialog->GetChildById(DRC_OK), CMD_TAP, 0);
                return;
            }
            iArmySlotBar& upper = ModalBar(iLeaveGuardsDlg::cUpperBar);
            iArmySlotBar& lower = ModalBar(iLeaveGuardsDlg::cLowerBar);
            if (random() % 3 == 0) {
                static_cast<iToggleButton*>(dialog->GetChildById(iLeaveGuardsDlg::cSplit))->SetState(true, false);
            }
            // Both ends are drawn separately, so drags go either way between hero and garrison, or
            // stay within one bar.
            const iArmySlotBar& a = random() % 2 ? upper : lower;
            const iArmySlotBar& b = random() % 2 ? upper : lower;
            Drag(CellCentre(a, int32_t(random() % 7)), CellCentre(b, int32_t(random() % 7)));
            // The offset keeps these steps apart from 0 to 29 on the meeting screen; 200 stands
            // for the state after the dialog has closed.
            check(before, stuff, round, 100 + left);
        };
        // The hook must be in place before this call, which does not return until the dialog is
        // closed from within it.
        iLeaveGuardsDlg(&mgr, *first, *mine).DoModal();
        check(before, stuff, round, 200);
    }
    // Without these two limits the test would also pass if every drag were refused. Out of 600
    // drags on the meeting screen more than 80 must change something; the second number counts
    // answered split dialogs, cancelled ones included.
    EXPECT_GT(changes, 80) << "the drags moved creatures and artifacts";
    EXPECT_GT(splits, 20) << "splits were made";
}

} // namespace
} // namespace herotest
