// SPDX-License-Identifier: GPL-3.0-or-later
// The army slot bar with scripted pen events: taps and double taps, moves, swaps and merges within a bar and
// between linked bars, the protected last stack, split mode, and random drags that never lose a creature.
#include "DialogFixture.h"

#include "dialogs/iArmySlotBar.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iSplitArmyDlg.h"
#include "dialogs/iToggleButton.h"
#include "kdmlib/iScrollBar.h"

#include <map>
#include <random>

namespace {

class ArmyBars : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        mgr.SetMainView(&view);
        view.AddChild(toggle);
        view.AddChild(garrisonBar);
        view.AddChild(heroBar);
        garrisonBar->Link(heroBar);
        heroBar->Link(garrisonBar);
        heroArmy.SetStack(0, 1, 10);
        garrison.SetStack(0, 2, 5);
        heroBar->SetArmy(&heroArmy, nullptr, false);
        garrisonBar->SetArmy(&garrison, nullptr, true);
    }

    static iPoint Centre(const iArmySlotBar* bar, int32_t cell)
    {
        const iRect r = bar->CellRect(cell);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Presses, moves past the threshold, goes to the point and releases there.
    void DragTo(iPoint from, iPoint to)
    {
        Down(from.x, from.y);
        Move(from.x + 8, from.y);
        Move(to.x, to.y);
        Up(to.x, to.y);
    }
    void Drag(const iArmySlotBar* from, int32_t fromCell, const iArmySlotBar* to, int32_t toCell)
    {
        DragTo(Centre(from, fromCell), Centre(to, toCell));
    }
    // Where the drag item stands just before the pen would be released over a cell.
    int32_t TargetCellWhileOver(const iArmySlotBar* from, int32_t fromCell, const iArmySlotBar* to, int32_t toCell)
    {
        const iPoint a = Centre(from, fromCell), b = Centre(to, toCell);
        Down(a.x, a.y);
        Move(a.x + 8, a.y);
        Move(b.x, b.y);
        const iArmyDragItem* item = from->GetDragItem();
        const int32_t cell = item && item->target == to ? item->targetCell : -2;
        Move(300, 230); // away from every bar, where a release moves nothing
        Up(300, 230);
        return cell;
    }

    // A tap on the right arrow of the open split dialog's slider, which moves one creature to the target.
    Step TapOnSliderRight()
    {
        return [this] {
            auto* slider = dynamic_cast<iScrollBar*>(mgr.TopModal()->GetChildById(iSplitArmyDlg::cSlider));
            ASSERT_NE(slider, nullptr);
            const iRect r = slider->SecondArrow()->GetScreenRect();
            PostTap(r.x + r.w / 2, r.y + r.h / 2);
        };
    }

    View view{log, &mgr};
    Listener listener;
    Listener toggleListener;
    iToggleButton* toggle =
        new iToggleButton(&mgr, &toggleListener, iRect(280, 20, 20, 71), 66, 100, WIDF_DEFAULT, false);
    iArmySlotBar* garrisonBar = new iArmySlotBar(&mgr, &listener, iPoint(10, 20), toggle, iSize(35, 35), 101);
    iArmySlotBar* heroBar = new iArmySlotBar(&mgr, &listener, iPoint(10, 60), toggle, iSize(35, 35), 102);
    iArmy garrison;
    iArmy heroArmy;
};

TEST_F(ArmyBars, CellsAreOnePixelApartAndTheGapBelongsToTheLeftCell)
{
    EXPECT_EQ(heroBar->GetSize(), iSize(7 * 35 + 6, 35));
    EXPECT_EQ(heroBar->CellAt(iPoint(10, 70)), 0);
    EXPECT_EQ(heroBar->CellAt(iPoint(10 + 35, 70)), 0); // the gap
    EXPECT_EQ(heroBar->CellAt(iPoint(10 + 36, 70)), 1);
    EXPECT_EQ(heroBar->CellAt(iPoint(10 + 6 * 36 + 34, 70)), 6);
}

TEST_F(ArmyBars, AHerosLastStackStaysWithTheHero)
{
    // Onto an empty garrison cell: refused (red), nothing moves.
    EXPECT_EQ(TargetCellWhileOver(heroBar, 0, garrisonBar, 3), -1);
    Drag(heroBar, 0, garrisonBar, 3);
    EXPECT_EQ(heroArmy[0], (iArmyStack{1, 10}));
    EXPECT_TRUE(garrison[3].IsEmpty());
    // Onto a garrison stack of another creature: the two swap.
    EXPECT_EQ(TargetCellWhileOver(heroBar, 0, garrisonBar, 0), 0);
    Drag(heroBar, 0, garrisonBar, 0);
    EXPECT_EQ(heroArmy[0], (iArmyStack{2, 5}));
    EXPECT_EQ(garrison[0], (iArmyStack{1, 10}));
    // Within its own bar it moves freely.
    Drag(heroBar, 0, heroBar, 4);
    EXPECT_TRUE(heroArmy[0].IsEmpty());
    EXPECT_EQ(heroArmy[4], (iArmyStack{2, 5}));
}

TEST_F(ArmyBars, AGarrisonMayLoseItsLastStack)
{
    Drag(garrisonBar, 0, heroBar, 2);
    EXPECT_TRUE(garrison.IsEmpty());
    EXPECT_EQ(heroArmy[2], (iArmyStack{2, 5}));
    // Merging into the hero's stack of the same creature.
    garrison.SetStack(6, 1, 7);
    Drag(garrisonBar, 6, heroBar, 0);
    EXPECT_EQ(heroArmy[0], (iArmyStack{1, 17}));
    EXPECT_TRUE(garrison[6].IsEmpty());
}

TEST_F(ArmyBars, StacksOfOneCreatureMergeInOneBar)
{
    garrison.SetStack(3, 2, 11);
    Drag(garrisonBar, 3, garrisonBar, 0);
    EXPECT_EQ(garrison[0], (iArmyStack{2, 16}));
    EXPECT_TRUE(garrison[3].IsEmpty());
    // Stacks that together would pass the limit stay apart.
    garrison.SetStack(0, 2, cMaxStackCount - 3);
    garrison.SetStack(1, 2, 4);
    EXPECT_EQ(TargetCellWhileOver(garrisonBar, 1, garrisonBar, 0), -1);
    Drag(garrisonBar, 1, garrisonBar, 0);
    EXPECT_EQ(garrison[0].count, cMaxStackCount - 3);
    EXPECT_EQ(garrison[1].count, 4);
}

TEST_F(ArmyBars, ADragEndingOutsideEveryBarChangesNothing)
{
    const iArmy heroBefore = heroArmy, garrisonBefore = garrison;
    DragTo(Centre(garrisonBar, 0), iPoint(160, 200));
    DragTo(Centre(heroBar, 0), iPoint(5, 5));
    EXPECT_EQ(heroArmy, heroBefore);
    EXPECT_EQ(garrison, garrisonBefore);
    EXPECT_EQ(mgr.GetComposeHook(), nullptr);
    EXPECT_EQ(heroBar->GetDragItem(), nullptr);
}

TEST_F(ArmyBars, FivePixelsAreATapAndSixADrag)
{
    const iPoint p = Centre(heroBar, 0);
    platform.Time().Set(5000);
    Down(p.x, p.y);
    Move(p.x + 5, p.y - 5);
    EXPECT_EQ(heroBar->GetDragItem(), nullptr);
    Up(p.x + 5, p.y - 5);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"102 0 0"}));

    platform.Time().Advance(1000);
    Down(p.x, p.y);
    Move(p.x, p.y + 6);
    EXPECT_NE(heroBar->GetDragItem(), nullptr);
    EXPECT_EQ(mgr.GetComposeHook(), heroBar->GetDragItem());
    Up(p.x, p.y + 6);
    EXPECT_EQ(listener.commands.size(), 1u) << "a drag is no tap";
    EXPECT_EQ(mgr.GetComposeHook(), nullptr);
}

TEST_F(ArmyBars, TapsCloserThanHalfASecondAreADoubleTapThatShowsTheCreature)
{
    heroArmy.SetStack(3, 4, 2);
    const iPoint a = Centre(heroBar, 0), b = Centre(heroBar, 3);
    platform.Time().Set(10000);
    Tap(a.x, a.y);
    platform.Time().Advance(500);
    Tap(b.x, b.y); // 500 ms later: a tap of its own
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"102 0 0", "102 0 3"}));

    // 499 ms later, on another cell: a double tap, and the creature information opens on that cell.
    bool shown = false;
    Script({Check([&] {
                shown = dynamic_cast<iCreatureInfoDlg*>(mgr.TopModal()) != nullptr;
                EXPECT_EQ(mgr.TopModal()->GetChildById(iCreatureInfoDlg::cDismiss), mgr.TopModal()->GetChildById(100));
            }),
            TapOn(DRC_OK)});
    platform.Time().Advance(499);
    Tap(a.x, a.y);
    EXPECT_TRUE(shown);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"102 0 0", "102 0 3", "102 1 0"}));

    // A tap on an empty cell reports nothing.
    platform.Time().Advance(1000);
    const iPoint empty = Centre(heroBar, 6);
    Tap(empty.x, empty.y);
    EXPECT_EQ(listener.commands.size(), 3u);
}

TEST_F(ArmyBars, DismissFromTheCreatureInformationEmptiesTheCell)
{
    heroArmy.SetStack(3, 4, 2); // two stacks: the hero may dismiss one
    const iPoint p = Centre(heroBar, 3);
    Script({TapOn(iCreatureInfoDlg::cDismiss), Wait(600), TapOn(DRC_YES)});
    platform.Time().Set(10000);
    Tap(p.x, p.y);
    platform.Time().Advance(100);
    Tap(p.x, p.y);
    EXPECT_TRUE(heroArmy[3].IsEmpty());
    EXPECT_EQ(heroArmy[0], (iArmyStack{1, 10}));
}

TEST_F(ArmyBars, SplitModeOpensTheSplitDialogAndSwitchesItselfOff)
{
    toggle->SetState(true, false);
    // Another creature: refused.
    EXPECT_EQ(TargetCellWhileOver(garrisonBar, 0, heroBar, 0), -1);
    EXPECT_FALSE(toggle->IsOn()) << "every drop ends split mode";
    EXPECT_EQ(toggleListener.commands, (std::vector<std::string>{"100 3 0"}));

    // An empty cell of the hero's bar: the split dialog divides the garrison's 5; the hero keeps its own.
    toggle->SetState(true, false);
    int32_t total = 0;
    Script({Check([&] {
                auto* split = dynamic_cast<iSplitArmyDlg*>(mgr.TopModal());
                ASSERT_NE(split, nullptr);
                total = split->GetTotal();
            }),
            TapOnSliderRight(), Wait(600), TapOnSliderRight(), Wait(600), TapOn(DRC_OK)});
    Drag(garrisonBar, 0, heroBar, 5);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(garrison[0], (iArmyStack{2, 3}));
    EXPECT_EQ(heroArmy[5], (iArmyStack{2, 2}));
    EXPECT_FALSE(toggle->IsOn());

    // The same creature: cancelled, nothing changes.
    toggle->SetState(true, false);
    Script({TapOn(DRC_CANCEL)});
    Drag(heroBar, 5, garrisonBar, 0);
    EXPECT_EQ(garrison[0], (iArmyStack{2, 3}));
    EXPECT_EQ(heroArmy[5], (iArmyStack{2, 2}));
}

TEST_F(ArmyBars, SplitDialogKeepsOneCreatureWhereItMust)
{
    // The hero's last stack split onto an empty garrison cell: the hero keeps at least one.
    toggle->SetState(true, false);
    int32_t positions = 0, leftAtStart = 0;
    Script({Check([&] {
                auto* split = dynamic_cast<iSplitArmyDlg*>(mgr.TopModal());
                ASSERT_NE(split, nullptr);
                auto* slider = dynamic_cast<iScrollBar*>(split->GetChildById(iSplitArmyDlg::cSlider));
                positions = slider->GetRange();
                leftAtStart = split->GetLeft();
                slider->SetPos(positions); // as far right as it goes
                split->OnCommand(slider, CMD_THUMB_DRAGGED, slider->GetPos());
            }),
            TapOn(DRC_OK)});
    Drag(heroBar, 0, garrisonBar, 4);
    EXPECT_EQ(positions, 10); // 10 creatures, one of which must stay
    EXPECT_EQ(leftAtStart, 10);
    EXPECT_EQ(heroArmy[0], (iArmyStack{1, 1}));
    EXPECT_EQ(garrison[4], (iArmyStack{1, 9}));
}

TEST_F(ArmyBars, ABarWithoutAnArmyShowsEmptyCellsAndTakesNothing)
{
    garrisonBar->SetArmy(nullptr, nullptr, true);
    const iPoint p = Centre(garrisonBar, 0);
    Tap(p.x, p.y);
    EXPECT_TRUE(listener.commands.empty());
    EXPECT_EQ(TargetCellWhileOver(heroBar, 0, garrisonBar, 0), -2) << "no target at all";
    iRect repainted;
    mgr.Compose(repainted);
    EXPECT_EQ(heroArmy[0], (iArmyStack{1, 10}));
}

// Random drags between the two bars, released over cells, gaps and nowhere, never lose or make a creature and
// never empty the hero's army.
TEST_F(ArmyBars, RandomDragsKeepEveryCreature)
{
    std::mt19937 random(20240611);
    auto counts = [&] {
        std::map<int32_t, int64_t> total;
        for (const iArmy* army : {&garrison, &heroArmy}) {
            for (const iArmyStack& s : *army) {
                if (!s.IsEmpty()) {
                    total[s.type] += s.count;
                }
            }
        }
        return total;
    };
    int moves = 0;
    for (int round = 0; round < 40; ++round) {
        garrison.Clear();
        heroArmy.Clear();
        for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
            if (random() % 2) {
                const int32_t count =
                    random() % 8 == 0 ? cMaxStackCount - int32_t(random() % 5) : 1 + int32_t(random() % 50);
                garrison.SetStack(slot, int32_t(random() % 4), count);
            }
        }
        heroArmy.SetStack(int32_t(random() % 7), int32_t(random() % 4), 1 + int32_t(random() % 30));
        const auto before = counts();
        for (int step = 0; step < 30; ++step) {
            const iArmySlotBar* from = random() % 2 ? heroBar : garrisonBar;
            const iPoint start = Centre(from, int32_t(random() % 7));
            const iPoint end(int32_t(random() % 280), 15 + int32_t(random() % 85));
            const iArmy heroBefore = heroArmy, garrisonBefore = garrison;
            DragTo(start, end);
            moves += heroArmy != heroBefore || garrison != garrisonBefore;
            ASSERT_EQ(counts(), before) << "round " << round << " step " << step;
            ASSERT_FALSE(heroArmy.IsEmpty()) << "round " << round << " step " << step;
            ASSERT_EQ(mgr.GetComposeHook(), nullptr);
        }
    }
    EXPECT_GT(moves, 150) << "the drags moved creatures";
}

} // namespace
