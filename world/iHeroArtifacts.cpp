// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroArtifacts: equipping and stashing a hero's artifacts.
#include "world/iHeroArtifacts.h"

#include "world/iArtifactMgr.h"
#include "world/iHero.h"

namespace {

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

bool iHeroArtifacts::HasEquipped(uint16_t artifact) const
{
    for (const iSlot& s : m_equipment) {
        if (s.artifact == artifact) {
            return true;
        }
    }
    return false;
}

void iHeroArtifacts::Equip(const iArtifactMgr& artifacts, uint16_t artifact, int32_t slot)
{
    m_equipment[slot].artifact = artifact;
    artifacts.GetArtifact(artifact)->Attach(*m_hero);
}

void iHeroArtifacts::TakeAll(const iArtifactMgr& artifacts, iDynArray<uint16_t>& list)
{
    for (iSlot& s : m_equipment) {
        if (s.artifact != cNoArtifact) {
            artifacts.GetArtifact(s.artifact)->Detach(*m_hero);
            list.PushBack(s.artifact);
            s.artifact = cNoArtifact;
        }
    }
    list.Append(m_backpack);
    m_backpack.Clear();
}

bool iHeroArtifacts::HasEquippedKind(const iArtifactMgr& artifacts, int32_t kind) const
{
    for (const iSlot& s : m_equipment) {
        if (s.artifact != cNoArtifact && artifacts.GetArtifact(s.artifact)->GetKind() == kind) {
            return true;
        }
    }
    return false;
}

bool iHeroArtifacts::CanEquip(const iArtifactMgr& artifacts, uint16_t artifact) const
{
    const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact);
    return tmpl && tmpl->CanBeUsedBy(*m_hero);
}
