// SPDX-License-Identifier: GPL-3.0-or-later
// The system clock on POSIX monotonic time.
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

// Reads monotonic time as 32-bit milliseconds and sleeps out full waits.
uint32_t SystemClock::TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void SystemClock::Sleep(uint32_t milliseconds)
{
    timespec left{static_cast<time_t>(milliseconds / 1000u), static_cast<long>(milliseconds % 1000u) * 1000000L};
    // A signal ends nanosleep early with EINTR and leaves the unslept time in left, so the next
    // pass waits only for the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
