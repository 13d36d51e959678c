// SPDX-License-Identifier: GPL-3.0-or-later
// iStatSet: the 45 stats shared by heroes, players, battle sides, templates and artifacts.
#pragma once

#include <cstdint>

inline constexpr int32_t STAT_COUNT = 45;

// One index means the same stat in a hero's two layers, a player's set, a battle side's modifiers and the
// stat lists of templates and artifacts.
enum StatIndex : int32_t
{
    STAT_ATTACK = 0,
    STAT_DEFENCE = 1,
    STAT_POWER = 2,
    STAT_KNOWLEDGE = 3,
    STAT_TRAVEL_BONUS = 4,    // travel points added per day
    STAT_LOGISTICS = 5,       // travel points percent
    STAT_PATHFINDING = 6,     // percent taken off the extra cost of rough terrain
    STAT_SCOUTING = 7,        // sight radius added
    STAT_UNUSED = 8,          // carried, summed and saved; no rule reads it
    STAT_BALLISTICS = 9,      // siege skill
    STAT_LEARNING = 10,       // experience percent
    STAT_DIPLOMACY = 11,      // percent
    STAT_NECROMANCY = 12,     // percent
    STAT_SORCERY = 13,        // spell damage percent
    STAT_MYSTICISM = 14,      // spell points regained per day on top of 1
    STAT_INTELLIGENCE = 15,   // maximum spell points percent
    STAT_WISDOM = 16,         // a spell of level value v can be learnt when v < this + 2
    STAT_MASTERY_AIR = 17,    // 17 to 20: mastery of air, earth, fire, water
    STAT_RESIST_AIR = 21,     // 21 to 24: resistance percent against air, earth, fire, water spells
    STAT_ARCHERY = 25,        // ranged damage percent
    STAT_OFFENSE = 26,        // melee damage percent
    STAT_RANGED_DEFENCE = 27, // percent taken off ranged damage received
    STAT_MELEE_DEFENCE = 28,  // percent taken off melee damage received
    STAT_ARMORER = 29,        // percent taken off all damage received
    STAT_RANGED_ATTACK = 30,  // attack added when shooting
    STAT_MELEE_ATTACK = 31,   // attack added in melee
    STAT_MAGIC_RESIST = 32,   // percent
    STAT_HIT_POINTS = 33,     // added to each creature
    STAT_SPEED = 34,          // added to each creature
    STAT_MORALE = 35,
    STAT_LUCK = 36,
    STAT_RETALIATIONS = 37, // extra retaliations per battle round
    STAT_INCOME_GOLD = 38,  // 38 to 44: daily income of the seven resources
};

constexpr bool IsStatIndex(int32_t stat)
{
    return stat >= 0 && stat < STAT_COUNT;
}

struct iStatSet
{
    int32_t values[STAT_COUNT] = {};

    int32_t& operator[](int32_t stat) { return values[stat]; }
    int32_t operator[](int32_t stat) const { return values[stat]; }
    bool operator==(const iStatSet&) const = default;

    // Adds with two's-complement wrap-around: effects read from a file may carry any amount, and taking the
    // same amount off again restores the stat exactly.
    void Add(int32_t stat, int32_t amount)
    {
        values[stat] = static_cast<int32_t>(static_cast<uint32_t>(values[stat]) + static_cast<uint32_t>(amount));
    }
    void Remove(int32_t stat, int32_t amount)
    {
        values[stat] = static_cast<int32_t>(static_cast<uint32_t>(values[stat]) - static_cast<uint32_t>(amount));
    }

    void Clear()
    {
        for (int32_t& v : values)
            v = 0;
    }
    bool IsZero() const
    {
        for (int32_t v : values)
            if (v != 0)
                return false;
        return true;
    }
    // Element by element, wrapping as Add and Remove do, so that adding a set and taking it off again
    // always restores every stat.
    iStatSet& operator+=(const iStatSet& other)
    {
        for (int32_t i = 0; i < STAT_COUNT; ++i)
            Add(i, other.values[i]);
        return *this;
    }
    iStatSet& operator-=(const iStatSet& other)
    {
        for (int32_t i = 0; i < STAT_COUNT; ++i)
            Remove(i, other.values[i]);
        return *this;
    }
};
