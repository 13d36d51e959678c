// SPDX-License-Identifier: GPL-3.0-or-later
// iReward: one reward item of map objects, events and the rewards dialog, and the reward list record.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

class iDynBuffer;

enum iRewardType : int32_t
{
    RIT_RESOURCE,      // parameter: resource 0-6; amount may be negative
    RIT_EXPERIENCE,    // amount: points
    RIT_SPELL_POINTS,  // amount may be negative
    RIT_TRAVEL_POINTS, // amount may be negative
    RIT_MORALE,        // until the next battle
    RIT_LUCK,          // until the next battle
    RIT_PRIMARY_SKILL, // parameter: 0 attack, 1 defence, 2 power, 3 knowledge
    RIT_ARTIFACT,      // parameter: artifact id (in templates: an artifact value, 0 any)
    RIT_SPELL,         // parameter: spell id (in templates: a spell level, 0 any)
    RIT_CREATURES,     // parameter: creature type; amount: count
    RIT_COUNT
};

struct iReward
{
    int32_t type = RIT_RESOURCE;
    int32_t parameter = 0;
    int32_t amount = 0;

    bool operator==(const iReward&) const = default;
};

using iRewardList = iDynArray<iReward>;

// False, with nothing written, when the list passes the u16 count. u16 count, then per item u8 type, u32 parameter, u32
// amount (signed).
bool WriteRewardList(iDynBuffer& stream, const iRewardList& list);
// Replaces the list by the items read. The reader checks what every list shares: the type, a resource
// index, a primary skill, a creature type and a creature count of at least 0. What an artifact or spell
// parameter means depends on the list (a game data template or a map object), so its caller checks it.
// On failure the list is unchanged.
bool ReadRewardList(iDynBuffer& stream, iRewardList& list);
