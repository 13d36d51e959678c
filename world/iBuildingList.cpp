// SPDX-License-Identifier: GPL-3.0-or-later
// iBuildingList: prerequisites, build states, the buildings' operations and the buildings record.
#include "world/iBuildingList.h"

#include "shell/iDynBuffer.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

namespace {

// Owns a castle's buildings, works out which can be built, passes events on to the built ones and
// reads and writes the buildings record. The record's mode decides how buildings come back: with
// state, each loads its own data and counts as activated; without it, or by default, they are only
// marked built and wait for ActivateBuilt. Day, week and owner events reach every built building,
// while hero events also require activation.
enum BuildingsMode : uint8_t
{
    BM_DEFAULT,
    BM_LIST,
    BM_LIST_WITH_STATE,
};

} // namespace

iBuildingList::~iBuildingList()
{
    for (iBuilding* building : m_buildings) {
        delete building;
    }
}

iBuilding* iBuildingList::Find(int32_t id) const
{
    for (iBuilding* building : m_buildings) {
        if (building->GetId() == id) {
            return building;
        }
    }
    return nullptr;
}

iBuilding* iBuildingList::FindBuilt(int32_t id) const
{
    iBuilding* building = Find(id);
    return building && building->IsBuilt() ? building : nullptr;
}

// Walks the prerequisites of prerequisites, adding each missing id once. If A needs B and B needs
// C, with neither built, the result is B, C.
void iBuildingList::CollectMissingPrereqs(const iBuilding& building, iDynArray<int32_t>& ids) const
{
    for (int32_t id : building.GetDesc().prerequisites) {
        // -1 marks an empty slot. An id already listed was followed when it was added, so it is
        // not walked again.
        if (id == -1 || ids.Find(id) >= 0) {
            continue;
        }
        const iBuilding* prerequisite = Find(id);
        if (!prerequisite || !prerequisite->IsBuilt()) {
            ids.PushBack(id);
        }
        // Built prerequisites are followed too, so a gap below one still counts. As they are not
        // listed, nothing would stop the recursion if built buildings required each other in a
        // circle.
        if (prerequisite) {
            CollectMissingPrereqs(*prerequisite, ids);
        }
    }
}

// Recomputes the state of the unbuilt buildings only. Without an owner there are no resources to
// compare, so the states stay as they are.
void iBuildingList::UpdateStates(bool canBuild)
{
    const iPlayer* owner = m_castle->GetOwnerPlayer();
    if (!owner) {
        return;
    }
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt()) {
            continue;
        }
        const iBuildingDesc& desc = building->GetDesc();
        const bool affordable = iResourceSet::TimesAffordable(owner->Resources(), desc.cost) != 0;
        int32_t state = affordable ? BS_AVAILABLE : BS_UNAFFORDABLE;
        // This and a missing prerequisite outrank the price: a building that is both too dear and
        // locked shows BS_UNAVAILABLE, not BS_UNAFFORDABLE.
        if (!canBuild) {
            state = BS_UNAVAILABLE;
        } else if (desc.prerequisites[0] != -1 || desc.prerequisites[1] != -1) {
            iDynArray<int32_t> missing;
            CollectMissingPrereqs(*building, missing);
            if (!missing.IsEmpty()) {
                state = BS_UNAVAILABLE;
            }
        }
        building->SetState(state);
    }
}

void iBuildingList::ActivateBuilt()
{
    for (iBuilding* building : m_buildings) {
        // Buildings loaded with their state are already activated; running the set-up again would
        // replace a guild's spells or a tavern's rumour.
        if (building->IsBuilt() && !building->IsActivated()) {
            building->Activate();
        }
    }
}

void iBuildingList::NewDay()
{
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt()) {
            building->NewDay();
        }
    }
}

void iBuildingList::NewWeek(const iWeekInfo& week)
{
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt()) {
            building->NewWeek(week);
        }
    }
}

void iBuildingList::OnHeroEnter(iHero& hero)
{
    for (iBuilding* building : m_buildings) {
        // A building not yet activated receives the hero through Activate. Telling it here as well
        // would make a tavern give its morale twice.
        if (building->IsBuilt() && building->IsActivated()) {
            building->OnHeroEnter(hero);
        }
    }
}

void iBuildingList::OnHeroLeave(iHero& hero)
{
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt() && building->IsActivated()) {
            building->OnHeroLeave(hero);
        }
    }
}

void iBuildingList::OnHeroRestored(iHero& hero)
{
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt() && building->IsActivated()) {
            building->OnHeroRestored(hero);
        }
    }
}

void iBuildingList::OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
{
    for (iBuilding* building : m_buildings) {
        // Activation does not matter here, so buildings read from a file give their stats as soon
        // as the castle gets its first owner.
        if (building->IsBuilt()) {
            building->OnOwnerChange(newOwner, oldOwner);
        }
    }
}

void iBuildingList::BuildDefaults()
{
    // The second id is the first of a block of six per nation: nation 2 gives 12. An id this
    // castle lacks is skipped.
    for (int32_t id : {int32_t{BLD_TAVERN}, 6 * m_castle->GetNation()}) {
        if (iBuilding* building = Find(id)) {
            // Only the state changes; OnBuilt does not run, and the set-up is left to
            // ActivateBuilt.
            building->SetState(BS_BUILT);
        }
    }
}

bool iBuildingList::Save(iDynBuffer& stream) const
{
    return WriteBuilt(stream, true);
}

void iBuildingList::SaveBuiltList(iDynBuffer& stream) const
{
    // Without state the buildings return unactivated, so ActivateBuilt gives them a fresh set-up.
    WriteBuilt(stream, false);
}

bool iBuildingList::WriteBuilt(iDynBuffer& stream, bool withState) const
{
    uint16_t built = 0;
    for (const iBuilding* building : m_buildings) {
        // Counted in a pass of its own because the number precedes the entries in the record.
        built += building->IsBuilt();
    }
    stream.WriteValue(uint8_t{withState ? BM_LIST_WITH_STATE : BM_LIST});
    stream.WriteValue(built);
    for (uint32_t index = 0; index < m_buildings.GetSize(); ++index) {
        const iBuilding* building = m_buildings[index];
        if (building->IsBuilt()) {
            // The position in m_buildings, not the building id, so the list must have the same
            // order when the record is loaded.
            stream.WriteValue(static_cast<uint16_t>(index));
            // Load reads this byte to stay in step but ignores its value.
            stream.WriteValue(uint8_t{1});
            if (withState && !building->Save(stream)) {
                return false;
            }
        }
    }
    return true;
}

bool iBuildingList::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t mode = 0;
    if (!stream.ReadValue(mode)) {
        return false;
    }
    if (mode == BM_DEFAULT) {
        BuildDefaults();
        return true;
    }
    if (mode != BM_LIST && mode != BM_LIST_WITH_STATE) {
        return true; // nothing built, nothing follows
    }
    uint16_t count = 0;
    if (!stream.ReadValue(count) || count > m_buildings.GetSize()) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t index = 0;
        uint8_t marker = 0;
        // The list must start with nothing built: a building that is already built, as after a
        // repeated index, makes the load fail. Entries read before a failure stay built.
        if (!stream.ReadValue(index) || !stream.ReadValue(marker) || index >= m_buildings.GetSize() ||
            m_buildings[index]->IsBuilt()) {
            return false;
        }
        iBuilding* building = m_buildings[index];
        building->SetState(BS_BUILT);
        // A building's own Load must consume exactly what its Save wrote, since the next entry
        // follows directly with no length in between.
        if (mode == BM_LIST_WITH_STATE && !building->Load(stream, context)) {
            return false;
        }
    }
    return true;
}
