// SPDX-License-Identifier: GPL-3.0-or-later
// The marketplace: the exchange rates by resource values and market count, what the buttons and slider allow,
// and trades that move exactly the rate's amounts.
#include "CastleFixture.h"

#include "dialogs/iGameScrollBar.h"
#include "screens/TradeRate.h"
#include "screens/iMarketPage.h"
#include "screens/iTradeCtrl.h"
#include "screens/iTradeResButton.h"

#include <limits>

namespace {

// A rate holds what one lot brings first and what it costs second, so {25, 1} is 25 received for 1
// given, and {1, 2500} is 1 received for 2500 given. The same order holds for the expected rates
// in the table below.
TEST(TradeRates, ReduceToWholeLotsAndImproveWithMarkets)
{
    EXPECT_EQ(ReduceRatio(500, 20), (iTradeRate{25, 1}));
    EXPECT_EQ(ReduceRatio(2, 5000), (iTradeRate{1, 2500}));
    EXPECT_EQ(ReduceRatio(7, 7), (iTradeRate{1, 1}));
    // 10 / 3 is rounded down to 3 received, and 3 to 10 needs 10 / 3 rounded up to 4 given;
    // neither rounding ever favours the player.
    EXPECT_EQ(ReduceRatio(10, 3), (iTradeRate{3, 1})); // the remainder is the merchant's
    EXPECT_EQ(ReduceRatio(3, 10), (iTradeRate{1, 4})); // rounded up against the buyer
    // Going from one market to nine makes gold for ore five times better, 25 to 125, and ore for
    // gold five times cheaper, 2500 to 500. A count of zero is accepted and still gives a rate.
    const struct
    {
        int32_t markets, give, take;
        iTradeRate rate;
    } cases[] = {
        {1, RES_ORE, RES_GOLD, {25, 1}},    {1, RES_GOLD, RES_ORE, {1, 2500}},
        {9, RES_ORE, RES_GOLD, {125, 1}},   {9, RES_GOLD, RES_ORE, {1, 500}},
        {9, RES_ORE, RES_WOOD, {1, 2}},     {9, RES_MERCURY, RES_GEMS, {1, 2}}, // equal values never trade 1 : 1
        {12, RES_ORE, RES_GOLD, {125, 1}},                                      // nine markets at most
        {0, RES_SULFUR, RES_GOLD, {25, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TradeRate(c.give, c.take, c.markets), c.rate) << c.markets << " " << c.give << " " << c.take;
    }
}

// The arguments are the rate, the stock of the resource given and the amount already held of the
// resource received. Both limit the result, and the smaller limit wins.
TEST(TradeRates, LotsNeverTakeMoreThanTheStockOrPassTheLargestAmount)
{
    constexpr int32_t cMax = std::numeric_limits<int32_t>::max();
    // 7499 / 2500 leaves two whole lots; one more gold would pay for a third.
    EXPECT_EQ(AffordableLots({1, 2500}, 7499, 0), 2);
    EXPECT_EQ(AffordableLots({1, 2500}, 2499, 0), 0);
    // The stock would pay for far more, but only 1000 fits below the largest amount, and 1000 / 25
    // is 40 lots.
    EXPECT_EQ(AffordableLots({25, 1}, cMax, cMax - 1000), 40);
    EXPECT_EQ(AffordableLots({25, 1}, cMax, cMax), 0);
    // The slider's range is the lots plus one, so cMax lots would push the range past the largest
    // int32_t.
    EXPECT_EQ(AffordableLots({1, 1}, cMax, 0), cMax - 1); // one position is left for the slider's 0
    EXPECT_EQ(AffordableLots({3, 1}, -5, 0), 0);
}

class MarketPage : public CastleTest
{
protected:
    // Reads the control out of the open castle view, so Open has to run before any helper that
    // uses it.
    iTradeCtrl& Trade() { return PageOf<iMarketPage>(iCastleView::PAGE_MARKET).Trade(); }
    // A castle with a marketplace, and the page shown.
    iTradeCtrl& Open(int32_t extraMarkets = 0)
    {
        AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN, BLD_MARKETPLACE});
        for (int32_t i = 0; i < extraMarkets; ++i) {
            // The extra castles stand six to a row, 6 cells apart, with rows 8 cells apart: number
            // 5 is at {40, 6} and number 6 starts the next row at {10, 14}.
            AddCastle(red, NATION_STRONGHOLD, 1, {10 + 6 * (i % 6), 6 + 8 * (i / 6)}, {BLD_TAVERN, BLD_MARKETPLACE});
        }
        OpenView();
        View().ShowPage(iCastleView::PAGE_MARKET);
        return Trade();
    }
    // The resource to give is tapped first, because the other column shows no rates until one is
    // chosen.
    void Pick(int32_t give, int32_t take)
    {
        TapWidget(Trade().GiveButton(give));
        TapWidget(Trade().GetButton(take));
    }
    // Captions come in the order of the resource indices: gold, ore, wood and then the rest. The
    // expected lists have to follow it.
    std::vector<std::string> GetCaptions()
    {
        std::vector<std::string> captions;
        for (int32_t res = 0; res < RES_COUNT; ++res) {
            captions.push_back(Trade().GetButton(res).Caption().ToUtf8());
        }
        return captions;
    }
};

TEST_F(MarketPage, GetButtonsShowTheRatesOfTheResourceGiven)
{
    red->Resources() = {{5000, 12, 0, 0, 0, 0, 3}};
    iTradeCtrl& trade = Open();
    EXPECT_EQ(trade.GetMarkets(), 1);
    EXPECT_EQ(trade.GiveButton(RES_GOLD).Caption().ToUtf8(), "5000");
    EXPECT_EQ(trade.GiveButton(RES_WOOD).Caption().ToUtf8(), "0");
    // Nothing is being given yet, so there is no rate to show for any resource.
    EXPECT_EQ(GetCaptions(), std::vector<std::string>(RES_COUNT, "n/a"));

    TapWidget(trade.GiveButton(RES_ORE));
    EXPECT_TRUE(trade.GiveButton(RES_ORE).IsSelected());
    // One ore brings 25 gold, shown as a plain 25. The others read as received to given, so wood
    // at 1 : 10 costs ten ore. Ore itself cannot be traded for ore.
    EXPECT_EQ(GetCaptions(), (std::vector<std::string>{"25", "n/a", "1 : 10", "1 : 20", "1 : 20", "1 : 20", "1 : 20"}));
    TapWidget(trade.GiveButton(RES_GOLD));
    EXPECT_FALSE(trade.GiveButton(RES_ORE).IsSelected());
    EXPECT_EQ(GetCaptions(), (std::vector<std::string>{"n/a", "1 : 2500", "1 : 2500", "1 : 5000", "1 : 5000",
                                                       "1 : 5000", "1 : 5000"}));
    Frame();
}

TEST_F(MarketPage, TheSliderOffersTheLotsTheStockPaysFor)
{
    red->Resources() = {{6000, 12, 0, 0, 0, 0, 3}};
    iTradeCtrl& trade = Open();
    const struct
    {
        int32_t give, take;
        bool open; // the slider and the maximum button can be used
        int32_t lots;
    } cases[] = {
        {RES_GOLD, RES_ORE, true, 2},     // 2500 gold a lot
        {RES_SULFUR, RES_GOLD, true, 3},  // one sulfur a lot
        {RES_WOOD, RES_GOLD, false, 0},   // none of it
        {RES_GOLD, RES_MERCURY, true, 1}, // 5000 gold a lot
        {RES_ORE, RES_ORE, false, 0},     // the same resource
    };
    for (const auto& c : cases) {
        Pick(c.give, c.take);
        EXPECT_EQ(trade.Slider().IsEnabled(), c.open) << c.give << " " << c.take;
        EXPECT_EQ(trade.MaximumButton().IsEnabled(), c.open);
        // The slider is back at 0 for each new pair, even after the previous row left it at its
        // maximum, and Trade needs at least one lot.
        EXPECT_FALSE(trade.TradeButton().IsEnabled());
        EXPECT_EQ(trade.Slider().GetPos(), 0);
        if (c.open) {
            // The range counts positions, with 0 among them: two lots make the three positions 0,
            // 1 and 2.
            EXPECT_EQ(trade.Slider().GetRange(), c.lots + 1);
            TapWidget(trade.MaximumButton());
            EXPECT_EQ(trade.Slider().GetPos(), c.lots);
            EXPECT_TRUE(trade.TradeButton().IsEnabled());
        }
    }
}

TEST_F(MarketPage, ATradeMovesTheRatesAmountsAndStartsAfresh)
{
    red->Resources() = {{1000, 7, 0, 0, 0, 0, 0}};
    iTradeCtrl& trade = Open();
    Pick(RES_ORE, RES_GOLD);
    TapWidget(trade.MaximumButton());
    Frame(); // the offer shows while Trade is enabled
    TapWidget(trade.TradeButton());
    // Seven ore at one ore a lot make seven lots of 25 gold, so the ore is used up and the gold
    // grows by 175.
    EXPECT_EQ(red->Resources(), (iResourceSet{{1000 + 7 * 25, 0, 0, 0, 0, 0, 0}}));
    // -1 means no resource is chosen; a finished trade drops both choices.
    EXPECT_EQ(trade.GetGive(), -1);
    EXPECT_EQ(trade.GetGet(), -1);
    EXPECT_FALSE(trade.GiveButton(RES_ORE).IsSelected());
    EXPECT_FALSE(trade.TradeButton().IsEnabled());
    EXPECT_EQ(trade.GiveButton(RES_GOLD).Caption().ToUtf8(), "1175");

    // Without a lot chosen Trade does nothing.
    Pick(RES_GOLD, RES_WOOD);
    // One wood costs 2500 gold with one market, and only 1175 is left, so not even a single lot is
    // on offer here.
    TapWidget(trade.TradeButton());
    EXPECT_EQ(red->Resources()[RES_GOLD], 1175);
}

TEST_F(MarketPage, MoreMarketplacesGiveBetterRatesUpToNine)
{
    red->Resources() = {{0, 10, 0, 0, 0, 0, 0}};
    // Nine extra castles and the first make ten marketplaces; the player's count reports them all,
    // while the control stops at nine.
    iTradeCtrl& trade = Open(9);
    EXPECT_EQ(red->CountMarketplaces(), 10);
    EXPECT_EQ(trade.GetMarkets(), 9);
    TapWidget(trade.GiveButton(RES_ORE));
    EXPECT_EQ(trade.GetButton(RES_GOLD).Caption().ToUtf8(), "125");
    EXPECT_EQ(trade.GetButton(RES_WOOD).Caption().ToUtf8(), "1 : 2");
}

TEST_F(MarketPage, TheLargestTreasuryTradesWithoutWrapping)
{
    constexpr int32_t cMax = std::numeric_limits<int32_t>::max();
    red->Resources() = {{cMax - 1000, cMax, 0, 0, 0, 0, 0}};
    iTradeCtrl& trade = Open();
    Pick(RES_ORE, RES_GOLD);
    TapWidget(trade.MaximumButton());
    // The ore would pay for cMax lots, but there is room for just 1000 more gold, which is 40 lots
    // of 25. The trade then lands exactly on the largest amount and takes only 40 ore.
    EXPECT_EQ(trade.Slider().GetPos(), 40);
    TapWidget(trade.TradeButton());
    EXPECT_EQ(red->Resources()[RES_GOLD], cMax);
    EXPECT_EQ(red->Resources()[RES_ORE], cMax - 40);
}

} // namespace
