// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroTemplate: the definition of one hero, from which each game makes its hero.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iResourceSet.h"
#include "world/iStatSet.h"

#include <cstdint>

inline constexpr int32_t HERO_CLASS_COUNT = 6; // Knight, Barbarian, Wizard, Warlock, Sorceress, Necromancer
inline constexpr int32_t SECSKILL_COUNT = 22;
inline constexpr int32_t SECSKILL_LEVELS = 3; // 0 basic, 1 advanced, 2 expert

struct iSecSkill
{
    uint8_t skill;
    uint8_t level;

    bool operator==(const iSecSkill&) const = default;
};

struct iHeroTemplate
{
    uint16_t index = 0;
    uint16_t nameText = 0;
    int32_t heroClass = 0;
    int32_t smallPortrait = 0;
    int32_t largePortrait = 0;
    iStatSet baseStats;
    iDynArray<iSecSkill> skills;
    iDynArray<uint16_t> spells;
    iResourceSet cost;
};
