// SPDX-License-Identifier: GPL-3.0-or-later
// iSightIndex: adding and removing the objects that players can know.
#include "world/iSightIndex.h"

#include "world/iMapIdentity.h"

uint32_t iMapIdentity::NextSerial()
{
    static uint32_t next = 0;
    return ++next;
}

void iSightIndex::Add(iRootObj& object, iMapIdentity& identity, SightRule rule, const iPoint& cell,
                      const iObjTemplate* castle)
{
    if (identity.m_sightSlot != 0) {
        return;
    }
    const uint32_t fogIndex = static_cast<uint32_t>(cell.x + 16 + (cell.y + 16) * m_fogWidth);
    m_entries.PushBack({&object, &identity, castle, cell, fogIndex, rule, 0});
    identity.m_sightSlot = m_entries.GetSize();
}

uint8_t iSightIndex::Remove(iMapIdentity& identity)
{
    if (identity.m_sightSlot == 0) {
        return 0;
    }
    const uint32_t slot = identity.m_sightSlot - 1;
    const uint8_t knownBy = m_entries[slot].knownBy;
    // The last entry takes the place: the order of the index is no order of the rules.
    m_entries[slot] = m_entries.Back();
    m_entries[slot].identity->m_sightSlot = slot + 1;
    m_entries.PopBack();
    identity.m_sightSlot = 0;
    return knownBy;
}

void iSightIndex::Clear()
{
    for (iSightEntry& entry : m_entries) {
        entry.identity->m_sightSlot = 0;
    }
    m_entries.Clear();
}
