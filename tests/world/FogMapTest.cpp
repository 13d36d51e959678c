// SPDX-License-Identifier: GPL-3.0-or-later
// Fog of war: the disc shapes, revealing, dimming, covering and the corner masks.
#include "world/iFogMap.h"
#include "world/iSpanList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The half-widths of the rows dy = 0 .. r of the disc, checking that every row appears once and is symmetric.
std::vector<int32_t> HalfWidths(int32_t radius)
{
    const iSpanList& disc = iSpanList::Disc(radius);
    EXPECT_EQ(disc.GetCount(), uint32_t(2 * radius + 1));
    std::vector<int32_t> half(radius + 1, -1);
    std::vector<int32_t> seen(2 * radius + 1, 0);
    for (const iSpan& span : disc) {
        EXPECT_EQ(span.x1, -span.x2);
        ++seen[span.dy + radius];
        const int32_t row = span.dy < 0 ? -span.dy : span.dy;
        if (half[row] != -1) {
            EXPECT_EQ(half[row], span.x2) << "rows " << row << " and " << -row << " differ";
        }
        half[row] = span.x2;
    }
    for (int32_t count : seen) {
        EXPECT_EQ(count, 1);
    }
    return half;
}

TEST(FogMap, DiscsHaveTheMidpointCircleHalfWidths)
{
    struct Case
    {
        int32_t radius;
        std::vector<int32_t> half;
    };
    const Case cases[] = {
        {0, {0}},
        {1, {1, 0}},
        {2, {2, 2, 1}},
        {3, {3, 3, 2, 1}},
        {4, {4, 4, 3, 3, 1}},
        {5, {5, 5, 5, 4, 3, 2}},
        {6, {6, 6, 6, 5, 4, 3, 2}},
        {7, {7, 7, 7, 6, 6, 5, 4, 2}},
        {8, {8, 8, 8, 7, 7, 6, 5, 4, 2}},
        {10, {10, 10, 10, 10, 9, 9, 8, 7, 6, 5, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HalfWidths(c.radius), c.half) << "radius " << c.radius;
    }
    EXPECT_EQ(&iSpanList::Disc(5), &iSpanList::Disc(5)); // made once
    EXPECT_EQ(iSpanList::Disc(-3).GetCount(), 1u);
    EXPECT_EQ(iSpanList::Disc(100000).GetCount(), uint32_t(2 * iSpanList::cMaxRadius + 1));
}

TEST(FogMap, ANewGridIsUnexploredAndARevealedDiscIsInSight)
{
    iFogMap fog;
    ASSERT_TRUE(fog.Init(12, 10, true));
    EXPECT_EQ(fog.GetByteCount(), uint32_t{(12 + 32) * (10 + 32)});
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            EXPECT_TRUE(fog.IsUnexplored({x, y}));
            EXPECT_TRUE(fog.IsHidden({x, y}));
        }
    }

    fog.RevealDisc({5, 5}, 1);
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    for (const iPoint cell : {iPoint{5, 4}, iPoint{4, 5}, iPoint{5, 5}, iPoint{6, 5}, iPoint{5, 6}}) {
        EXPECT_TRUE(fog.GetCornerMasks(cell, unexplored, notVisible)) << cell.x << "," << cell.y;
    }
    // Three of (4, 4)'s corners belong to revealed cells; its own point (4, 4) does not.
    EXPECT_FALSE(fog.GetCornerMasks({4, 4}, unexplored, notVisible));
    EXPECT_EQ(unexplored, 1u);
    EXPECT_EQ(notVisible, 1u);
    EXPECT_FALSE(fog.IsHidden({4, 4}));
    EXPECT_FALSE(fog.IsUnexplored({4, 4}));
    EXPECT_FALSE(fog.IsHidden({3, 5})); // its corner (4, 5) belongs to the revealed (4, 5)
    EXPECT_TRUE(fog.IsHidden({2, 5}));
}

TEST(FogMap, DimmingLeavesRevealedCellsSeenBeforeOnlyInFogMode)
{
    iFogMap fog;
    fog.Init(10, 10, true);
    fog.RevealDisc({4, 4}, 2);
    fog.DimVisible();
    EXPECT_TRUE(fog.IsHidden({4, 4}));
    EXPECT_FALSE(fog.IsUnexplored({4, 4}));
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    fog.GetCornerMasks({4, 4}, unexplored, notVisible);
    EXPECT_EQ(unexplored, 0u);
    EXPECT_EQ(notVisible, 15u);

    iFogMap clear;
    clear.Init(10, 10, false);
    clear.RevealDisc({4, 4}, 2);
    clear.DimVisible();
    EXPECT_TRUE(clear.GetCornerMasks({4, 4}, unexplored, notVisible));
    // A corner seen before never counts as out of sight without fog mode.
    clear.GetBytes()[(4 + 16) + (4 + 16) * (10 + 32)] = FOG_SEEN;
    EXPECT_TRUE(clear.GetCornerMasks({4, 4}, unexplored, notVisible));
}

TEST(FogMap, CoveringMakesADiscUnexploredAgain)
{
    iFogMap fog;
    fog.Init(10, 10, true);
    fog.RevealDisc({5, 5}, 3);
    fog.RevealDisc({5, 5}, 1, true);
    EXPECT_TRUE(fog.IsUnexplored({5, 5}));
    EXPECT_FALSE(fog.IsHidden({5, 8}));
}

TEST(FogMap, ADiscAtTheCornerWritesOnlyInsideTheGrid)
{
    iFogMap fog;
    fog.Init(4, 3, true);
    fog.RevealDisc({0, 0}, 20);
    // Every entry of the small grid lies within the disc; none is written past it.
    for (uint32_t i = 0; i < fog.GetByteCount(); ++i) {
        const int32_t gx = static_cast<int32_t>(i % (4 + 32)) - 16;
        const int32_t gy = static_cast<int32_t>(i / (4 + 32)) - 16;
        if (gx * gx + gy * gy <= 18 * 18) {
            EXPECT_EQ(fog.GetBytes()[i], FOG_VISIBLE) << gx << "," << gy;
        }
    }
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_FALSE(fog.IsHidden({x, y}));
        }
    }
    // Cells far outside the map have no corners on the grid: nothing to reveal, nothing unexplored.
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    EXPECT_TRUE(fog.GetCornerMasks({-100, 40}, unexplored, notVisible));
}

} // namespace
