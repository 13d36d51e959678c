// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellBook: the known and cast spell lists.
#include "world/iSpellBook.h"

#include "world/iGameData.h"

// The search before the append keeps ids unique, so learning a spell again leaves its place in the
// list unchanged.
void iSpellBook::AddKnown(uint16_t id)
{
    if (!Knows(id)) {
        m_known.PushBack(id);
    }
}

void iSpellBook::AddKnownList(const iDynArray<uint16_t>& ids)
{
    for (uint16_t id : ids) {
        AddKnown(id);
    }
}

// Whether the spell is known is not asked: the two lists are independent, and ClearKnown leaves
// this one as it is.
void iSpellBook::AddCast(uint16_t id)
{
    if (m_cast.Find(id) < 0) {
        m_cast.PushBack(id);
    }
}

const iSpell* iSpellBook::GetSpell(const iGameData& data, uint32_t i) const
{
    return i < m_known.GetSize() ? data.GetSpell(m_known[i]) : nullptr;
}

const iSpell* iSpellBook::GetCastSpell(const iGameData& data, uint32_t i) const
{
    return i < m_cast.GetSize() ? data.GetSpell(m_cast[i]) : nullptr;
}
