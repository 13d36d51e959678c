// SPDX-License-Identifier: GPL-3.0-or-later
// The reward list record.
#include "world/iReward.h"

#include "shell/iDynBuffer.h"
#include "world/iArmy.h"
#include "world/iResourceSet.h"

namespace {

// Writes and reads reward lists as a count followed by items of 9 bytes: type 1, parameter 4,
// amount 4. Signed fields travel as unsigned values and are cast back on reading, so an amount of
// -5 survives. Reading checks each item and gathers them in a separate list, which replaces the
// caller's only when all have passed.
constexpr uint32_t cItemSize = 9;

bool IsValidItem(const iReward& item)
{
    switch (item.type) {
    case RIT_RESOURCE:
        return item.parameter >= 0 && item.parameter < RES_COUNT;
    case RIT_PRIMARY_SKILL:
        return item.parameter >= 0 && item.parameter < 4;
    case RIT_CREATURES:
        return IsCreatureType(item.parameter) && item.amount >= 0;
    default:
        // The type byte can hold 10 to 255, which name no reward type and fail here.
        return item.type >= 0 && item.type < RIT_COUNT;
    }
}

} // namespace

bool WriteRewardList(iDynBuffer& stream, const iRewardList& list)
{
    if (list.GetSize() > UINT16_MAX) {
        return false;
    }
    stream.WriteValue(static_cast<uint16_t>(list.GetSize()));
    for (const iReward& item : list) {
        stream.WriteValue(static_cast<uint8_t>(item.type));
        stream.WriteValue(static_cast<uint32_t>(item.parameter));
        stream.WriteValue(static_cast<uint32_t>(item.amount));
    }
    return true;
}

bool ReadRewardList(iDynBuffer& stream, iRewardList& list)
{
    uint16_t count = 0;
    // Checking the whole list's size up front lets the reads in the loop go unchecked: a count of
    // 3 needs 27 bytes left.
    if (!stream.ReadValue(count) || uint32_t{count} * cItemSize > stream.GetRemaining()) {
        return false;
    }
    iRewardList read;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t type = 0;
        uint32_t parameter = 0;
        uint32_t amount = 0;
        stream.ReadValue(type);
        stream.ReadValue(parameter);
        stream.ReadValue(amount);
        const iReward item{type, static_cast<int32_t>(parameter), static_cast<int32_t>(amount)};
        if (!IsValidItem(item)) {
            return false;
        }
        read.PushBack(item);
    }
    list = std::move(read);
    return true;
}
