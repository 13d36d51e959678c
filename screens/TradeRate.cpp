// SPDX-License-Identifier: GPL-3.0-or-later
// The marketplace's exchange rates.
#include "screens/TradeRate.h"

#include "world/iResourceSet.h"

#include <algorithm>
#include <limits>

namespace {

// What each resource is worth to the merchants: gold, ore, wood, mercury, gems, crystal, sulfur.
constexpr int32_t cValues[RES_COUNT] = {1, 250, 250, 500, 500, 500, 500};

} // namespace

iTradeRate ReduceRatio(int32_t a, int32_t b)
{
    if (a > b) {
        return {a / b, 1};
    }
    if (a < b) {
        return {1, (a + b - 1) / a};
    }
    return {1, 1};
}

iTradeRate TradeRate(int32_t give, int32_t take, int32_t markets)
{
    const int32_t m = std::clamp(markets, 0, cMaxTradeMarkets);
    return ReduceRatio((m + 1) * cValues[give], 20 * cValues[take]);
}

int32_t AffordableLots(const iTradeRate& rate, int32_t given, int32_t received)
{
    constexpr int32_t cMax = std::numeric_limits<int32_t>::max();
    const int32_t room = cMax - std::max(received, 0);
    return std::min({std::max(given, 0) / rate.y, room / rate.x, cMax - 1});
}
