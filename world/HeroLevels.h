// SPDX-License-Identifier: GPL-3.0-or-later
// Experience totals per level and the level-up offer of a primary and up to two secondary skills.
#pragma once

#include "world/iGameSink.h"

#include <cstdint>

class iSecSkills;

inline constexpr int32_t PRIMARY_SKILL_COUNT = 4; // attack, defence, spell power, knowledge
// The highest level whose experience total fits a hero's 32-bit experience; no hero rises above it.
inline constexpr int32_t cMaxHeroLevel = 75;
// What ExpForLevel answers above cMaxHeroLevel: more than any experience a hero can hold.
inline constexpr int64_t cUnreachableExperience = int64_t{INT32_MAX} + 1;

// The total experience a hero needs for the level (0 for levels 0 and 1).
int64_t ExpForLevel(int64_t level);

// Draws the offer for a hero of the class holding the skills, from the generator in this order: the primary
// skill, then the first and the second secondary skill (-1 each when there is none to offer).
iLevelUpOffer DrawLevelUpOffer(uint32_t& random, int32_t heroClass, const iSecSkills& skills);
