// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroArtifacts: equipping and stashing a hero's artifacts.
#include "world/iHeroArtifacts.h"

#include "world/iArtifactMgr.h"
#include "world/iHero.h"

namespace {

// Keeps a hero's worn artifacts and backpack as plain ids and decides where a new one goes.
// EquipOrStash and EquipBest look up the template, test whether the hero can use it, then either
// wear it or fall back to the backpack. Bonuses follow the slots: Equip attaches an artifact to
// the hero and Take detaches it, so code that moves a worn artifact has to go through that pair.
// The table below maps each slot to the kind it accepts; several slots share a kind, such as 5 and
// 6 with kind 5.
constexpr int32_t cSlotKinds[ART_SLOT_COUNT] = {0, 1, 2, 4, 4, 5, 5, 3, 6, 7, 8, 8, 8, 8};
constexpr const char16_t* cSlotNames[ART_SLOT_COUNT] = {
    u"Head",      u"Neck", u"Torso", u"Left hand", u"Right hand", u"Left fingers", u"Right fingers",
    u"Shoulders", u"Legs", u"Feet",  u"Misc 1",    u"Misc 2",     u"Misc 3",       u"Misc 4",
};

} // namespace

int32_t ArtifactSlotKind(int32_t slot)
{
    return cSlotKinds[slot];
}

const char16_t* ArtifactSlotName(int32_t slot)
{
    return cSlotNames[slot];
}

iHeroArtifacts::iHeroArtifacts(iHero& hero) : m_hero(&hero)
{
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        m_equipment[slot] = {slot, cNoArtifact};
    }
}

bool iHeroArtifacts::IsSlotEmpty(int32_t slot) const
{
    return m_equipment[slot].artifact == cNoArtifact;
}

// The backpack does not count. Asking for cNoArtifact returns true as soon as one slot is empty.
bool iHeroArtifacts::HasEquipped(uint16_t artifact) const
{
    for (const iSlot& s : m_equipment) {
        if (s.artifact == artifact) {
            return true;
        }
    }
    return false;
}

// The slot must be empty and the id must have a template; neither is checked. Overwriting a worn
// id here would leave its bonuses on the hero, because nothing detaches them.
void iHeroArtifacts::Equip(const iArtifactMgr& artifacts, uint16_t artifact, int32_t slot)
{
    m_equipment[slot].artifact = artifact;
    artifacts.GetArtifact(artifact)->Attach(*m_hero);
}

uint32_t iHeroArtifacts::Count() const
{
    uint32_t count = m_backpack.GetSize();
    for (const iSlot& s : m_equipment) {
        count += s.artifact != cNoArtifact;
    }
    return count;
}

bool iHeroArtifacts::CanEquip(const iArtifactMgr& artifacts, uint16_t artifact) const
{
    const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact);
    return tmpl && tmpl->CanBeUsedBy(*m_hero);
}

// Applies the same tests as EquipBest, so true means that EquipBest would wear the artifact now.
bool iHeroArtifacts::CanImproveWith(const iArtifactMgr& artifacts, uint16_t artifact) const
{
    const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact);
    return tmpl && tmpl->CanBeUsedBy(*m_hero) && BestSlotFor(artifacts, *tmpl) >= 0;
}

void iHeroArtifacts::EquipOrStash(const iArtifactMgr& artifacts, uint16_t artifact)
{
    const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact);
    if (!tmpl) {
        return;
    }
    if (tmpl->CanBeUsedBy(*m_hero)) {
        for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
            // Worn artifacts are never displaced here. For kind 5 with slot 5 taken, slot 6 is
            // used; with both taken, the artifact is stowed.
            if (cSlotKinds[slot] == tmpl->GetSlotKind() && IsSlotEmpty(slot)) {
                Equip(artifacts, artifact, slot);
                return;
            }
        }
    }
    AddToBackpack(artifact);
}

void iHeroArtifacts::EquipBest(const iArtifactMgr& artifacts, uint16_t artifact)
{
    const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact);
    if (!tmpl) {
        return;
    }
    // -1 stands for both an artifact the hero cannot use and one that improves no slot; either is
    // stowed.
    const int32_t slot = tmpl->CanBeUsedBy(*m_hero) ? BestSlotFor(artifacts, *tmpl) : -1;
    if (slot < 0) {
        AddToBackpack(artifact);
        return;
    }
    if (!IsSlotEmpty(slot)) {
        // Take must run before Equip so that the old artifact's bonuses leave the hero before its
        // id is overwritten.
        AddToBackpack(Take(artifacts, true, static_cast<uint32_t>(slot)));
    }
    Equip(artifacts, artifact, slot);
}

int32_t iHeroArtifacts::BestSlotFor(const iArtifactMgr& artifacts, const iArtifactTemplate& artifact) const
{
    // Starting from the new artifact's own value means only a strictly cheaper one can be
    // replaced. With a new value of 10 and worn values 7 and 4, the slot with 4 is chosen; with 10
    // and 12 there is none.
    int32_t best = artifact.GetValue();
    int32_t candidate = -1;
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        if (cSlotKinds[slot] != artifact.GetSlotKind()) {
            continue;
        }
        if (IsSlotEmpty(slot)) {
            // An empty slot wins even when an earlier slot already gave a candidate to replace.
            return slot;
        }
        const int32_t value = artifacts.GetArtifact(GetEquipped(slot))->GetValue();
        if (value < best) {
            best = value;
            candidate = slot;
        }
    }
    return candidate;
}

uint16_t iHeroArtifacts::Take(const iArtifactMgr& artifacts, bool fromEquipment, uint32_t index)
{
    if (fromEquipment) {
        // The range is tested on the unsigned index first, so an oversized one never reaches the
        // slot array.
        if (index >= uint32_t{ART_SLOT_COUNT} || IsSlotEmpty(static_cast<int32_t>(index))) {
            return cNoArtifact;
        }
        const uint16_t artifact = m_equipment[index].artifact;
        artifacts.GetArtifact(artifact)->Detach(*m_hero);
        m_equipment[index].artifact = cNoArtifact;
        return artifact;
    }
    if (index >= m_backpack.GetSize()) {
        return cNoArtifact;
    }
    const uint16_t artifact = m_backpack[index];
    m_backpack.RemoveAt(index);
    return artifact;
}

uint16_t iHeroArtifacts::PopBackpack()
{
    return m_backpack.IsEmpty() ? cNoArtifact : m_backpack.PopBack();
}

void iHeroArtifacts::TakeAll(const iArtifactMgr& artifacts, iDynArray<uint16_t>& list)
{
    for (uint32_t slot = 0; slot < uint32_t{ART_SLOT_COUNT}; ++slot) {
        if (!IsSlotEmpty(static_cast<int32_t>(slot))) {
            // Going through Take removes the bonuses along with the id.
            list.PushBack(Take(artifacts, true, slot));
        }
    }
    TakeBackpack(list);
}

// The list must not be this hero's own backpack, or the clearing would lose everything.
void iHeroArtifacts::TakeBackpack(iDynArray<uint16_t>& list)
{
    list.Append(m_backpack);
    m_backpack.Clear();
}

void iHeroArtifacts::ListAll(iDynArray<uint16_t>& list) const
{
    for (const iSlot& s : m_equipment) {
        if (s.artifact != cNoArtifact) {
            list.PushBack(s.artifact);
        }
    }
    list.Append(m_backpack);
}

bool iHeroArtifacts::HasEquippedKind(const iArtifactMgr& artifacts, int32_t kind) const
{
    for (const iSlot& s : m_equipment) {
        // Compares the template's kind, which is separate from the slot kind. Empty slots are
        // skipped before the lookup.
        if (s.artifact != cNoArtifact && artifacts.GetArtifact(s.artifact)->GetKind() == kind) {
            return true;
        }
    }
    return false;
}
