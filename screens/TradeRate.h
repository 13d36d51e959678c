// SPDX-License-Identifier: GPL-3.0-or-later
// The marketplace's exchange rates: by the two resources' values and the number of marketplaces the kingdom
// owns, y units of one resource buy x units of another.
#pragma once

#include <cstdint>

struct iTradeRate
{
    int32_t x; // received per lot
    int32_t y; // given per lot

    bool operator==(const iTradeRate&) const = default;
};

// The more marketplaces, the better the rates, up to this many.
inline constexpr int32_t cMaxTradeMarkets = 9;

// A over B as a whole number of one to one of the other: (A / B, 1) when A > B, (1, B / A rounded up) when
// A < B, (1, 1) when equal. A and B are above 0.
iTradeRate ReduceRatio(int32_t a, int32_t b);
// The rate of giving resource give for resource take with the market count (at most cMaxTradeMarkets).
iTradeRate TradeRate(int32_t give, int32_t take, int32_t markets);
// The lots the stock of the given resource pays for, at most so many that the resource received stays within
// the 32-bit range (received is what the kingdom already has of it), and one below the largest count, so a
// slider can hold one position more.
int32_t AffordableLots(const iTradeRate& rate, int32_t given, int32_t received);
