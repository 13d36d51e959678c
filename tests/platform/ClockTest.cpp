// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the system clock and the hand-driven clock.
#include "platform/Clock.h"
#include "platform/ManualClock.h"

#include <gtest/gtest.h>

// Checks the system clock against loose bounds on real time and the manual clock against exact
// counts. Elapsed time is an unsigned 32-bit difference, which stays right across a wrap.
TEST(SystemClock, SleepsAtLeastAsLongAsAskedAndNeverGoesBack)
{
    SystemClock clock;
    const uint32_t before = clock.TickCount();
    clock.Sleep(5);
    const uint32_t after = clock.TickCount();
    EXPECT_GE(static_cast<uint32_t>(after - before), 5u);
    EXPECT_LT(static_cast<uint32_t>(after - before), 1000u);
}

TEST(ManualClock, MovesOnlyWhenToldAndWhenSleeping)
{
    ManualClock clock(0xFFFFFFF0u);
    EXPECT_EQ(clock.TickCount(), 0xFFFFFFF0u);
    clock.Advance(0x10);
    EXPECT_EQ(clock.TickCount(), 0u); // wraps like the system counter
    clock.Sleep(7);
    clock.Sleep(3);
    EXPECT_EQ(clock.TickCount(), 10u);
    // Only the two sleeps count: Advance moved the time by 16 without adding to either total.
    EXPECT_EQ(clock.SleepCount(), 2u);
    EXPECT_EQ(clock.SleptMilliseconds(), 10u);
    clock.Set(42);
    EXPECT_EQ(clock.TickCount(), 42u);
}
