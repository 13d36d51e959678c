// SPDX-License-Identifier: GPL-3.0-or-later
// The constant spell table: kind, level, school, class, cost, effect and the four mastery rows of each spell.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t SPELL_COUNT = 45;
inline constexpr int32_t SPELL_SCHOOL_COUNT = 4; // air, earth, fire, water
inline constexpr int32_t SPELL_LEVEL_COUNT = 5;  // stored 0 to 4
inline constexpr int32_t MASTERY_COUNT = 4;      // none, basic, advanced, expert
inline constexpr uint8_t cNoSpellEffect = 255;

enum SpellKind : uint8_t
{
    SPK_MAP = 0,
    SPK_BATTLE = 1,
};

enum SpellSchool : uint8_t
{
    SPS_AIR,
    SPS_EARTH,
    SPS_FIRE,
    SPS_WATER,
};

struct iSpellMasteryRow
{
    int16_t targetFlags;
    int16_t targetMode;
    int16_t param1;
    int16_t param2;
};

struct iSpellDesc
{
    uint8_t kind;   // SpellKind
    uint8_t level;  // 0 to 4 for spell levels 1 to 5
    uint8_t school; // SpellSchool
    uint8_t type;   // class of the spell object, 0 to 13
    uint8_t cost;   // spell points
    uint8_t effect; // lasting effect on a battle group, cNoSpellEffect for none
    std::array<iSpellMasteryRow, MASTERY_COUNT> rows;
};

extern const std::array<iSpellDesc, SPELL_COUNT> gSpellDesc;

constexpr bool IsSpellId(int32_t id)
{
    return id >= 0 && id < SPELL_COUNT;
}
