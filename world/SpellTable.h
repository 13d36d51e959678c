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
// Spell id s is named by text cSpellNameText + s, described at mastery m by text
// cSpellDescriptionText + 4 x s + m, and pictured by sprite cSpellSprite + s.
inline constexpr uint16_t cSpellNameText = 1205;
inline constexpr uint16_t cSpellDescriptionText = 1250;
inline constexpr int32_t cSpellSprite = 768;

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

// The class of a spell's object (the table's type byte).
enum SpellType : uint8_t
{
    SPT_DAMAGE,
    SPT_EFFECT,
    SPT_DISRUPT,
    SPT_RESURRECT,
    SPT_SUMMON,
    SPT_DAMAGE_MODE,
    SPT_BLIND,
    SPT_EARTHQUAKE,
    SPT_DISPEL,
    SPT_CURE,
    SPT_TOWN_PORTAL,
    SPT_ANTI_MAGIC,
    SPT_PRAYER,
    SPT_VISIONS,
    SPT_COUNT
};

// Which battle groups a spell may be cast on: a group passes only when every condition that applies to it
// has its bit set.
enum SpellTargetFlag : int16_t
{
    STF_OWN_SIDE = 1,
    STF_OTHER_SIDE = 2,
    STF_UNDEAD = 4,
    STF_LIFELESS = 8,
    STF_LIVING = 16, // neither undead nor lifeless
    STF_MELEE = 32,  // creatures without shots
    STF_SHOOTER = 64,
};

// Where a spell lands. The battle finds the cells of each shape.
enum SpellTargetMode : int16_t
{
    STM_MAP,        // an adventure-map spell
    STM_NO_TARGET,  // a summoning
    STM_WALLS,      // the castle walls
    STM_GROUP,      // one group
    STM_BLAST,      // the target cell and its 6 neighbours
    STM_WIDE_BLAST, // the target cell and the 18 cells within two steps
    STM_RING,       // the 6 cells around the target cell
    STM_ALL,        // every group that passes the target filter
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

// The lasting effects a spell can leave on a battle group, by the table's effect index.
inline constexpr int32_t SPELL_EFFECT_COUNT = 23;
// A negative effect harms its bearer (Cure removes those); a positive one helps it.
bool IsNegativeSpellEffect(int32_t effect);
// The name shown for the effect: the name of the spell that leaves it.
uint16_t SpellEffectNameText(int32_t effect);
