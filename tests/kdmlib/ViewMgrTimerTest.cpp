// SPDX-License-Identifier: GPL-3.0-or-later
// The view manager's one-shot timers: order, the timer clock, removal and re-arming.
#include "WidgetFixture.h"

namespace {

using ViewMgrTimers = WidgetTest;

TEST_F(ViewMgrTimers, FireInOrderOfDueTime)
{
    Box a(log, "a", &mgr, {});
    mgr.AddTimer(300, 3, &a);
    mgr.AddTimer(100, 1, &a);
    mgr.AddTimer(200, 2, &a);
    mgr.ProcessTimers(99);
    EXPECT_TRUE(log.empty());
    mgr.ProcessTimers(1);
    EXPECT_EQ(log, (Log{"a timer 1"}));
    mgr.ProcessTimers(250);
    EXPECT_EQ(log, (Log{"a timer 1", "a timer 2", "a timer 3"}));
    EXPECT_EQ(mgr.PendingTimers(), 0u);
}

TEST_F(ViewMgrTimers, TheClockRunsOnlyWhileATimerIsPending)
{
    Box a(log, "a", &mgr, {});
    mgr.ProcessTimers(500);
    EXPECT_EQ(mgr.TimerClock(), 0u);
    mgr.AddTimer(1000, 1, &a);
    mgr.ProcessTimers(250);
    EXPECT_EQ(mgr.TimerClock(), 250u);
    mgr.AddTimer(100, 2, &a); // due at 350
    mgr.ProcessTimers(99);
    EXPECT_TRUE(log.empty());
    mgr.ProcessTimers(1);
    EXPECT_EQ(log, (Log{"a timer 2"}));
    mgr.ProcessTimers(650);
    EXPECT_EQ(mgr.TimerClock(), 1000u);
    mgr.ProcessTimers(70);
    EXPECT_EQ(mgr.TimerClock(), 1000u); // stands still once empty
    mgr.AddTimer(5, 3, &a);             // the first timer of an empty list restarts the clock
    EXPECT_EQ(mgr.TimerClock(), 0u);
    mgr.ProcessTimers(5);
    EXPECT_EQ(log, (Log{"a timer 2", "a timer 1", "a timer 3"}));
}

TEST_F(ViewMgrTimers, EqualDueTimes)
{
    Box a(log, "a", &mgr, {});
    mgr.AddTimer(500, 9, &a); // keeps the list from emptying
    mgr.AddTimer(100, 1, &a);
    mgr.AddTimer(100, 2, &a); // appended as the soonest: fires before 1
    mgr.AddTimer(200, 3, &a);
    mgr.AddTimer(200, 4, &a); // inserted further up, before 3: fires after it
    mgr.AddTimer(150, 5, &a);
    mgr.ProcessTimers(200);
    EXPECT_EQ(log, (Log{"a timer 2", "a timer 1", "a timer 5", "a timer 3", "a timer 4"}));
}

TEST_F(ViewMgrTimers, RemovingAndReArming)
{
    struct Repeater : Box
    {
        using Box::Box;
        void OnTimer(int32_t id) override
        {
            Box::OnTimer(id);
            if (++fired < 3) {
                m_viewMgr->AddTimer(100, id, this);
            }
        }
        int fired = 0;
    } repeater(log, "r", &mgr, {});
    Box other(log, "o", &mgr, {});
    mgr.AddTimer(100, 7, &repeater);
    mgr.AddTimer(150, 8, &other);
    mgr.AddTimer(250, 9, &other);
    mgr.ProcessTimers(120);
    mgr.RemoveTimers(&other);
    mgr.ProcessTimers(1000); // a re-armed timer is due 100 ms after its arming, not within this call
    mgr.ProcessTimers(1000);
    EXPECT_EQ(log, (Log{"r timer 7", "r timer 7", "r timer 7"}));

    mgr.AddTimer(10, 1, &repeater);
    mgr.AddTimer(10, 1, &other);
    mgr.RemoveTimers(nullptr);
    mgr.ProcessTimers(100);
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
