// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleRoster: the groups one side fights with, made from its army and written back into it.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "world/iArmy.h"

#include <cstdint>

class iBattleController;
class iBattleGroup;
class iBattleMember;

// Owns its groups; dead groups stay in it until the battle is destroyed.
class iBattleRoster
{
public:
    explicit iBattleRoster(iBattleController& sink) : m_sink(&sink) {}
    ~iBattleRoster();
    iBattleRoster(const iBattleRoster&) = delete;
    iBattleRoster& operator=(const iBattleRoster&) = delete;

    iBattleMember& Owner() const { return *m_owner; }
    const iDynArray<iBattleGroup*>& Groups() const { return m_groups; }

    // One group per occupied army slot, in slot order, with the army's morale modifier.
    void Build(const iArmy& army, iBattleMember& owner);
    // A summoned group: no army slot, no morale modifier, placed on the cell (after its passability is set).
    iBattleGroup* AddGroup(const iArmyStack& stack, const iPoint& cell);
    void WriteBack(iArmy& army) const;
    // Over the living groups: count x gold cost (the surrender price), count x creature value.
    int64_t GoldValue() const;
    int64_t Strength() const;
    int32_t LivingGroups() const;
    // Creatures killed during the battle, less those raised again.
    int32_t Losses() const;

private:
    iBattleMember* m_owner = nullptr;
    iBattleController* m_sink;
    iDynArray<iBattleGroup*> m_groups;
};
