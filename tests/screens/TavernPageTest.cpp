// SPDX-License-Identifier: GPL-3.0-or-later
// The tavern page: hiring the offered hero, and the ranking panel's metrics, order, revealed categories and
// cells.
#include "CastleFixture.h"

#include "dialogs/iTextButton.h"
#include "screens/iRankingPanel.h"
#include "screens/iTavernPage.h"
#include "world/iBldTavern.h"

namespace {

// The tests put castles and heroes into a small world, open the castle view on the tavern page and
// compare what the page shows with the state of the world. For hiring, the world needs a castle
// with a tavern, a drawn hero and the player's gold before the page is shown; a tap on the recruit
// button then moves the hero and the gold. The ranking tests measure a player directly or read the
// panel's sorted lists. The cell tests are plain geometry and need no world.
class TavernPage : public CastleTest
{
protected:
    iTavernPage& Page() { return PageOf<iTavernPage>(iCastleView::PAGE_TAVERN); }
    // Keeps only the player ids of a ranking, in rank order. The keys are dropped, so a test of
    // ties has to compare them itself.
    static std::vector<int32_t> Order(const iRankingPanel::Ranking& ranking)
    {
        std::vector<int32_t> ids;
        for (const auto& entry : ranking) {
            ids.push_back(entry.value);
        }
        return ids;
    }
};

TEST_F(TavernPage, RecruitHiresTheOfferedHeroIntoTheCastle)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    red->NewTavernHero(nullptr);
    iHero* offer = red->GetTavernHero();
    ASSERT_NE(offer, nullptr);
    // The price comes from the drawn hero's own template, so the test holds whichever hero is
    // offered. The 100 gold on top must be all that is left after the hire, which shows that the
    // price is taken exactly once.
    const int32_t price = offer->GetTemplate().cost[RES_GOLD];
    red->Resources()[RES_GOLD] = price + 100;
    OpenView();
    View().ShowPage(iCastleView::PAGE_TAVERN);
    ASSERT_EQ(Page().GetTavern(), castle.GetTavern(true));
    EXPECT_EQ(Page().GetTavern()->GetHeroForHire(), offer);
    ASSERT_TRUE(Page().RecruitButton().IsEnabled());
    Frame();

    TapWidget(Page().RecruitButton());
    EXPECT_EQ(castle.GetVisitingHero(), offer);
    EXPECT_EQ(offer->GetOwner(), red);
    EXPECT_EQ(red->GetCurHero(), offer);
    EXPECT_EQ(red->Resources()[RES_GOLD], 100);
    // For the rest of the week the tavern has nobody to offer.
    EXPECT_FALSE(Page().RecruitButton().IsEnabled());
    EXPECT_EQ(Page().GetTavern()->GetHeroForHire(), nullptr);
    Frame();
}

TEST_F(TavernPage, RecruitIsOfferedOnlyWhenTheTavernCanHire)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    red->NewTavernHero(nullptr);
    const int32_t price = red->GetTavernHero()->GetTemplate().cost[RES_GOLD];
    OpenView();
    const struct
    {
        int32_t gold;
        bool visitor;
        bool enabled;
    } cases[] = {{price, false, true}, {price - 1, false, false}, {price, true, false}};
    for (const auto& c : cases) {
        red->Resources()[RES_GOLD] = c.gold;
        iHero* visitor = c.visitor ? &AddHero(*red, 0, castle.GetPos()) : nullptr;
        // The gold changes while the view is open, so the tavern page is left and shown again
        // before its button is read.
        View().ShowPage(iCastleView::PAGE_CONSTRUCT);
        View().ShowPage(iCastleView::PAGE_TAVERN);
        EXPECT_EQ(Page().RecruitButton().IsEnabled(), c.enabled) << c.gold << " " << c.visitor;
        EXPECT_EQ(Page().RecruitButton().IsEnabled(), castle.GetTavern(true)->CanHireHero());
        TapWidget(Page().RecruitButton());
        EXPECT_EQ(castle.GetVisitingHero(), c.enabled ? red->Heroes().Last() : visitor);
        if (c.enabled) {
            break;
        }
    }
}

TEST_F(TavernPage, PlayersAreMeasuredInSevenCategories)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    AddCastle(red, NATION_TOWER, 1, {14, 6});
    // The castle's garrison and the hero's army both count towards strength, so each gets one
    // known stack. The hero's army is cleared first to keep other troops out of the sum.
    castle.Garrison().SetStack(0, 0, 10);
    iHero& hero = AddHero(*red, 0, {20, 12});
    hero.Army().Clear();
    hero.Army().SetStack(0, 1, 3);
    // The first amount counts in whole thousands, the next two in pairs and the last four in full:
    // 12999 gives 12, 5 gives 2 and 4 gives 2, so the metric is 26. The amounts 12999 and 5 show
    // that remainders are dropped.
    red->Resources() = {{12999, 5, 4, 1, 2, 3, 4}};
    // This army holds both stacks in separate slots, so its strength is the expected total for the
    // castle and the hero together.
    iArmy armies;
    armies.SetStack(0, 0, 10);
    armies.SetStack(1, 1, 3);
    const iRankingPanel::Metrics metrics = iRankingPanel::Measure(*red);
    EXPECT_EQ(metrics[0], 2);
    EXPECT_EQ(metrics[1], 1);
    EXPECT_EQ(metrics[2], 12 + 2 + 2 + 1 + 2 + 3 + 4);
    EXPECT_EQ(metrics[3], red->PuzzlePieces());
    EXPECT_EQ(metrics[4], int32_t(hero.Artifacts().Count()));
    EXPECT_EQ(metrics[5], armies.Strength());
    EXPECT_EQ(metrics[6], red->Stats()[STAT_INCOME_GOLD] + hero.GetBaseStats()[STAT_INCOME_GOLD] +
                              hero.GetDerivedStats()[STAT_INCOME_GOLD]);

    // Sums past the 32-bit range stop at its top.
    red->Resources() = {{0, 0, 0, INT32_MAX, INT32_MAX, 0, 0}};
    // The two full stocks add up to 4294967294, which would wrap to -2 in 32 bits and rank the
    // richest player last.
    EXPECT_EQ(iRankingPanel::Measure(*red)[2], INT32_MAX);
}

TEST_F(TavernPage, RankingsRunFromTheHighestAndKeepThePlayerOrderOnTies)
{
    // The ids 2 and 5 leave a gap after red's 0 and blue's 1, so the rankings must carry player
    // ids and not positions in the list.
    iPlayer* green = world.AddPlayer(PAT_ANY, 2, NATION_FORTRESS + 1, PCT_COMPUTER);
    iPlayer* purple = world.AddPlayer(PAT_ANY, 5, NATION_STRONGHOLD + 1, PCT_COMPUTER);
    AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    AddCastle(red, NATION_CITADEL, 1, {14, 6}, {BLD_TAVERN});
    AddCastle(red, NATION_CITADEL, 1, {24, 6});
    AddCastle(purple, NATION_STRONGHOLD, 1, {34, 6});
    AddHero(*green, NATION_FORTRESS, {10, 16});
    AddHero(*green, NATION_FORTRESS, {14, 16});
    AddHero(*blue, NATION_TOWER, {18, 16});
    OpenView();
    View().ShowPage(iCastleView::PAGE_TAVERN);
    const iRankingPanel& panel = Page().Ranking();
    EXPECT_EQ(Order(panel.GetRanking(0)), (std::vector<int32_t>{0, 5, 1, 2})); // towns 3, 1, 0, 0
    EXPECT_EQ(Order(panel.GetRanking(1)), (std::vector<int32_t>{2, 1, 0, 5})); // heroes 2, 1, 0, 0
    // Blue and green both have no castle. Equal keys prove that their order, 1 before 2, comes
    // from the player order and not from the metric.
    EXPECT_EQ(panel.GetRanking(0).At(2).key, panel.GetRanking(0).At(3).key);
    // Two of red's castles have a tavern: two categories are revealed.
    EXPECT_EQ(panel.RevealedCategories(), 2);
    Frame();
}

TEST(RankingCells, SplitTheStripAmongThePlayers)
{
    // With three players the pitch is 159 / 3 = 53, of which one pixel is a gap. With six it is
    // 26, and the 3 pixels left over by the division widen the last cell from 25 to 28, so that it
    // too ends at x = 319.
    const iRect strip(161, 14, 159, 11);
    const struct
    {
        int32_t players, cell;
        iRect rect;
    } cases[] = {
        {3, 0, {161, 14, 52, 11}}, {3, 1, {214, 14, 52, 11}}, {3, 2, {267, 14, 52, 11}},
        {6, 0, {161, 14, 25, 11}}, {6, 4, {265, 14, 25, 11}}, {6, 5, {291, 14, 28, 11}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(iRankingPanel::CellRect(strip, c.players, c.cell), c.rect) << c.players << " " << c.cell;
    }
    // A group of g flags is 7 + 3 (g - 1) wide, centred on the cell's middle.
    const iRect cell(161, 14, 52, 11);
    // The middle is 161 + 26 = 187. Groups of 1, 2 and 6 flags are 7, 10 and 22 wide, and half of
    // that, rounded down, is taken off: 3, 5 and 11.
    EXPECT_EQ(iRankingPanel::FirstFlagX(cell, 53, 1), 161 + 26 - 3);
    EXPECT_EQ(iRankingPanel::FirstFlagX(cell, 53, 2), 161 + 26 - 5);
    EXPECT_EQ(iRankingPanel::FirstFlagX(cell, 53, 6), 161 + 26 - 11);
}

} // namespace
