// SPDX-License-Identifier: GPL-3.0-or-later
// The kingdom's dialogs and lists: the daily income of the overview and of each castle, the new week's texts,
// and the hero and castle popup lists with their scrolling and choosing.
#include "DialogFixture.h"

#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iKingdomListPopups.h"
#include "dialogs/iKingdomOverviewDlg.h"
#include "dialogs/iNewWeekDlg.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iBuilding.h"
#include "world/iCastle.h"

#include <string>

namespace {

// Builds small worlds of players, heroes and castles and compares the incomes, week texts and
// popup lists computed from them with fixed expectations. The modal dialogs get their input from
// Script, which has to be queued before DoModal, since DoModal returns once a button has closed
// the dialog. The popup lists run without a modal loop: Show hands a list to the fixture's
// manager, and pen events are then sent straight at screen points worked out by RowPoint. The
// lists read the world's current player, so the tests set that player before they create a list.
class KingdomDialogs : public DialogTest
{
protected:
    // The list at the bottom left of the screen, as the bottom bar's portrait opens it.
    void Show(iPopupList* list) { mgr.ShowPopup(list, iPoint(0, 219), iRect(0, 0, 320, 240), PVF_ABOVE | PVF_RIGHT); }
    // The row is counted from the top of the visible part, so in a scrolled list it differs from
    // the index of the entry. The sum skips the outline of 1 pixel and the rows of 26 pixels
    // above, then goes 13 down to the middle: row 2 lies 1 + 52 + 13 = 66 pixels below the top of
    // the list.
    iPoint RowPoint(const iPopupList& list, int32_t visibleRow)
    {
        const iRect r = list.GetScreenRect();
        return {r.x + 40, r.y + 1 + 26 * visibleRow + 13};
    }
};

TEST_F(KingdomDialogs, KingdomIncomeIsThePlayersAndItsHeroesOwn)
{
    iPlayer& player = MakePlayer(1);
    player.Stats()[STAT_INCOME_GOLD] = 1500;
    // The income stats follow each other in the order of the resources, so the gold stat plus a
    // resource's number gives that resource's income stat.
    player.Stats()[STAT_INCOME_GOLD + int32_t(RES_ORE)] = 2;
    EXPECT_EQ(KingdomIncome(player, RES_GOLD), 1500);
    EXPECT_EQ(KingdomIncome(player, RES_GEMS), 0);
    iHero& first = MakeHero(&player, 0, {3, 3});
    iHero& second = MakeHero(&player, 1, {5, 3});
    // One hero's gold sits in its base stats and the other's in its derived stats, so a sum that
    // reads one set alone falls short. All of it together is 1500 + 250 + 100 = 1850.
    first.GetBaseStats()[STAT_INCOME_GOLD] = 250;
    second.GetDerivedStats()[STAT_INCOME_GOLD] = 100;
    // The player has no gem income of its own, so the 1 expected below can come from this hero
    // alone.
    second.GetBaseStats()[STAT_INCOME_GOLD + int32_t(RES_GEMS)] = 1;
    // A hero's own income counts once: the player's share, which each hero's stats include, does not.
    EXPECT_EQ(KingdomIncome(player, RES_GOLD), 1850);
    EXPECT_EQ(KingdomIncome(player, RES_ORE), 2);
    EXPECT_EQ(KingdomIncome(player, RES_GEMS), 1);
    EXPECT_EQ(FormatNumber(KingdomIncome(player, RES_GOLD), true).ToUtf8(), "+1850");
    // Zero gets no plus sign even though the sign is asked for.
    EXPECT_EQ(FormatNumber(KingdomIncome(player, RES_SULFUR), true).ToUtf8(), "0");

    iKingdomOverviewDlg dialog(&mgr, player);
    EXPECT_EQ(dialog.GetSize(), iSize(200, 178));
    EXPECT_EQ(dialog.GetFrameColour(), 1);
    // The tap is queued first because DoModal blocks; its result is the id of the button that
    // closed the dialog.
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(KingdomDialogs, TheNewWeekNamesTheWeekTheDwellingsAndTheFavouredCreature)
{
    struct Case
    {
        iWeekInfo week;
        const char* title;
        // A null pointer here means that the text is not compared.
        const char* proclamation;
        const char* population;
        // The ending that follows the creature's plural name; an empty string means that the
        // dialog must have no creature line at all.
        const char* creature;
    };
    // The first number of a week decides the title, 0 for a new week and 1 for a new month. The
    // creature is -1 where none is favoured, and there the line about it must stay empty.
    const Case cases[] = {
        {{0, WT_NORMAL, -1, 0},
         "New Week",
         "Astrologers Proclaim Week of the Squirrel.",
         "All Dwellings Increase in Population.",
         ""},
        {{0, WT_CREATURE_WEEK, 2, 1}, "New Week", nullptr, "All Dwellings Increase in Population.", " growth +5."},
        {{1, WT_NORMAL, -1, 0},
         "New Month",
         "Astrologers Proclaim Month of the Grasshopper.",
         "All Dwellings Increase in Population.",
         ""},
        {{1, WT_PLAGUE, -1, 3},
         "New Month",
         "Astrologers Proclaim Month of the PLAGUE!",
         "All Populations are Halved.",
         ""},
        {{1, WT_CREATURE_MONTH, 5, 2},
         "New Month",
         nullptr,
         "All Dwellings Increase in Population.",
         " Population Doubles!"},
    };
    for (const Case& c : cases) {
        iNewWeekDlg dialog(&mgr, 2, c.week);
        EXPECT_EQ(dialog.GetTitle().ToUtf8(), c.title);
        if (c.proclamation) {
            EXPECT_EQ(dialog.GetProclamation().ToUtf8(), c.proclamation);
        }
        EXPECT_EQ(dialog.GetPopulation().ToUtf8(), c.population);
        const std::string creature = dialog.GetCreatureLine().ToUtf8();
        if (*c.creature) {
            // The name is looked up in the game's texts, so the table holds just the ending. For
            // creature 2 the expected line is its plural name followed by " growth +5.".
            const std::string plural = iString(GameText(CreatureText(c.week.creature, iCreatureForm::Plural))).ToUtf8();
            EXPECT_EQ(creature, plural + c.creature);
        } else {
            EXPECT_TRUE(creature.empty()) << creature;
        }
    }
    // The size follows the wrapped lines: a creature line adds itself and 5 pixels.
    const iNewWeekDlg plain(&mgr, 0, {0, WT_NORMAL, -1, 0});
    // Differs from the plain week in nothing but the type and the creature, so the difference in
    // height below comes from the creature line alone.
    const iNewWeekDlg favoured(&mgr, 0, {0, WT_CREATURE_WEEK, 2, 0});
    EXPECT_EQ(plain.GetContentSize().w, 150);
    EXPECT_EQ(favoured.GetContentSize().h - plain.GetContentSize().h,
              gTextComposer.MeasureWrapped(favoured.GetCreatureLine(), 140, style::Text).h + 5);
    iNewWeekDlg dialog(&mgr, 0, {0, WT_NORMAL, -1, 0});
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(KingdomDialogs, ACastlesIncomeIs500GoldAndItsBuiltIncomeBuildings)
{
    iPlayer& player = MakePlayer(0);
    // Size 2 castles have the Town Hall (500 gold more) and some nations an Ore Mine.
    iCastle& castle = MakeCastle(player, 2, {4, 4}, u"Ashford");
    // Nothing that gives income counts as built yet, so the castle yields its basic 500 gold.
    // Comparing the formatted lists checks the other resources in the same step.
    EXPECT_EQ(FormatResourceList(CastleIncome(castle)), FormatResourceList(iResourceSet{{500, 0, 0, 0, 0, 0, 0}}));
    iResourceSet expected{{500, 0, 0, 0, 0, 0, 0}};
    int32_t income = 0;
    for (uint32_t i = 0; i < castle.Buildings().GetCount(); ++i) {
        iBuilding* building = castle.Buildings().At(i);
        if (building->GetDesc().kind == BK_INCOME) {
            building->SetState(BS_BUILT);
            // For an income building param1 is the resource's number and param2 the amount, so the
            // expected sum follows the building tables instead of repeating their numbers.
            expected[building->GetDesc().param1] += building->GetDesc().param2;
            ++income;
        }
    }
    // Without at least one income building the comparisons below would just repeat the check of
    // the basic 500 gold.
    ASSERT_GT(income, 0);
    EXPECT_EQ(CastleIncome(castle)[RES_GOLD], expected[RES_GOLD]);
    EXPECT_EQ(CastleIncome(castle)[RES_ORE], expected[RES_ORE]);
}

TEST_F(KingdomDialogs, AListOfMoreThanSevenHeroesScrollsToTheSelectedOne)
{
    iPlayer& player = MakePlayer(0);
    World().SetCurPlayer(&player);
    for (uint32_t i = 0; i < 7; ++i) {
        MakeHero(&player, i, {2 + 2 * int32_t(i), 2});
    }
    auto* seven = new iHeroListPopup(&mgr, World());
    // Seven rows of 26 pixels and one pixel of outline above and below make 184.
    EXPECT_EQ(seven->GetSize(), iSize(152, 26 * 7 + 2));
    Show(seven);
    EXPECT_EQ(seven->GetScrollBar(), nullptr);
    mgr.ClosePopup();

    MakeHero(&player, 7, {2, 6});
    // The eighth hero adds no height, as seven rows stay the limit. The width grows by 16 pixels,
    // from 152 to 168, for the scroll bar.
    EXPECT_EQ(iHeroListPopup(&mgr, World()).GetSize(), iSize(168, 26 * 7 + 2));
    MakeHero(&player, 8, {4, 6});
    MakeHero(&player, 9, {6, 6});
    // Rows are counted along the player's own hero list, the order that the popup's rows are
    // expected to follow, so the ninth hero found here is row 8.
    int32_t row = 0;
    for (iHero& hero : player.Heroes()) {
        if (row++ == 8) {
            player.SelectHero(hero);
        }
    }
    // Created after the selection, so that the list can open at the selected hero. With seven rows
    // visible, row 8 comes to the bottom when the top row is 8 - 6 = 2.
    auto* ten = new iHeroListPopup(&mgr, World());
    Show(ten);
    ASSERT_NE(ten->GetScrollBar(), nullptr);
    EXPECT_EQ(ten->GetTopRow(), 2); // row 8 is the last one shown
    EXPECT_EQ(ten->GetScrollBar()->GetPos(), 2);
    // The bar starts at x 152, where the narrower list would end, and its 15 pixels leave the last
    // column, 167, to the outline.
    EXPECT_EQ(ten->GetScrollBar()->GetRect(), iRect(168 - 16, 1, 15, 26 * 7));
    mgr.ClosePopup();
}

TEST_F(KingdomDialogs, ARowIsChosenOnlyWhereThePenWentDownAndUp)
{
    iPlayer& player = MakePlayer(0);
    World().SetCurPlayer(&player);
    iHero& first = MakeHero(&player, 0, {2, 2});
    MakeHero(&player, 1, {4, 2});
    iHero& third = MakeHero(&player, 2, {6, 2});
    // Selecting the first hero gives a known start, so that a wrong choice by the drag below would
    // show as a change.
    player.SelectHero(first);

    auto* list = new iHeroListPopup(&mgr, World());
    Show(list);
    // Down on one row, up on another: nothing chosen, and the popup stays.
    Down(RowPoint(*list, 1).x, RowPoint(*list, 1).y);
    EXPECT_EQ(list->GetPressedRow(), 1);
    Up(RowPoint(*list, 2).x, RowPoint(*list, 2).y);
    EXPECT_EQ(player.GetCurHero(), &first);
    EXPECT_EQ(mgr.GetPopup(), list);
    // The top pixel row of a row belongs to it (rows start one pixel below the outline).
    const iPoint top(RowPoint(*list, 2).x, list->GetScreenRect().y + 1 + 26 * 2);
    EXPECT_EQ(list->RowAt(top), 2);
    // The row's first pixel is 1 + 52 = 53 below the top of the list; at 52 the point is still in
    // row 1, which covers 27 to 52.
    EXPECT_EQ(list->RowAt(top - iPoint(0, 1)), 1);
    // Pen down and up fall on the same row, so this tap selects the third hero and also closes the
    // popup.
    Tap(top.x, top.y);
    EXPECT_EQ(player.GetCurHero(), &third);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
}

TEST_F(KingdomDialogs, TheCastleListChoosesTheCastleOfTheRow)
{
    iPlayer& player = MakePlayer(0);
    World().SetCurPlayer(&player);
    MakeCastle(player, 0, {4, 4}, u"Harrowgate");
    iCastle& second = MakeCastle(player, 2, {8, 4}, u"Ashford");
    auto* list = new iCastleListPopup(&mgr, World());
    EXPECT_EQ(list->GetSize(), iSize(152, 26 * 2 + 2));
    Show(list);
    // Row 1 is the second castle made, so the rows follow the order in which the player got the
    // castles.
    Tap(RowPoint(*list, 1).x, RowPoint(*list, 1).y);
    EXPECT_EQ(player.GetCurCastle(), &second);
}

} // namespace
