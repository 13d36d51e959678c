// SPDX-License-Identifier: GPL-3.0-or-later
// iStatEffects: adding and ending a hero's timed effects.
#include "world/iStatEffects.h"

// Equal effects are not merged: adding one twice counts its amount twice, and each entry takes
// back its own share when it is removed.
void iStatEffects::Add(const iHeroEffect& effect)
{
    m_effects.PushBack(effect);
    if (effect.stat != -1) {
        m_derived->Add(effect.stat, effect.amount);
    }
}

void iStatEffects::RemoveAt(uint32_t index)
{
    const iHeroEffect& effect = m_effects[index];
    // The stat is restored first because effect refers into the list and must not be read once its
    // entry is gone.
    if (effect.stat != -1) {
        m_derived->Remove(effect.stat, effect.amount);
    }
    m_effects.RemoveAt(index);
}

void iStatEffects::RemoveByDuration(int32_t duration)
{
    // The index stays put after a removal, since an unchecked entry may now stand at i.
    for (uint32_t i = 0; i < m_effects.GetSize();) {
        if (m_effects[i].duration == duration) {
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

bool iStatEffects::HasSource(uint32_t source) const
{
    for (const iHeroEffect& effect : m_effects) {
        if (effect.source == source) {
            return true;
        }
    }
    return false;
}
