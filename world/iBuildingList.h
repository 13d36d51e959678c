// SPDX-License-Identifier: GPL-3.0-or-later
// iBuildingList: the buildings of one castle, their build states and the buildings record.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iBuilding.h"

#include <cstdint>
#include <memory>

// The buildings of one castle, in building-id order; a building's list index is what the record stores.
class iBuildingList
{
public:
    explicit iBuildingList(iCastle& castle) : m_castle(&castle) {}
    ~iBuildingList();
    iBuildingList(const iBuildingList&) = delete;
    iBuildingList& operator=(const iBuildingList&) = delete;

    void Append(std::unique_ptr<iBuilding> building) { m_buildings.PushBack(building.release()); }
    uint32_t GetCount() const { return m_buildings.GetSize(); }
    iBuilding* At(uint32_t index) const { return m_buildings[index]; }
    iBuilding* Find(int32_t id) const;
    iBuilding* FindById(int32_t id) const { return Find(id); }
    // The built building of that id, or null.
    iBuilding* FindBuilt(int32_t id) const;
    const iBuilding* const* begin() const { return m_buildings.begin(); }
    const iBuilding* const* end() const { return m_buildings.end(); }
    iBuilding* const* begin() { return m_buildings.begin(); }
    iBuilding* const* end() { return m_buildings.end(); }

    // Appends, depth first and each once, the ids of the building's prerequisites that are not built.
    void CollectMissingPrereqs(const iBuilding& building, iDynArray<int32_t>& ids) const;
    void UpdateStates(bool canBuild);

    // The building operations of the same meaning on every built building, in list order. The hero's
    // entering and leaving reach only buildings that have been activated: a building made built by a map
    // meets the hero standing in it when it is activated.
    void ActivateBuilt();
    void NewDay();
    void NewWeek(const iWeekInfo& week);
    void OnHeroEnter(iHero& hero);
    void OnHeroLeave(iHero& hero);
    void OnHeroRestored(iHero& hero);
    void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner);

    // Mode 2: the built buildings in list order, each as u16 list index, u8 marker 1 and its state record.
    bool Save(iDynBuffer& stream) const;
    // As a map stores them: mode 1, the built buildings in list order without their state.
    void SaveBuiltList(iDynBuffer& stream) const;
    // Mode 0 builds the nation's default buildings, modes 1 and 2 the listed ones (mode 2 with their state);
    // other modes build nothing. A list index outside the list or listed twice rejects the record.
    bool Load(iDynBuffer& stream, const iRecordContext& context);
    // The tavern and the nation's first dwelling become built (not activated).
    void BuildDefaults();

private:
    bool WriteBuilt(iDynBuffer& stream, bool withState) const;

    iCastle* m_castle;
    iDynArray<iBuilding*> m_buildings; // owned
};
