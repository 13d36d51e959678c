// SPDX-License-Identifier: GPL-3.0-or-later
// The game's constant tables: creatures, castle buildings, starting resources and hero flag offsets.
#pragma once

#include "world/iResourceSet.h"

#include <array>
#include <cstdint>

inline constexpr int32_t CREAT_COUNT = 45;
inline constexpr int32_t BLD_COUNT = 74;
inline constexpr int32_t DIFFICULTY_COUNT = 5;

// Creature ability bits; the creature information lists each set bit by text 1088 + bit.
enum CreatureAbility : uint32_t
{
    CA_DOUBLE_SHOT = 0x1,
    CA_DOUBLE_ATTACK = 0x2,
    CA_NO_MELEE_PENALTY = 0x4,
    CA_NO_RETALIATION = 0x8,
    CA_UNLIMITED_RETALIATION = 0x10,
    CA_TWO_HEX_ATTACK = 0x20,
    CA_ATTACK_ALL_ADJACENT = 0x40,
    CA_DEATH_CLOUD = 0x80,
    CA_UNDEAD = 0x100,
    CA_LIFELESS = 0x200,
    CA_REGENERATES = 0x400,
    CA_CHARGE = 0x800,
    CA_IMMUNE_AIR = 0x1000,
    CA_IMMUNE_EARTH = 0x2000,
    CA_IMMUNE_FIRE = 0x4000,
    CA_IMMUNE_WATER = 0x8000,
    CA_MAGIC_RESIST_40 = 0x10000,
    CA_SPELL_DAMAGE_25 = 0x20000,
    CA_RAISES_GHOSTS = 0x40000,
    CA_DESTROY_HALF = 0x80000,
    CA_DRAIN_LIFE = 0x100000,
    CA_BIT_COUNT = 21
};

struct iCreatureDesc
{
    uint8_t level;  // 1 to 6
    uint8_t nation; // 0 neutral, 1 to 6 for castle nations 0 to 5
    uint8_t attack;
    uint8_t defence;
    uint8_t speed;
    uint8_t cells; // battlefield cells taken: 1 or 2
    uint8_t move;  // 0 walks, 1 flies
    uint8_t shots; // ranged shots per battle; 0 without a ranged attack
    uint16_t hitPoints;
    uint16_t minDamage;
    uint16_t maxDamage;
    iResourceSet cost;
    uint16_t growth; // creatures per week in a dwelling
    uint16_t value;  // worth of one creature; an army's strength sums count x value
    uint32_t abilities;
};

struct iBuildingDesc
{
    int32_t kind; // building class 0 to 14
    iResourceSet cost;
    int32_t prerequisites[2]; // building ids, -1 for none
    uint16_t sizeMask;        // bit s: exists in castles of size s (1 to 3)
    uint16_t nationMask;      // bit n: exists in castles of nation n (0 to 5)
    int32_t param1;
    int32_t param2;
};

struct iFlagOffset
{
    int32_t dx;
    int32_t dy;
};

extern const std::array<iCreatureDesc, CREAT_COUNT> gCreatureDesc;
extern const std::array<iBuildingDesc, BLD_COUNT> gBuildingDesc;
// Row (computer ? 5 : 0) + difficulty.
extern const std::array<iResourceSet, 2 * DIFFICULTY_COUNT> gStartingResources;
// [facing 0-7][walk frame 0-8].
extern const std::array<std::array<iFlagOffset, 9>, 8> gHeroFlagOffsets;

inline const iResourceSet& StartingResources(bool computer, int32_t difficulty)
{
    return gStartingResources[(computer ? DIFFICULTY_COUNT : 0) + difficulty];
}
