// SPDX-License-Identifier: GPL-3.0-or-later
// iTurnEntry: the caster's hero and the unit entry's view of its group.
#include "combat/iTurnEntry.h"

#include "combat/iBattleGroup.h"
#include "world/iBattleInfo.h"

iHero* iTurnEntry::GetHero() const
{
    return m_owner->Hero();
}

iUnitEntry::iUnitEntry(iBattleGroup& group) : iTypedObj(group.Side(), TEK_UNIT), m_group(&group) {}

void iUnitEntry::Rebind(iBattleGroup& group)
{
    m_group = &group;
    SetOwner(group.Side());
}

bool iUnitEntry::IsAlive() const
{
    return m_group->IsAlive();
}

bool iUnitEntry::NotWaited() const
{
    return !m_group->HasWaited();
}

int32_t iUnitEntry::Speed() const
{
    return m_group->Speed();
}
