// SPDX-License-Identifier: GPL-3.0-or-later
// iWeekInfo: the descriptor of the current week, handed to players, constructions, castles and monsters.
#pragma once

#include <cstdint>

enum WeekType : int32_t
{
    WT_NORMAL,
    WT_PLAGUE,         // months only
    WT_CREATURE_WEEK,  // the creature grows by 5 more (weeks only)
    WT_CREATURE_MONTH, // the creature's population doubles and spreads over the map (months only)
};

struct iWeekInfo
{
    uint8_t newMonth = 0;
    int32_t type = WT_NORMAL;
    int32_t creature = -1; // the creature of a creature week or month
    int32_t nameIndex = 0; // 0 to 14 for a week, 0 to 9 for a month

    bool operator==(const iWeekInfo&) const = default;
};
