// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar: days counted from 1, weeks of 7 days and months of 4 weeks.
#pragma once

#include <cstdint>

inline constexpr int32_t DAYS_PER_WEEK = 7;
inline constexpr int32_t WEEKS_PER_MONTH = 4;
inline constexpr int32_t DAYS_PER_MONTH = DAYS_PER_WEEK * WEEKS_PER_MONTH;

// The day counter as month, week of the month and day of the week, each from 1.
struct iDate
{
    int32_t month;
    int32_t week;
    int32_t day;

    bool operator==(const iDate&) const = default;
};

constexpr iDate DateOfDay(int32_t day)
{
    return {(day - 1) / DAYS_PER_MONTH + 1, ((day - 1) % DAYS_PER_MONTH) / DAYS_PER_WEEK + 1,
            (day - 1) % DAYS_PER_WEEK + 1};
}

// Days 1, 8, 15, ... begin a week.
constexpr bool BeginsWeek(int32_t day)
{
    return day % DAYS_PER_WEEK == 1;
}

// Of the days that begin a week, 29, 57, 85, ... also begin a month (day 1 is never rolled).
constexpr bool BeginsMonth(int32_t day)
{
    return (day / DAYS_PER_WEEK) % WEEKS_PER_MONTH == 0;
}
