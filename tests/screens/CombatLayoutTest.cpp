// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's cell geometry and the attack sector the pen points at.
#include "screens/CombatLayout.h"

#include <gtest/gtest.h>

namespace {

using combatlayout::AttackDirection;
using combatlayout::CellBox;
using combatlayout::CellUnderPoint;

TEST(CombatLayout, CellBoxesAndTheCellsUnderPoints)
{
    EXPECT_EQ(CellBox({0, 0}), iPoint(24, 31));
    EXPECT_EQ(CellBox({3, 2}), iPoint(90, 65));
    EXPECT_EQ(CellBox({3, 3}), iPoint(79, 82)); // odd rows lie 11 pixels to the left
    EXPECT_EQ(CellBox({13, 5}), iPoint(299, 116));
    const struct
    {
        iPoint point;
        iPoint cell;
    } cases[] = {
        {{24, 31}, {0, 0}},     {{45, 47}, {0, 0}}, {{46, 31}, {1, 0}}, {{13, 48}, {0, 1}},
        {{12, 48}, {0, 1}},     {{24, 15}, {0, 0}}, // up to 16 pixels above row 0 still count for it
        {{24, 14}, {0, -1}},    {{3, 31}, {0, 0}},  // and 21 pixels left of column 0
        {{300, 218}, {13, 11}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellUnderPoint(c.point), c.cell) << c.point.x << "," << c.point.y;
    }
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 13; ++x)
            EXPECT_EQ(CellUnderPoint(CellBox({x, y}) + iPoint(10, 8)), iPoint(x, y));
}

TEST(CombatLayout, TheSectorOfThePenAroundTheTarget)
{
    const iPoint target{5, 4};
    const iPoint centre = CellBox(target) + iPoint(10, 9);
    constexpr uint16_t cSides = 0x555; // the six even sectors
    constexpr uint16_t cAll = 0xFFF;
    const struct
    {
        iPoint offset;
        uint16_t mask;
        int32_t sector;
    } cases[] = {
        {{-5, -15}, cSides, 0}, {{5, -15}, cSides, 2},  {{20, 0}, cSides, 4}, {{5, 15}, cSides, 6},
        {{-5, 15}, cSides, 8},  {{-20, 0}, cSides, 10}, {{0, -20}, cAll, 1},  {{20, -5}, cAll, 3},
        {{20, 5}, cAll, 5},     {{0, 20}, cAll, 7},     {{-20, 5}, cAll, 9},  {{-20, -5}, cAll, 11},
        {{31, 0}, cAll, -1},    {{0, -31}, cAll, -1},   {{30, 0}, cAll, 5}, // beyond 30 pixels: none
        {{20, 0}, 0x001, -1},                                               // a side the mask does not offer
        {{-5, -15}, 0x002, -1}, // straight above only when |dx| is a third of dy or less
        {{-3, -15}, 0x002, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttackDirection(centre + c.offset, target, c.mask), c.sector) << c.offset.x << "," << c.offset.y;
    }
}

} // namespace
