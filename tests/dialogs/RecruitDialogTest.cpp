// SPDX-License-Identifier: GPL-3.0-or-later
// The recruit dialog: the most that can be bought, the slider and the maximum button, a purchase and its
// payment, an army without room, and counts at the largest amounts.
#include "DialogFixture.h"

#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iRecruitDlg.h"
#include "kdmlib/iScrollBar.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iArmy.h"

#include <limits>

namespace {

// Drives the recruit dialog by scripted taps and then compares the stock, the army and the
// player's resources with what the purchase should have moved. The dialog gets pointers to the
// stock and the army and works on the player itself, so a purchase shows in the test's own objects
// after DoModal. Prices are read from the creature table, so expected amounts follow the game
// data. Steps look up the top dialog when they run, because a message or an information dialog may
// lie over the recruit dialog by then.
constexpr int32_t cPikemen = 1;

class RecruitDialog : public DialogTest
{
protected:
    const iResourceSet& Cost() const { return gCreatureDesc[cPikemen].cost; }
    // Enough of every resource for the given number of troops.
    iResourceSet StockFor(int32_t troops) const
    {
        iResourceSet stock;
        for (int32_t res = 0; res < RES_COUNT; ++res) {
            stock[res] = Cost()[res] * troops;
        }
        return stock;
    }
    // A tap on the slider's right arrow: one more troop.
    Step TapMore()
    {
        return [this] {
            const iWidget* slider = mgr.TopModal()->GetChildById(iRecruitDlg::cSlider);
            // A failed ASSERT leaves just this step, before the null pointer is used below.
            ASSERT_NE(slider, nullptr);
            const iRect r = slider->GetScreenRect();
            // Four pixels in from the right edge, at half the height, the tap lands on the arrow
            // and not on the track.
            PostTap(r.x + r.w - 4, r.y + r.h / 2);
        };
    }
    // Null while another kind of dialog is on top, so it is for steps that run with the recruit
    // dialog in front.
    iRecruitDlg* Dialog() { return dynamic_cast<iRecruitDlg*>(mgr.TopModal()); }
    // A pass for a dialog closed by the step before to leave the stack.
    Step Pause()
    {
        return [] {};
    }
};

TEST_F(RecruitDialog, NothingToBuyLeavesOnlyCancel)
{
    iPlayer& player = MakePlayer(2);
    const struct
    {
        int32_t available;
        int32_t troopsPaid;
    } cases[] = {{0, 10}, {10, 0}};
    for (const auto& c : cases) {
        player.Resources() = StockFor(c.troopsPaid);
        if (c.troopsPaid == 0) {
            // One gold short of a single creature, the closest a treasury can come without buying
            // anything.
            player.Resources()[RES_GOLD] = Cost()[RES_GOLD] - 1;
        }
        iArmyStack stock{cPikemen, c.available};
        iArmy army;
        iRecruitDlg dialog(&mgr, &stock, &army, player);
        // The taps on the maximum button and on Ok must do nothing while both are disabled, which
        // leaves the last tap to close the dialog with Cancel.
        Script({Check([&] {
                    EXPECT_EQ(dialog.GetMaximum(), 0);
                    EXPECT_FALSE(dialog.GetChildById(iRecruitDlg::cMaximum)->IsEnabled());
                    EXPECT_FALSE(dialog.GetChildById(DRC_OK)->IsEnabled());
                }),
                TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK), TapOn(DRC_CANCEL)});
        EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
        EXPECT_EQ(stock.count, c.available);
        EXPECT_TRUE(army.IsEmpty());
        EXPECT_EQ(dialog.GetFrameColour(), 2);
    }
}

TEST_F(RecruitDialog, OkBuysTheCountChosenAndPaysForIt)
{
    iPlayer& player = MakePlayer(1);
    player.Resources() = StockFor(5);
    player.Resources()[RES_GOLD] += Cost()[RES_GOLD] - 1; // not quite a sixth
    const iResourceSet before = player.Resources();
    iArmyStack stock{cPikemen, 12};
    iArmy army;
    // The army already has 4 of the creature, so the purchase must join slot 3 and not open a new
    // one.
    army.SetStack(3, cPikemen, 4);
    iRecruitDlg dialog(&mgr, &stock, &army, player);
    // Two taps on the arrow reach 2, so the count starts at 0. The maximum button then replaces
    // that count with 5, the limit set by the treasury, as 12 are available.
    Script({TapMore(), TapMore(), Check([&] { EXPECT_EQ(Dialog()->GetCount(), 2); }), TapOn(iRecruitDlg::cMaximum),
            Check([&] {
                EXPECT_EQ(Dialog()->GetMaximum(), 5);
                EXPECT_EQ(Dialog()->GetCount(), 5);
                EXPECT_TRUE(Dialog()->GetChildById(DRC_OK)->IsEnabled());
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_EQ(stock.count, 7);
    // The 5 bought join the 4 already there, and the stock falls from 12 to 7.
    EXPECT_EQ(army[3], (iArmyStack{cPikemen, 9}));
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        EXPECT_EQ(player.Resources()[res], before[res] - 5 * Cost()[res]) << res;
    }
}

TEST_F(RecruitDialog, AnArmyWithoutRoomRefusesAndTheDialogStays)
{
    iPlayer& player = MakePlayer(0);
    player.Resources() = StockFor(20);
    iArmyStack stock{cPikemen, 3};
    iArmy full;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        // Each slot gets a different creature, none of them the one on sale, so there is neither a
        // free slot nor a stack to join.
        full.SetStack(slot, 10 + slot, 1);
    }
    const iArmy before = full;
    // Set at the end of the check, after its ASSERT, so it stays false if the message did not
    // appear.
    bool refused = false;
    iRecruitDlg dialog(&mgr, &stock, &full, player);
    // Ok opens a message over the dialog instead of closing it. The second Ok closes that message,
    // and after a pass the recruit dialog must be on top again, still able to take Cancel.
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK), Check([&] {
                const auto* message = dynamic_cast<const iMessageDlg*>(mgr.TopModal());
                ASSERT_NE(message, nullptr);
                EXPECT_TRUE(message->GetTitle().Empty());
                EXPECT_EQ(message->GetText(), GameText(147));
                refused = true;
            }),
            TapOn(DRC_OK), Pause(), Check([&] { EXPECT_EQ(mgr.TopModal(), &dialog); }), TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    EXPECT_TRUE(refused);
    EXPECT_EQ(full, before);
    EXPECT_EQ(stock.count, 3);
    EXPECT_EQ(player.Resources(), StockFor(20));

    // A full army that holds the type takes more of it.
    full.SetStack(4, cPikemen, 2);
    iRecruitDlg again(&mgr, &stock, &full, player);
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK)});
    EXPECT_EQ(again.DoModal(), DRC_OK);
    EXPECT_EQ(full[4], (iArmyStack{cPikemen, 5}));
    EXPECT_EQ(stock.count, 0);
}

TEST_F(RecruitDialog, TheLargestTreasuryBuysNoMoreThanAStackHolds)
{
    constexpr int32_t cMax = std::numeric_limits<int32_t>::max();
    iPlayer& player = MakePlayer(4);
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        player.Resources()[res] = cMax;
    }
    iArmyStack stock{cPikemen, cMax};
    iArmy army;
    // The stack has room for 10 more before its count would pass the largest integer, and that
    // room is the limit here, not the stock or the treasury. Adding the whole stock would
    // overflow.
    army.SetStack(0, cPikemen, cMax - 10);
    iRecruitDlg dialog(&mgr, &stock, &army, player);
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_EQ(dialog.GetMaximum(), 10);
    EXPECT_EQ(army[0].count, cMax);
    EXPECT_EQ(stock.count, cMax - 10);
    EXPECT_EQ(player.Resources()[RES_GOLD], cMax - 10 * Cost()[RES_GOLD]);

    // An empty army: the treasury's limit, far below the stock's.
    iArmy empty;
    iRecruitDlg fresh(&mgr, &stock, &empty, player);
    Script({TapOn(DRC_CANCEL)});
    fresh.DoModal();
    // Gold alone sets the limit as long as no other resource costs more per creature than gold
    // does, since every resource started at the same amount.
    EXPECT_EQ(fresh.GetMaximum(), player.Resources()[RES_GOLD] / Cost()[RES_GOLD]);
}

TEST_F(RecruitDialog, ThePictureShowsTheCreature)
{
    iPlayer& player = MakePlayer(3);
    iArmyStack stock{cPikemen, 6};
    iArmy army;
    bool shown = false;
    iRecruitDlg dialog(&mgr, &stock, &army, player);
    // The information dialog opens on top and its Ok closes it; the pause lets it leave the stack,
    // so that Cancel reaches the recruit dialog.
    Script({TapOn(iRecruitDlg::cPicture), Check([&] {
                EXPECT_NE(dynamic_cast<const iCreatureInfoDlg*>(mgr.TopModal()), nullptr);
                // These creatures are not in an army yet, so the information dialog must offer no
                // button to dismiss them.
                EXPECT_EQ(mgr.TopModal()->GetChildById(iCreatureInfoDlg::cDismiss), nullptr);
                shown = true;
            }),
            TapOn(DRC_OK), Pause(), TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    EXPECT_TRUE(shown);
    EXPECT_EQ(stock.count, 6);
}

} // namespace
