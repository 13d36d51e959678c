// SPDX-License-Identifier: GPL-3.0-or-later
// The army-full and leave-guards dialogs: their rows, the offered stack moved into the hero's army or lost,
// the hero's protected last stack, and the guards that may be emptied.
#include "DialogFixture.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iArmyFullDlg.h"
#include "dialogs/iArmySlotBar.h"
#include "dialogs/iLeaveGuardsDlg.h"
#include "dialogs/iSplitArmyDlg.h"
#include "dialogs/iToggleButton.h"
#include "shell/iTextMgr.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"

#include <memory>

namespace {

class ArmyExchange : public DialogTest
{
protected:
    iArmySlotBar& Bar(uint32_t id) { return *static_cast<iArmySlotBar*>(mgr.TopModal()->GetChildById(id)); }
    iPoint CellCentre(uint32_t bar, int32_t cell)
    {
        const iRect r = Bar(bar).CellRect(cell);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A drag from a cell of one bar of the open dialog to a cell of a bar, played at once.
    Step DragCell(uint32_t fromBar, int32_t fromCell, uint32_t toBar, int32_t toCell)
    {
        return [=, this] {
            const iPoint a = CellCentre(fromBar, fromCell), b = CellCentre(toBar, toCell);
            Down(a.x, a.y);
            Move(a.x + 8, a.y);
            Move(b.x, b.y);
            Up(b.x, b.y);
        };
    }

    iPlayer& player = MakePlayer(1);
    iHero& hero = MakeHero(&player);
};

TEST_F(ArmyExchange, ArmyFullPlacesTheOfferAboveTheHerosArmy)
{
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        hero.Army().SetStack(slot, slot, 10 + slot);
    }
    iArmyFullDlg dialog(&mgr, hero, iArmyStack{22, 15});
    EXPECT_EQ(dialog.GetContentSize(), iSize(282, 117));
    EXPECT_EQ(dialog.GetFrameColour(), 1);
    EXPECT_EQ(dialog.GetMessage(),
              iString(u"Make room for the %s in your army.", GameText(CreatureText(22, iCreatureForm::Plural))));
    EXPECT_EQ(dialog.GetOffer()[0], (iArmyStack{22, 15}));
    Script({Check([&] {
                const iRect c = dialog.GetClientRect();
                EXPECT_EQ(Bar(iArmyFullDlg::cUpperBar).GetPos(), iPoint(c.x + 5, c.y + 20));
                EXPECT_EQ(Bar(iArmyFullDlg::cLowerBar).GetPos(), iPoint(c.x + 5, c.y + 56));
                EXPECT_EQ(Bar(iArmyFullDlg::cUpperBar).CellRect(0).Size(), iSize(35, 35));
                EXPECT_EQ(dialog.GetChildById(iArmyFullDlg::cSplit)->GetRect(), iRect(c.x + 257, c.y + 20, 20, 71));
                EXPECT_EQ(dialog.GetChildById(DRC_OK)->GetRect(), iRect(c.x + c.w / 2 - 20, c.y + c.h - 16, 40, 15));
                EXPECT_EQ(Bar(iArmyFullDlg::cLowerBar).GetArmy(), &hero.Army());
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(ArmyExchange, TheOfferJoinsWhereThereIsRoomAndWhatIsLeftIsLost)
{
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        hero.Army().SetStack(slot, slot, 10);
    }
    // A stack of the hero's goes up to the offer's row, which frees its cell for the offer.
    iArmyFullDlg dialog(&mgr, hero, iArmyStack{22, 15});
    Script({DragCell(iArmyFullDlg::cLowerBar, 1, iArmyFullDlg::cUpperBar, 3), // the hero's stack goes up
            DragCell(iArmyFullDlg::cUpperBar, 0, iArmyFullDlg::cLowerBar, 1), // the offer takes its cell
            Check([&] {
                EXPECT_EQ(hero.Army()[1], (iArmyStack{22, 15}));
                EXPECT_EQ(dialog.GetOffer()[3], (iArmyStack{1, 10}));
                EXPECT_TRUE(dialog.GetOffer()[0].IsEmpty());
            }),
            TapOn(DRC_OK)});
    dialog.DoModal();
    EXPECT_EQ(hero.Army()[1], (iArmyStack{22, 15}));
    EXPECT_EQ(hero.Army()[0], (iArmyStack{0, 10}));
    int64_t total = 0;
    for (const iArmyStack& stack : hero.Army()) {
        total += stack.count;
    }
    EXPECT_EQ(total, 6 * 10 + 15) << "the stack left in the upper row is lost with the dialog";

    // The same creature merges into the hero's stack.
    iArmyFullDlg again(&mgr, hero, iArmyStack{22, 5});
    Script({DragCell(iArmyFullDlg::cUpperBar, 0, iArmyFullDlg::cLowerBar, 1), TapOn(DRC_OK)});
    again.DoModal();
    EXPECT_EQ(hero.Army()[1], (iArmyStack{22, 20}));
}

TEST_F(ArmyExchange, LeaveGuardsKeepsTheHerosLastStackAndMayEmptyTheGuards)
{
    iGameData& data = BuiltGameData();
    std::unique_ptr<iOwnable> mine = data.GetOwnTemplate(0)->CreateInstance(iPoint(4, 4));
    mine->Guards().SetStack(2, 5, 7);
    hero.Army().Clear();
    hero.Army().SetStack(0, 1, 10);
    iLeaveGuardsDlg dialog(&mgr, hero, *mine);
    EXPECT_EQ(dialog.GetContentSize(), iSize(280, 112));
    Script({Check([&] {
                const iRect c = dialog.GetClientRect();
                EXPECT_EQ(Bar(iLeaveGuardsDlg::cUpperBar).GetPos(), iPoint(c.x + 5, c.y + 20));
                EXPECT_EQ(Bar(iLeaveGuardsDlg::cLowerBar).GetPos(), iPoint(c.x + 5, c.y + 55));
                EXPECT_EQ(Bar(iLeaveGuardsDlg::cUpperBar).CellRect(0).Size(), iSize(35, 34));
                EXPECT_EQ(dialog.GetChildById(iLeaveGuardsDlg::cSplit)->GetRect(), iRect(c.x + 257, c.y + 20, 18, 69));
            }),
            DragCell(iLeaveGuardsDlg::cLowerBar, 0, iLeaveGuardsDlg::cUpperBar, 0), // refused: the hero's last
            DragCell(iLeaveGuardsDlg::cUpperBar, 2, iLeaveGuardsDlg::cLowerBar, 4), // the guards join the hero
            DragCell(iLeaveGuardsDlg::cLowerBar, 0, iLeaveGuardsDlg::cUpperBar, 6), // now the first may stay
            TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_EQ(hero.Army()[4], (iArmyStack{5, 7}));
    EXPECT_TRUE(hero.Army()[0].IsEmpty());
    EXPECT_EQ(mine->Guards()[6], (iArmyStack{1, 10}));
    EXPECT_TRUE(mine->Guards()[2].IsEmpty());

    // The guards may be emptied.
    iLeaveGuardsDlg back(&mgr, hero, *mine);
    Script({DragCell(iLeaveGuardsDlg::cUpperBar, 6, iLeaveGuardsDlg::cLowerBar, 0), TapOn(DRC_OK)});
    back.DoModal();
    EXPECT_TRUE(mine->Guards().IsEmpty());
    EXPECT_EQ(hero.Army()[0], (iArmyStack{1, 10}));
}

TEST_F(ArmyExchange, BothBarsShareOneSplitToggle)
{
    hero.Army().Clear();
    hero.Army().SetStack(0, 1, 10);
    iArmyFullDlg dialog(&mgr, hero, iArmyStack{1, 6});
    int32_t splitTotal = 0;
    Script({TapOn(iArmyFullDlg::cSplit),
            Check([&] { EXPECT_TRUE(static_cast<iToggleButton*>(dialog.GetChildById(iArmyFullDlg::cSplit))->IsOn()); }),
            DragCell(iArmyFullDlg::cUpperBar, 0, iArmyFullDlg::cLowerBar, 0),
            // The split dialog runs within the drop: it divides the offer and the hero's stack together.
            Check([&] {
                auto* split = dynamic_cast<iSplitArmyDlg*>(mgr.TopModal());
                ASSERT_NE(split, nullptr);
                splitTotal = split->GetTotal();
            }),
            TapOn(DRC_CANCEL), Wait(0), TapOn(DRC_OK)});
    dialog.DoModal();
    EXPECT_EQ(splitTotal, 16);
    EXPECT_EQ(hero.Army()[0], (iArmyStack{1, 10})) << "a cancelled split changes nothing";
}

} // namespace
