// SPDX-License-Identifier: GPL-3.0-or-later
// A clock that moves only when told to: for tests and deterministic headless runs.
#pragma once

#include "platform/Clock.h"

class ManualClock final : public Clock
{
public:
    explicit ManualClock(uint32_t start = 0) : m_now(start) {}

    uint32_t TickCount() override { return m_now; }
    // Sleeping takes exactly the time asked for, so loops that sleep still see time pass.
    void Sleep(uint32_t milliseconds) override
    {
        m_now += milliseconds;
        m_slept += milliseconds;
        ++m_sleeps;
    }

    void Set(uint32_t now) { m_now = now; }
    void Advance(uint32_t milliseconds) { m_now += milliseconds; }

    uint64_t SleptMilliseconds() const { return m_slept; }
    uint32_t SleepCount() const { return m_sleeps; }

private:
    uint32_t m_now;
    uint64_t m_slept = 0;
    uint32_t m_sleeps = 0;
};
