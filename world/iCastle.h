// SPDX-License-Identifier: GPL-3.0-or-later
// iCastle: a town on the map with its garrison, owner and buildings, and the castle record.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iBuildingList.h"
#include "world/iMapCnst.h"

#include <cstdint>
#include <memory>

class iBldTavern;
class iCastleTemplate;
class iDynBuffer;
class iGameWorld;
class iHero;
class iPlayer;
struct iRecordContext;
struct iWeekInfo;

inline constexpr int32_t cCastleGoldIncome = 500;

class iCastle final : public iTypedObj<iCastle, iMapCnst>
{
public:
    // The castle of the world and the buildings its nation and size have, none built; an empty name draws one
    // from the nation's pool (a castle of random nation keeps it empty: its nation, and so its pool, is
    // chosen when the map is loaded). Ownerless.
    iCastle(const iCastleTemplate& tmpl, const iPoint& cell, const iString& name, bool startingHero, iGameWorld& world);

    iGameWorld& World() const { return *m_world; }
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
    // 5 + 3 x size, and 4 more while the lookout tower stands.
    int32_t GetSightRadius() const;
    // The hero standing on the castle's cell, or null.
    iHero* GetVisitingHero() const;
    // The tavern, or null; with builtOnly, null unless it is built.
    iBldTavern* GetTavern(bool builtOnly) const;
    // The garrison's strength (0 for an empty garrison) or, with buildingsOnly, nothing, plus 1000 for each
    // built turret and the moat. The computer player weighs castles by it.
    int64_t GetDefenceValue(bool buildingsOnly) const;

    // The owner's player id, -1 for none.
    int32_t GetOwner() const;
    iPlayer* GetOwnerPlayer() const { return m_owner; }
    // Moves the castle's 500 gold of daily income and its buildings' owner effects.
    void SetOwner(iPlayer* owner);
    void UpdateBuildStates() { m_buildings.UpdateStates(m_canBuild != 0); }

    // Builds a building of this castle that its owner can build now (state 1): the owner pays, the building
    // is built, and the castle builds nothing more today. Anything else changes nothing and answers false;
    // the building's state says why.
    bool Build(iBuilding& building);
    bool BuildByIndex(uint32_t index);

    // The day and the week change for the castle. An ownerless castle's garrison grows by chance each week.
    void NewDay();
    void NewWeek(const iWeekInfo& week);
    // A hero's construction changes to or from this castle. While a saved game is read its heroes only get
    // back what their records do not hold (the tavern's morale).
    void OnHeroEnter(iHero& hero);
    void OnHeroLeave(iHero& hero);
    // The game object centres the map on the castle and refreshes an open castle screen.
    void FocusView();

    // Once the whole body is read: an ownerless castle without garrison gets a random one (only from a map:
    // a saved game keeps an empty garrison empty, so reading it again draws nothing new), the map's built
    // buildings are activated, the build states updated, random guard sizes filled, and an owned castle
    // with the starting-hero flag gets a pool hero of its nation's class (any class when none is left).
    void Init(bool fromMap);
    // Each of the nation's level 1 to 3 creatures joins with a chance of one in three, a week's growth.
    void FillRandomGarrison();

    // The whole record: template index, name, owner, position, flags 0, garrison, can build today and the
    // buildings record. False when a list passes its count.
    bool SaveRecord(iDynBuffer& stream) const;
    // The record a map starts from: the flags (a random nation taken from the owner, a starting hero) and
    // the built buildings without state; a random-nation castle, whose buildings are not known yet, stores
    // the nation's defaults or nothing.
    void SaveMapRecord(iDynBuffer& stream) const;
    // For the map compiler: the random nation is the owner's, and a random-nation castle starts with the
    // nation's default buildings.
    void SetMapStart(bool ownersNation, bool defaultBuildings)
    {
        m_ownersNation = ownersNation;
        m_defaultBuildings = defaultBuildings;
    }
    // Resolves a random nation (the owner's with flag bit 0, else drawn), makes the castle and reads the rest.
    // Null on a short or hostile record: a template that does not exist or stays of random nation, an owner
    // that is not a player, a random nation to take from no owner, a position off the map, a bad garrison or
    // buildings record.
    static std::unique_ptr<iCastle> ReadRecord(iDynBuffer& stream, const iRecordContext& context, iGameWorld& world);

private:
    void PlaceStartingHero();
    // The fields before the buildings record.
    void WriteHead(iDynBuffer& stream, uint8_t flags) const;

    int32_t m_sightBonus = 0;
    iArmy m_garrison;
    iString m_name;
    iBuildingList m_buildings;
    uint8_t m_canBuild = 1;
    const iCastleTemplate* m_template;
    iPlayer* m_owner = nullptr;
    uint8_t m_startingHero;
    iGameWorld* m_world;
    bool m_reading = false; // read from a body and not yet settled by Init
    bool m_ownersNation = false;
    bool m_defaultBuildings = false;
};
