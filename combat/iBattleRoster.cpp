// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleRoster: building a side's groups and summing over them.
#include "combat/iBattleRoster.h"

#include "combat/iBattleGroup.h"
#include "world/iResourceSet.h"

#include <algorithm>

// Builds the groups of one side, owns them and sums over them for the rest of the battle. Build
// makes them from the army and sets the owner, AddGroup adds summoned ones, and WriteBack returns
// the results. The destructor deletes them, so pointers handed out earlier end with the roster.
iBattleRoster::~iBattleRoster()
{
    for (iBattleGroup* group : m_groups) {
        delete group;
    }
}

void iBattleRoster::Build(const iArmy& army, iBattleMember& owner)
{
    m_owner = &owner;
    const int32_t morale = army.MoraleModifier();
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        if (!army[slot].IsEmpty() && army[slot].count > 0) {
            // Empty slots are skipped, so a group's place in the list can differ from its slot;
            // the slot is passed along for that reason.
            m_groups.PushBack(new iBattleGroup(army[slot], slot, owner, *m_sink, morale));
        }
    }
}

iBattleGroup* iBattleRoster::AddGroup(const iArmyStack& stack, const iPoint& cell)
{
    // Needs the owner set by Build. The -1 marks a group without an army slot.
    iBattleGroup* group = new iBattleGroup(stack, -1, *m_owner, *m_sink, 0);
    m_groups.PushBack(group);
    group->SetPos(cell);
    return group;
}

void iBattleRoster::WriteBack(iArmy& army) const
{
    for (iBattleGroup* group : m_groups) {
        group->WriteBack(army);
    }
}

int64_t iBattleRoster::GoldValue() const
{
    int64_t sum = 0;
    for (const iBattleGroup* group : m_groups) {
        if (group->IsAlive()) {
            // Widened before multiplying, so a large stack cannot overflow 32 bits.
            sum += int64_t{group->Count()} * group->Creature().cost[RES_GOLD];
        }
    }
    return sum;
}

int64_t iBattleRoster::Strength() const
{
    int64_t sum = 0;
    for (const iBattleGroup* group : m_groups) {
        if (group->IsAlive()) {
            sum += int64_t{group->Count()} * group->Creature().value;
        }
    }
    return sum;
}

int32_t iBattleRoster::LivingGroups() const
{
    int32_t living = 0;
    for (const iBattleGroup* group : m_groups) {
        living += group->IsAlive() ? 1 : 0;
    }
    return living;
}

int32_t iBattleRoster::Losses() const
{
    int64_t sum = 0;
    for (const iBattleGroup* group : m_groups) {
        sum += group->Losses();
    }
    // Capped, not wrapped, if the sum exceeds the 32-bit range.
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}
