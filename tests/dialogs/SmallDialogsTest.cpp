// SPDX-License-Identifier: GPL-3.0-or-later
// The treasure chest, guarded object, morale and luck, necromancy, spell, surrender, event and castle choice
// dialogs: their texts and sizes, and the result of each of their buttons.
#include "DialogFixture.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iCastleChoiceDlg.h"
#include "dialogs/iEventMsgDlg.h"
#include "dialogs/iGuardedObjDlg.h"
#include "dialogs/iMoraleLuckDlg.h"
#include "dialogs/iNecromancyDlg.h"
#include "dialogs/iSpellInfoDlg.h"
#include "dialogs/iSurrenderDlg.h"
#include "dialogs/iTreasureChestDlg.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iMapItem.h"
#include "world/iTimedEvent.h"

namespace {

// Adds nothing to DialogTest; it gives these tests a suite name of their own.
class SmallDialogs : public DialogTest
{
};

TEST_F(SmallDialogs, TreasureChestOffersGoldAndExperience)
{
    iPlayer& player = MakePlayer(3);
    iHero& hero = MakeHero(&player);
    const iMapItemChest chest({2, 2}, 1000);
    iTreasureChestDlg plain(&mgr, hero, chest);
    // A chest of 1000 offers 1000 experience or 1250 gold.
    EXPECT_EQ(plain.GetGoldOffer(), 1250);
    EXPECT_EQ(plain.GetExperienceOffer(), 1000);
    EXPECT_EQ(plain.GetFrameColour(), 3);
    // Learning counts as a percentage on top of the experience: 1000 and 15 per cent make 1150.
    // The offer is read from a new dialog built after the change.
    hero.GetBaseStats()[STAT_LEARNING] = 15;
    EXPECT_EQ(iTreasureChestDlg(&mgr, hero, chest).GetExperienceOffer(), 1150);
    // Gold is more than the chest's value, so for the largest value the sum no longer fits in 32
    // bits and the offer stops at the maximum.
    const iMapItemChest huge({2, 2}, INT32_MAX);
    EXPECT_EQ(iTreasureChestDlg(&mgr, hero, huge).GetGoldOffer(), INT32_MAX) << "no wrap-around";

    iTreasureChestDlg dialog(&mgr, hero, chest);
    EXPECT_EQ(dialog.GetContentSize(),
              iSize(150, gTextComposer.MeasureWrapped(GameText(469), 150, style::SmallText).h + 90));
    Script({Check([&] {
                const iRect c = dialog.GetClientRect();
                // The two buttons are 50 wide and start at 30 and 95, so 15 pixels lie between
                // them. Their height follows the bottom of the client area, because the text above
                // varies.
                EXPECT_EQ(dialog.GetChildById(iTreasureChestDlg::cGold)->GetRect(), iRect(30, c.y + c.h - 51, 50, 50));
                EXPECT_EQ(dialog.GetChildById(iTreasureChestDlg::cExperience)->GetRect(),
                          iRect(95, c.y + c.h - 51, 50, 50));
            }),
            TapOn(iTreasureChestDlg::cExperience)});
    // The result is the id of the tapped button, so the caller learns from DoModal which of the
    // two was taken.
    EXPECT_EQ(dialog.DoModal(), int32_t(iTreasureChestDlg::cExperience));
    iTreasureChestDlg again(&mgr, hero, chest);
    Script({TapOn(iTreasureChestDlg::cGold)});
    EXPECT_EQ(again.DoModal(), int32_t(iTreasureChestDlg::cGold));
}

TEST_F(SmallDialogs, GuardedObjectListsItsNonEmptyStacks)
{
    iArmy guards;
    // Two stacks with empty slots before and between them, so a dialog that listed slots instead
    // of stacks would come out too tall.
    guards.SetStack(1, 0, 30);
    guards.SetStack(4, 3, 2);
    const iString name(u"Ancient Crypt");
    iGuardedObjDlg words(&mgr, name, &guards, 2, 1);
    iGuardedObjDlg numbers(&mgr, name, &guards, -1, 2);
    iArmy single;
    single.SetStack(0, 0, 30);
    iGuardedObjDlg one(&mgr, name, &single, -1, 2);
    // Two stacks against one: the difference of 10 pixels is the height of one line.
    EXPECT_EQ(words.GetContentSize().h, one.GetContentSize().h + 10) << "one line per stack, none for empty slots";
    EXPECT_EQ(words.GetContentSize().w, 150);
    // The three texts are wrapped at 140, 10 less than the dialog's width. The 20 is two stack
    // lines of 10 each, and 45 is the fixed remainder.
    const int32_t expected = gTextComposer.MeasureWrapped(name, 140, style::Title).h +
                             gTextComposer.MeasureWrapped(iString(GameText(62), name), 140, style::SmallValue).h +
                             gTextComposer.MeasureWrapped(GameText(63), 140, style::Value).h + 20 + 45;
    EXPECT_EQ(words.GetContentSize().h, expected);

    Script({TapOn(DRC_YES)});
    EXPECT_EQ(words.DoModal(), DRC_YES);
    Script({TapOn(DRC_NO)});
    EXPECT_EQ(numbers.DoModal(), DRC_NO);
    // Closing gives -1, which a caller can tell apart from a No.
    Script({Close()});
    EXPECT_EQ(one.DoModal(), -1);
}

// The text depends on the sign alone, not on the size of the value: morale -3 takes text 186, 0
// takes 185 and 5 takes 184. The title depends on whether it is luck or morale.
TEST_F(SmallDialogs, MoraleAndLuckTextsFollowTheSign)
{
    const struct
    {
        bool luck;
        int8_t value;
        int32_t title, text;
    } cases[] = {
        {false, -3, 352, 186}, {false, 0, 352, 185}, {false, 5, 352, 184},
        {true, -2, 353, 183},  {true, 0, 353, 182},  {true, 1, 353, 181},
    };
    for (const auto& c : cases) {
        iMoraleLuckDlg dialog(&mgr, c.luck, c.value, 1);
        EXPECT_EQ(dialog.GetTitle(), iString(GameText(c.title)));
        EXPECT_EQ(dialog.GetText(), iString(GameText(c.text)));
        // The text sets the width and the title is wrapped to it, so a long title adds height and
        // not width.
        const int32_t w = iMessageDlg::ContentWidth(GameText(c.text));
        EXPECT_EQ(dialog.GetContentSize(),
                  iSize(w, gTextComposer.MeasureWrapped(GameText(c.title), w, style::Title).h + 10 +
                               gTextComposer.MeasureWrapped(GameText(c.text), w, style::Text).h + 10 + 65));
    }
    iMoraleLuckDlg dialog(&mgr, false, 2, 1);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(SmallDialogs, NecromancyNamesTheRaisedCount)
{
    iNecromancyDlg dialog(&mgr, 5, 27, 48);
    // Of the three numbers given to the dialog, just the last, 48, appears in the text.
    EXPECT_EQ(dialog.GetText(), iString(GameText(258), 48));
    EXPECT_EQ(dialog.GetContentSize(),
              iSize(150, gTextComposer.MeasureWrapped(dialog.GetText(), 150, style::SmallText).h + 92));
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(SmallDialogs, SpellInformationAtTheMastery)
{
    iSpellInfoDlg dialog(&mgr, 2, 3, 4);
    EXPECT_EQ(dialog.GetTitle(), iString(GameText(SpellNameText(2))));
    EXPECT_EQ(dialog.GetText(), iString(GameText(SpellDescText(2, 3))));
    // A plain message with the same title and text serves as the measure: the spell dialog is as
    // wide and 46 pixels taller.
    iMessageDlg message(&mgr, GameText(SpellNameText(2)), GameText(SpellDescText(2, 3)), 4, style::Title, style::Text);
    EXPECT_EQ(dialog.GetContentSize(), iSize(message.GetContentSize().w, message.GetContentSize().h + 46));
    // A mastery of 9 is past the end and gives the text for 3, instead of reading some other
    // text's number.
    EXPECT_EQ(iSpellInfoDlg(&mgr, 2, 9, -1).GetText(), iString(GameText(SpellDescText(2, 3))));
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(SmallDialogs, SurrenderIsAcceptedWithOkAndRefusedWithCancel)
{
    iHero& enemy = MakeHero(&MakePlayer(1), 3);
    iSurrenderDlg offer(&mgr, enemy, 2500);
    EXPECT_EQ(offer.GetContentSize().w, 200);
    EXPECT_GE(offer.GetContentSize().h, 80);
    // The enemy belongs to player 1, but the frame does not take that number: -1 stands for no
    // player.
    EXPECT_EQ(offer.GetFrameColour(), -1);
    // The offer, 18 pixels into the content and 135 wide, ends above the buttons however many lines it takes.
    const iString words(GameText(142), 2500);
    // The text is measured with the same width and style as in the dialog, so the check holds for
    // any wording. The buttons start 16 above the bottom, which is the limit on the next line.
    const int32_t offerBottom = 18 + gTextComposer.MeasureWrapped(words, 135, style::SmallText).h;
    EXPECT_LE(offerBottom, offer.GetContentSize().h - 16);
    Script({Check([&] {
                const iRect c = offer.GetClientRect();
                // The buttons stand on either side of the middle: the first ends 5 pixels left of
                // it and the second starts 5 right.
                EXPECT_EQ(offer.GetChildById(DRC_OK)->GetRect(), iRect(c.x + c.w / 2 - 55, c.y + c.h - 16, 50, 15));
                EXPECT_EQ(offer.GetChildById(DRC_CANCEL)->GetRect(), iRect(c.x + c.w / 2 + 5, c.y + c.h - 16, 50, 15));
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(offer.DoModal(), DRC_OK);
    iSurrenderDlg refused(&mgr, enemy, 2500);
    Script({TapOn(DRC_CANCEL)});
    EXPECT_EQ(refused.DoModal(), DRC_CANCEL);
}

TEST_F(SmallDialogs, EventMessageEndsWithItsResourcesInYellow)
{
    iTimedEvent event;
    event.message = u"The harvest was good.";
    // An event without resources ends with a dash in their place, so the line after the message is
    // not left empty.
    EXPECT_EQ(iEventMsgDlg::EventText(event), iString(u"The harvest was good.\n\n#FFF0-"));
    event.resources[RES_GOLD] = 500;
    event.resources[RES_GEMS] = 2;
    EXPECT_EQ(iEventMsgDlg::EventText(event), iString(u"The harvest was good.\n\n#FFF0#I0542500  #I05462  "));
    iEventMsgDlg dialog(&mgr, 2, event);
    EXPECT_TRUE(dialog.GetTitle().Empty());

    // A message as long as a map may hold is cut, its resources never.
    for (int i = 0; i < 80; ++i) {
        // The sentence has 40 characters, so 80 rounds add 3200 to the message.
        event.message.Append(u"The river rises and the bridge is gone. ");
    }
    iEventMsgDlg longDialog(&mgr, 2, event);
    EXPECT_LE(longDialog.GetSize().h, iGameDlg::cMaxHeight);
    const std::u16string_view text = longDialog.GetText().View();
    // The dots stand directly before the blank line and the resources, so the cut is made at the
    // end of the message and not at the end of the whole text.
    EXPECT_NE(text.find(u"...\n\n#FFF0#I0542500  #I05462  "), std::u16string_view::npos);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(longDialog.DoModal(), DRC_OK);
}

TEST_F(SmallDialogs, CastleChoiceTakesOnlyAnUnoccupiedCastle)
{
    iPlayer& player = MakePlayer(4);
    // The list shows castles in the order they are made here: Harrowgate on row 0, Stonemere on
    // row 1 and Ashford on row 2.
    MakeCastle(player, 0, {2, 2}, u"Harrowgate");
    iCastle& visited = MakeCastle(player, 0, {8, 8}, u"Stonemere");
    iCastle& free = MakeCastle(player, 0, {12, 3}, u"Ashford");
    // Placing the hero on Stonemere's position is what makes that castle occupied.
    MakeHero(&player, 0, visited.GetPos());
    iCastleChoiceDlg dialog(&mgr, player, GameText(46), 28);
    EXPECT_EQ(dialog.GetSize(), iSize(220, 203));
    EXPECT_EQ(dialog.GetFrameColour(), 4);

    // Gives the middle of a row 26 pixels high: row 2 is 2 * 26 + 13 = 65 below the top of the
    // list. It is called inside the steps, when the dialog is open and has its place on the
    // screen.
    auto row = [&](int32_t r) {
        const iRect list = dialog.GetChildById(iCastleChoiceDlg::cList)->GetScreenRect();
        return iPoint(list.x + 20, list.y + 26 * r + 13);
    };
    // The flag is captured by value because the parameter is gone when the step runs; the dialog
    // is still there and is held by reference.
    auto confirmEnabled = [&](bool enabled) {
        return Check([&, enabled] { EXPECT_EQ(dialog.GetChildById(DRC_OK)->IsEnabled(), enabled); });
    };
    // Ok is disabled at first and stays so after a tap on the occupied castle. Neither a second
    // tap on it nor a tap on the disabled Ok closes the dialog; the free castle on row 2 enables
    // Ok.
    Script({confirmEnabled(false), [&] { PostTap(row(1).x, row(1).y); }, confirmEnabled(false), // the visited castle
            [&] { PostTap(row(1).x, row(1).y); }, Wait(0),                                      // tapped twice: nothing
            Check([&] { EXPECT_EQ(mgr.TopModal(), &dialog); }), TapOn(DRC_OK), Wait(600),
            Check([&] { EXPECT_EQ(mgr.TopModal(), &dialog); }), [&] { PostTap(row(2).x, row(2).y); },
            confirmEnabled(true), TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    // Compares addresses: the choice is the player's castle itself, not a copy.
    EXPECT_EQ(dialog.GetChosen(), &free);

    // A double tap on a free castle chooses it at once.
    iCastleChoiceDlg again(&mgr, player, GameText(46), 3);
    Script({[&] { PostTap(row(0).x, row(0).y); }, [&] { PostTap(row(0).x, row(0).y); }});
    EXPECT_EQ(again.DoModal(), DRC_OK);
    EXPECT_EQ(again.GetChosen()->GetName(), iString(u"Harrowgate"));
}

TEST_F(SmallDialogs, CastleChoiceWithoutCastlesOnlyCancels)
{
    iPlayer& player = MakePlayer(0);
    iCastleChoiceDlg dialog(&mgr, player, GameText(46), 27);
    // With an empty list there is nothing to select, so Ok does nothing, and neither does a tap in
    // the middle of the screen. The dialog must still be open for Cancel.
    Script({TapOn(DRC_OK), Wait(600), TapAt(iPoint(160, 100)), Check([&] { EXPECT_TRUE(mgr.HasModal()); }),
            TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    // A cancelled dialog leaves a null choice, so callers must look at the result before they use
    // the castle.
    EXPECT_EQ(dialog.GetChosen(), nullptr);
}

} // namespace
