// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of time: a millisecond tick count that wraps at 2^32, and sleep.
#pragma once

#include <cstdint>

// Everything that measures or waits goes through a Clock, so tests can drive time by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps from 0xFFFFFFFF to 0.
    virtual uint32_t TickCount() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// The system's monotonic clock (never jumps with the wall clock).
class SystemClock final : public Clock
{
public:
    uint32_t TickCount() override;
    void Sleep(uint32_t milliseconds) override;
};
