// SPDX-License-Identifier: GPL-3.0-or-later
// iTimedEvent: resources (and a message for humans) that a map hands to chosen players on chosen days.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iResourceSet.h"

#include <cstdint>

class iDynBuffer;

// Repeat periods by repeat index: none, 1 to 7 days, 14, 21 and 28 days.
inline constexpr int32_t TIMED_REPEAT_COUNT = 11;

struct iTimedEvent
{
    iString name;            // kept with the map, never shown
    iString message;         // shown to a human player
    int32_t playerMask = 63; // bit p: player id p
    int32_t firstDay = 1;
    int32_t repeat = 0;     // index into the repeat periods; 0 fires once
    iResourceSet resources; // signed amounts

    bool Fires(int32_t playerId, int32_t day) const;
    bool operator==(const iTimedEvent&) const = default;
};

using iTimedEventList = iDynArray<iTimedEvent>;

// Section 1 of the body: u16 count, then per event name, message, u32 player mask, u32 first day, u32 repeat
// index and seven i32 amounts. The writer fails, writing nothing, when the list passes the u16 count.
bool WriteTimedEvents(const iTimedEventList& list, iDynBuffer& stream);
// Appends the events read. Rejects a repeat index outside 0 to 10 and a first day outside the signed range;
// on failure the list is unchanged.
bool ReadTimedEvents(iTimedEventList& list, iDynBuffer& stream);
