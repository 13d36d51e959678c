// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the game's random generator: the sequence saved games rely on.
#include "shell/RandomUpTo.h"

#include <gtest/gtest.h>

namespace {

// The generator multiplies its 32-bit state by 214013, adds 2531011 and takes bits 16 to 30 of the
// new state as the draw, which is then reduced modulo n. From state 0 the draw is 2531011 >> 16 =
// 38. The tests pin both the result and the new state, since each call continues from the state
// the last one left.
TEST(RandomUpTo, FollowsTheGenerator)
{
    struct Case
    {
        uint32_t state;
        int32_t n;
        uint32_t newState;
        int32_t result;
    };
    const Case cases[] = {
        {0, 100, 2531011, 38},
        {0, 32767, 2531011, 38},
        {1, 100, 2745024, 41},
        {1, 7, 2745024, 41 % 7},
        {0xFFFFFFFF, 1000, 0xFFFFFFFFu * 214013u + 2531011u,
         static_cast<int32_t>(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF) % 1000},
    };
    for (const Case& c : cases) {
        uint32_t state = c.state;
        EXPECT_EQ(RandomUpTo(state, c.n), c.result) << "state " << c.state << " n " << c.n;
        EXPECT_EQ(state, c.newState);
    }
}

TEST(RandomUpTo, RangeBounds)
{
    // Over many draws: n = 32767 reaches 32767 (the full 15-bit range), n = 32766 stays at most 32765,
    // and n = 1 always gives 0.
    uint32_t state = 12345;
    int32_t maxFull = 0;
    int32_t maxBelow = 0;
    // One given draw comes up about 12 times in 400000, enough to meet both tops. The start state
    // is fixed, so every run sees the same draws.
    for (int i = 0; i < 400000; ++i) {
        maxFull = std::max(maxFull, RandomUpTo(state, 32767));
        maxBelow = std::max(maxBelow, RandomUpTo(state, 32766));
        EXPECT_EQ(RandomUpTo(state, 1), 0);
    }
    EXPECT_EQ(maxFull, 32767);
    EXPECT_EQ(maxBelow, 32765);
}

TEST(RandomUpTo, TwoStepsEqualTheCombinedStep)
{
    for (uint32_t start : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        uint32_t stepped = start;
        RandomStep(stepped);
        RandomStep(stepped);
        // With a = 214013 and c = 2531011, two steps give a * a * start + c * (a + 1), and both
        // constants are these products modulo 2^32.
        EXPECT_EQ(stepped, start * 2851891209u + 505908858u);
    }
}

TEST(RandomUpTo, EmptyRangeTakesItsStepAndGivesZero)
{
    for (int32_t n : {0, -5}) {
        uint32_t state = 0;
        EXPECT_EQ(RandomUpTo(state, n), 0);
        EXPECT_EQ(state, 2531011u);
    }
}

} // namespace
