// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellBook: the spells a hero knows and those it has cast.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

class iGameData;
class iSpell;

class iSpellBook
{
public:
    // Both lists hold each id once, in the order learnt or first cast.
    const iDynArray<uint16_t>& Known() const { return m_known; }
    const iDynArray<uint16_t>& Cast() const { return m_cast; }
    bool Knows(uint16_t id) const { return m_known.Find(id) >= 0; }

    void AddKnown(uint16_t id);
    void AddKnownList(const iDynArray<uint16_t>& ids);
    void ClearKnown() { m_known.Clear(); }
    void AddCast(uint16_t id);

    // The spell object of the i-th known or cast spell; null past the list.
    const iSpell* GetSpell(const iGameData& data, uint32_t i) const;
    const iSpell* GetCastSpell(const iGameData& data, uint32_t i) const;

private:
    iDynArray<uint16_t> m_known;
    iDynArray<uint16_t> m_cast;
};
