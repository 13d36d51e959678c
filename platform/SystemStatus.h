// SPDX-License-Identifier: GPL-3.0-or-later
// What the adventure screen's top bar shows of the system: the local time and the battery.
#pragma once

#include <cstdint>

struct iClockTime
{
    int32_t hour = 0;
    int32_t minute = 0;
};

// The local wall-clock time.
iClockTime LocalClockTime();

// The battery's charge in percent, or -1 when there is no battery or its state cannot be read.
int32_t BatteryPercent();
