// SPDX-License-Identifier: GPL-3.0-or-later
// iTimedEvent: when an event fires, and its record.
#include "world/iTimedEvent.h"

#include "shell/iDynBuffer.h"

namespace {

// Decides on which days a timed event fires for a player and converts event lists to and from
// their binary record. Fires looks the repeat index up in this table, so ReadTimedEvents lets no
// index past its end into a list. Writer and reader must keep the same field order.
constexpr int32_t cRepeatDays[TIMED_REPEAT_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 14, 21, 28};
// Two empty strings, mask, first day, repeat and seven amounts.
constexpr uint32_t cMinRecordSize = 4 + 4 + 3 * 4 + RES_COUNT * 4;

} // namespace

bool iTimedEvent::Fires(int32_t playerId, int32_t day) const
{
    // The shift binds tighter than the mask, so this tests bit playerId; with the default mask 63,
    // ids 0 to 5 pass.
    if ((playerMask >> playerId & 1) == 0) {
        return false;
    }
    if (day == firstDay) {
        return true;
    }
    // Repeat 0 must leave here, since its period of 0 would be a division by zero below. Earlier
    // days must leave too: first day 8, day 1 and period 7 give -7 % 7 == 0.
    if (repeat == 0 || day < firstDay) {
        return false;
    }
    // First day 3 with repeat index 8 (14 days) fires on days 3, 17, 31 and so on.
    return (day - firstDay) % cRepeatDays[repeat] == 0;
}

bool WriteTimedEvents(const iTimedEventList& list, iDynBuffer& stream)
{
    if (list.GetSize() > UINT16_MAX) {
        return false;
    }
    stream.WriteValue(static_cast<uint16_t>(list.GetSize()));
    for (const iTimedEvent& event : list) {
        stream.WriteString(event.name);
        stream.WriteString(event.message);
        stream.WriteValue(static_cast<uint32_t>(event.playerMask));
        stream.WriteValue(static_cast<uint32_t>(event.firstDay));
        stream.WriteValue(static_cast<uint32_t>(event.repeat));
        stream.WriteResources(event.resources.amount);
    }
    return true;
}

bool ReadTimedEvents(iTimedEventList& list, iDynBuffer& stream)
{
    uint16_t count = 0;
    // Refuses a count the remaining bytes cannot hold, before any event is parsed.
    if (!stream.ReadValue(count) || uint64_t{count} * cMinRecordSize > stream.GetRemaining()) {
        return false;
    }
    iTimedEventList read;
    for (uint16_t i = 0; i < count; ++i) {
        iTimedEvent event;
        uint32_t mask = 0;
        uint32_t firstDay = 0;
        uint32_t repeat = 0;
        if (!stream.ReadString(event.name) || !stream.ReadString(event.message) || !stream.ReadValue(mask) ||
            !stream.ReadValue(firstDay) || !stream.ReadValue(repeat) || !stream.ReadResources(event.resources.amount)) {
            return false;
        }
        if (repeat >= TIMED_REPEAT_COUNT || firstDay > INT32_MAX) {
            return false;
        }
        event.playerMask = static_cast<int32_t>(mask);
        event.firstDay = static_cast<int32_t>(firstDay);
        event.repeat = static_cast<int32_t>(repeat);
        read.PushBack(event);
    }
    // Reached only after the last event has parsed, so a failure midway leaves no partial events
    // in the caller's list.
    list.Append(read);
    return true;
}
