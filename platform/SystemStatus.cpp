// SPDX-License-Identifier: GPL-3.0-or-later
// The local time from the C library, the battery from SDL's power query.
#include "platform/SystemStatus.h"

#include <SDL.h>

#include <ctime>

iClockTime LocalClockTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        return {};
    }
    return {local.tm_hour, local.tm_min};
}

int32_t BatteryPercent()
{
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY) {
        return -1;
    }
    return percent;
}
