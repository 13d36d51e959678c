// SPDX-License-Identifier: GPL-3.0-or-later
// iArmy: seven creature stacks, the army every side of the world carries, with the random choices the rules share.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iResourceSet.h"

#include <cstdint>
#include <span>

class iDynBuffer;

inline constexpr int32_t ARMY_SLOTS = 7;
// Counts saturate here instead of wrapping: weekly growth and merges have no other limit.
inline constexpr int32_t cMaxStackCount = INT32_MAX;

constexpr bool IsCreatureType(int32_t type)
{
    return type >= 0 && type < 45;
}

// a + b for counts, never above cMaxStackCount.
int32_t AddCounts(int32_t a, int32_t b);

struct iArmyStack
{
    int32_t type = -1; // creature type 0-44, -1 for an empty slot
    int32_t count = 0; // 0 in an empty slot

    bool IsEmpty() const { return type == -1; }
    void Reset() { *this = {}; }
    // A stack with a type and count 0 (a map's "random size") gets a random guard size; others stay.
    void FillEmptyCount(uint32_t& random);
    // Weekly growth by the creature's level, w weeks in a row.
    void Grow(int32_t weeks);
    bool operator==(const iArmyStack&) const = default;
};

class iArmy
{
public:
    const iArmyStack& operator[](int32_t slot) const { return m_stacks[slot]; }
    iArmyStack& operator[](int32_t slot) { return m_stacks[slot]; }
    const iArmyStack* begin() const { return m_stacks; }
    const iArmyStack* end() const { return m_stacks + ARMY_SLOTS; }

    void Clear();
    void ResetSlot(int32_t slot) { m_stacks[slot].Reset(); }
    void SetStack(int32_t slot, int32_t type, int32_t count) { m_stacks[slot] = {type, count}; }
    // No slot holds a type.
    bool IsEmpty() const;

    // Some slot is empty or already holds the type.
    bool HasRoomFor(int32_t type) const;
    // Into the first slot of the type, else the first empty slot; false (unchanged) when neither exists.
    bool AddCreatures(int32_t type, int32_t count);
    // Every later stack of a type joins the earliest stack of that type; true when any did.
    bool MergeSameTypes();

    // Sum of count x value; 64 bits, since large stacks pass the 32-bit range.
    int64_t Strength() const;
    // The lowest speed of a stack, never above 21; 21 for an empty army.
    int32_t SlowestSpeed() const;
    // The type of the highest creature value (earliest on ties, value 0 never); -1 for none.
    int32_t StrongestType() const;
    // The slot of the lowest creature value, or of the lowest count x value; earliest on ties, -1 for none.
    int32_t CheapestStack() const;
    int32_t WeakestStack() const;
    // +1 down to -3 by the number of nations, one less when undead are in the army.
    int32_t MoraleModifier() const;
    // FillEmptyCount on slots 0 to 6, in that order.
    void FillEmptyCounts(uint32_t& random);

    bool operator==(const iArmy&) const = default;

private:
    iArmyStack m_stacks[ARMY_SLOTS];
};

// The stack record: i16 creature type (-1 empty), u32 count. ReadArmyStack leaves the type to the caller
// (wandering monsters store codes above the creature table there) and fails on a short read or a count
// above cMaxStackCount.
void WriteArmyStack(iDynBuffer& stream, const iArmyStack& stack);
bool ReadArmyStack(iDynBuffer& stream, iArmyStack& stack);
// Seven stack records in slot order. The reader accepts creature types -1 and 0-44 and counts up to
// cMaxStackCount; an empty slot reads with count 0. On failure the army is unchanged.
void WriteArmy(iDynBuffer& stream, const iArmy& army);
bool ReadArmy(iDynBuffer& stream, iArmy& army);

// An index drawn in proportion to the weights; -1, without drawing, for no weights or a zero sum.
int32_t WeightedPick(uint32_t& random, std::span<const uint8_t> weights);
// Appends the ids 0-44 whose kind, level and school bits are all set in the packed masks (bits 0-7 kinds,
// 8-15 levels, 16-23 schools), then, unless maximum is 0, removes random entries down to the maximum.
// Returns the list's count.
int32_t PickRandomSpells(uint32_t& random, iDynArray<uint16_t>& list, uint32_t masks, int32_t maximum);
// 50 to 149.
int32_t RandomStartExperience(uint32_t& random);
// "day month year", with " (h:mm)" when asked; minutes count from 1 January 1601.
iString FormatTimestamp(uint32_t minutes, bool withTime);

// Debug console listings.
void DumpArmy(const iArmy& army, const iString& title);
void DumpResources(const iResourceSet& resources, bool showZeros);
