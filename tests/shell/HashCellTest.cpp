// SPDX-License-Identifier: GPL-3.0-or-later
// The cell hash: fixed values, range and the arithmetic shifts of negative coordinates.
#include "shell/HashCell.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(HashCell, GivesTheFixedVariantOfEachCell)
{
    struct Case
    {
        iPoint cell;
        uint32_t n;
        uint32_t variant;
    };
    // The first four are the worked values; the others come from a separate reference of the same steps, with
    // negative and wide coordinates reaching the arithmetic shifts of x.
    const Case cases[] = {
        {{0, 0}, 4, 3},  {{1, 0}, 4, 1},      {{0, 1}, 4, 1},      {{5, 7}, 4, 0},
        {{-3, 2}, 4, 3}, {{-100, -50}, 7, 6}, {{300000, 9}, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashCell(c.cell, c.n), c.variant) << c.cell.x << "," << c.cell.y << " of " << c.n;
    }
}

TEST(HashCell, StaysInRangeAndUsesEveryVariant)
{
    std::array<int, 4> seen{};
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const uint32_t v = HashCell({x, y}, 4);
            ASSERT_LT(v, 4u);
            ++seen[v];
            EXPECT_EQ(HashCell({x, y}, 1), 0u);
        }
    }
    for (int count : seen) {
        EXPECT_GT(count, 64 * 64 / 8); // no variant is rare on a map
    }
}

} // namespace
