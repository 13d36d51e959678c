// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroArtifacts: the fourteen equipment slots and the backpack of a hero.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

class iArtifactMgr;
class iArtifactTemplate;
class iHero;

inline constexpr int32_t ART_SLOT_COUNT = 14;

// The slot kind an equipment slot accepts (0 head ... 8 miscellaneous), and its name in the debug dump.
int32_t ArtifactSlotKind(int32_t slot);
const char16_t* ArtifactSlotName(int32_t slot);

class iHeroArtifacts
{
public:
    struct iSlot
    {
        int32_t slot;
        uint16_t artifact; // cNoArtifact for an empty slot
    };

    explicit iHeroArtifacts(iHero& hero);
    iHeroArtifacts(const iHeroArtifacts&) = delete;
    iHeroArtifacts& operator=(const iHeroArtifacts&) = delete;

    uint16_t GetEquipped(int32_t slot) const { return m_equipment[slot].artifact; }
    bool IsSlotEmpty(int32_t slot) const;
    // The record of an equipment slot, which the artifact widgets change in place (they attach and detach
    // the artifacts themselves).
    iSlot& Slot(int32_t slot) { return m_equipment[slot]; }
    const iDynArray<uint16_t>& Backpack() const { return m_backpack; }
    iDynArray<uint16_t>& Backpack() { return m_backpack; }
    bool HasEquipped(uint16_t artifact) const;
    // Some equipped artifact is of the kind (2 forbids spells in battle, 3 retreat and surrender).
    bool HasEquippedKind(const iArtifactMgr& artifacts, int32_t kind) const;
    // Occupied slots plus backpack entries.
    uint32_t Count() const;
    // The hero meets the artifact's requirements (level and secondary skill); false for an id that names none.
    bool CanEquip(const iArtifactMgr& artifacts, uint16_t artifact) const;
    // The hero can use the artifact and a slot of its kind is empty or holds a lower-valued artifact.
    bool CanImproveWith(const iArtifactMgr& artifacts, uint16_t artifact) const;

    // Stores the id in the empty slot and adds the artifact's bonuses to the hero.
    void Equip(const iArtifactMgr& artifacts, uint16_t artifact, int32_t slot);
    void AddToBackpack(uint16_t artifact) { m_backpack.PushBack(artifact); }
    // A human player's hero: into the first empty slot of its kind when the hero can use it, else into the
    // backpack.
    void EquipOrStash(const iArtifactMgr& artifacts, uint16_t artifact);
    // A computer player's hero (and the crown): into the first empty slot of its kind, else in place of the
    // lowest-valued artifact of that kind worth less (the first on ties), which goes to the backpack; into
    // the backpack when neither exists or the hero cannot use it.
    void EquipBest(const iArtifactMgr& artifacts, uint16_t artifact);

    // From the equipment: the slot's artifact taken off the hero; else the backpack entry at the index.
    // cNoArtifact for an empty slot or an index past the backpack.
    uint16_t Take(const iArtifactMgr& artifacts, bool fromEquipment, uint32_t index);
    // The last backpack entry, removed; cNoArtifact for an empty backpack.
    uint16_t PopBackpack();
    // Takes every artifact off, the equipped ones first (each detached from the hero), then the backpack, and
    // appends their ids to the list.
    void TakeAll(const iArtifactMgr& artifacts, iDynArray<uint16_t>& list);
    // Appends the backpack to the list and empties it.
    void TakeBackpack(iDynArray<uint16_t>& list);
    // Appends the equipped ids in slot order, then the backpack, removing nothing.
    void ListAll(iDynArray<uint16_t>& list) const;

private:
    // The slot EquipBest puts the artifact into (an empty one or the one to replace); -1 for none.
    int32_t BestSlotFor(const iArtifactMgr& artifacts, const iArtifactTemplate& artifact) const;

    iSlot m_equipment[ART_SLOT_COUNT];
    iDynArray<uint16_t> m_backpack;
    iHero* m_hero;
};
