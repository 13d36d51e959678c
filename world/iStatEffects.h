// SPDX-License-Identifier: GPL-3.0-or-later
// iStatEffects: a hero's timed changes of one stat each, kept in its derived stats while they last.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iStatSet.h"

#include <cstdint>

enum EffectDuration : int32_t
{
    ED_DAY,    // ends at the next new day
    ED_WEEK,   // ends at the next new week
    ED_BATTLE, // ends after the next battle
    ED_COUNT
};

// Visitable constructions mark their effects with this bit and their template index.
inline constexpr uint32_t cVisitEffectSource = 0x80000000u;

struct iHeroEffect
{
    uint32_t source; // what granted it, so a later visit can recognise it
    int32_t stat;    // stat index, or -1 for a marker that changes no stat
    int32_t duration;
    int32_t amount;

    bool operator==(const iHeroEffect&) const = default;
};

class iStatEffects
{
public:
    explicit iStatEffects(iStatSet& derived) : m_derived(&derived) {}
    iStatEffects(const iStatEffects&) = delete;
    iStatEffects& operator=(const iStatEffects&) = delete;

    const iDynArray<iHeroEffect>& List() const { return m_effects; }
    void Add(const iHeroEffect& effect);
    void RemoveAt(uint32_t index);
    void RemoveByDuration(int32_t duration);
    bool HasSource(uint32_t source) const;

private:
    iStatSet* m_derived;
    iDynArray<iHeroEffect> m_effects;
};
