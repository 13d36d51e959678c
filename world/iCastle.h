// SPDX-License-Identifier: GPL-3.0-or-later
// iCastle: a town on the map with its garrison, owner and buildings, and the castle record.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iBuilding.h"
#include "world/iMapCnst.h"

#include <cstdint>
#include <memory>

class iCastleTemplate;
class iDynBuffer;
class iGameData;
class iHero;
class iPlayer;
struct iRecordContext;
struct iWeekInfo;

inline constexpr int32_t cCastleGoldIncome = 500;
inline constexpr int32_t cTavernBuilding = 42;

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
    const iBuilding* const* begin() const { return m_buildings.begin(); }
    const iBuilding* const* end() const { return m_buildings.end(); }

    // Appends, depth first and each once, the ids of the building's prerequisites that are not built.
    void CollectMissingPrereqs(const iBuilding& building, iDynArray<int32_t>& ids) const;
    void UpdateStates(bool canBuild);
    void ActivateBuilt(uint32_t& random);
    void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner);

    // Mode 2: the built buildings in list order, each as u16 list index, u8 marker 1 and its state record.
    bool Save(iDynBuffer& stream) const;
    // Mode 0 builds the nation's default buildings, modes 1 and 2 the listed ones (mode 2 with their state);
    // other modes build nothing. A list index outside the list or listed twice rejects the record.
    bool Load(iDynBuffer& stream, const iRecordContext& context);

private:
    iCastle* m_castle;
    iDynArray<iBuilding*> m_buildings; // owned
};

class iCastle final : public iTypedObj<iCastle, iMapCnst>
{
public:
    // The castle and the buildings its nation and size have, none built; an empty name draws one from the
    // nation's pool. Ownerless.
    iCastle(const iCastleTemplate& tmpl, const iPoint& cell, const iString& name, bool startingHero, iGameData& data,
            uint32_t& random);

    const iCastleTemplate& GetTemplate() const { return *m_template; }
    int32_t GetNation() const;
    int32_t GetSize() const;
    const iString& GetName() const { return m_name; }
    iArmy& Garrison() { return m_garrison; }
    const iArmy& Garrison() const { return m_garrison; }
    iBuildingList& Buildings() { return m_buildings; }
    const iBuildingList& Buildings() const { return m_buildings; }
    bool CanBuildToday() const { return m_canBuild != 0; }
    bool HasStartingHero() const { return m_startingHero != 0; }
    int32_t GetSightBonus() const { return m_sightBonus; }
    void SetSightBonus(int32_t bonus) { m_sightBonus = bonus; }
    int32_t GetSightRadius() const;

    // The owner's player id, -1 for none.
    int32_t GetOwner() const;
    iPlayer* GetOwnerPlayer() const { return m_owner; }
    // Moves the castle's 500 gold of daily income and its buildings' owner effects.
    void SetOwner(iPlayer* owner);
    void UpdateBuildStates() { m_buildings.UpdateStates(m_canBuild != 0); }

    // The day and the week change for the castle.
    void NewDay();
    void NewWeek(const iWeekInfo& week);
    // A hero's current construction changes to or from this castle.
    void OnHeroEnter(iHero& hero);
    void OnHeroLeave(iHero& hero);
    // The owner's views centre on the castle.
    void FocusView();

    // After the whole body is read: an ownerless castle without garrison gets a random one (only from a map: a
    // saved game keeps an empty garrison empty, so reading it again draws nothing new), the map's built
    // buildings are activated, the build states updated and random guard sizes filled. The starting hero is
    // the world's to place (HasStartingHero).
    void Init(uint32_t& random, bool fromMap = true);
    // Each of the nation's level 1 to 3 creatures joins with a chance of one in three, a week's growth.
    void FillRandomGarrison(uint32_t& random);

    // The whole record: template index, name, owner, position, flags 0, garrison, can build today and the
    // buildings record. False when a list passes its count.
    bool SaveRecord(iDynBuffer& stream) const;
    // Resolves a random nation (the owner's with flag bit 0, else drawn), makes the castle and reads the rest.
    // Null on a short or hostile record: a template that does not exist or stays of random nation, an owner
    // that is not a player, a random nation to take from no owner, a position off the map, a bad garrison or
    // buildings record.
    static std::unique_ptr<iCastle> ReadRecord(iDynBuffer& stream, const iRecordContext& context, iGameData& data);

private:
    int32_t m_sightBonus = 0;
    iArmy m_garrison;
    iString m_name;
    iBuildingList m_buildings;
    uint8_t m_canBuild = 1;
    const iCastleTemplate* m_template;
    iPlayer* m_owner = nullptr;
    uint8_t m_startingHero;
};
