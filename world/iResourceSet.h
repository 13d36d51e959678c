// SPDX-License-Identifier: GPL-3.0-or-later
// The seven resource amounts: gold, ore, wood, mercury, gems, crystal, sulfur.
#pragma once

#include <cstdint>

// a + b within the 32-bit range: stocks and incomes of a long game must not wrap.
constexpr int32_t SaturatedAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

enum ResourceType : int32_t
{
    RES_GOLD,
    RES_ORE,
    RES_WOOD,
    RES_MERCURY,
    RES_GEMS,
    RES_CRYSTAL,
    RES_SULFUR,
    RES_COUNT
};

struct iResourceSet
{
    int32_t amount[RES_COUNT] = {};

    int32_t& operator[](int32_t res) { return amount[res]; }
    int32_t operator[](int32_t res) const { return amount[res]; }
    bool operator==(const iResourceSet&) const = default;

    void Clear()
    {
        for (int32_t& a : amount)
            a = 0;
    }

    // How many times the stock pays the cost: 0 when any amount falls short or nothing costs anything.
    static int32_t TimesAffordable(const iResourceSet& stock, const iResourceSet& cost);
};
