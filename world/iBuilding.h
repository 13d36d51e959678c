// SPDX-License-Identifier: GPL-3.0-or-later
// iBuilding: a castle building of the constant building table, built or not, and the factory of its kinds.
#pragma once

#include "kdmlib/iString.h"
#include "world/GameTables.h"
#include "world/iRootObj.h"

#include <cstdint>
#include <memory>

class iCastle;
class iDynBuffer;
class iHero;
class iPlayer;
struct iRecordContext;
struct iWeekInfo;

enum BuildingState : int32_t
{
    BS_BUILT,
    BS_AVAILABLE,    // can be built
    BS_UNAFFORDABLE, // the owner cannot pay for it
    BS_UNAVAILABLE,  // a prerequisite is missing or the castle has built today
};

enum BuildingKind : int32_t
{
    BK_PLAIN,
    BK_DWELLING,
    BK_MAGE_GUILD,
    BK_TAVERN,
    BK_MAGIC_NODE,
    BK_INCOME,
    BK_VISIT_BONUS,
    BK_GROWTH_BONUS,
    BK_LOOKOUT,
    BK_LIBRARY,
    BK_MANA_VORTEX,
    BK_TREASURY,
    BK_MYSTIC_POND,
    BK_NECRO_AMP,
    BK_DARKNESS,
};

// Ids the rules ask for by name.
enum BuildingId : int32_t
{
    BLD_MAGE_GUILD_1 = 36,
    BLD_TAVERN = 42,
    BLD_MARKETPLACE = 43,
    BLD_MOAT = 52,
    BLD_MAIN_TURRET = 53,
    BLD_LEFT_TURRET = 54,
    BLD_RIGHT_TURRET = 55,
    BLD_FORTIFICATIONS = 63,
};

// A plain building (kind 0: marketplace, moat, turrets, fortifications) has no behaviour of its own; the
// castle's defence, the marketplace count and the siege only ask whether it is built. Every other kind
// derives from it. A built building acts on its castle, the castle's owner and the hero standing in it.
class iBuilding : public iTypedObj<iBuilding, iRootObj>
{
public:
    iBuilding(iCastle& castle, int32_t id) : m_castle(&castle), m_id(id) {}
    iBuilding(const iBuilding&) = delete;
    iBuilding& operator=(const iBuilding&) = delete;

    int32_t GetId() const { return m_id; }
    const iBuildingDesc& GetDesc() const { return gBuildingDesc[m_id]; }
    iCastle& GetCastle() const { return *m_castle; }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    bool IsBuilt() const { return m_state == BS_BUILT; }
    bool IsActivated() const { return m_activated != 0; }

    // Built during play: the state, the new building's effects, then its activation.
    void Build();
    // First-time set-up of a built building, and the hero standing in the castle enters it; at load for the
    // buildings a map made built.
    void Activate();

    // The castle screen's description of the building.
    virtual iString GetDescription() const;
    // The status line of a built building; false when it has none.
    virtual bool GetInfoText(iString& text) const
    {
        static_cast<void>(text);
        return false;
    }

    // The building's own state record; the base has none. Load marks the building activated: its state is
    // the one it had in play.
    virtual bool Save(iDynBuffer& stream) const;
    virtual bool Load(iDynBuffer& stream, const iRecordContext& context);

    // The castle calls these on its built buildings only.
    virtual void OnActivate() {}
    virtual void OnBuilt() {}
    virtual void NewDay() {}
    virtual void NewWeek(const iWeekInfo& week) { static_cast<void>(week); }
    virtual void OnHeroEnter(iHero& hero) { static_cast<void>(hero); }
    virtual void OnHeroLeave(iHero& hero) { static_cast<void>(hero); }
    // A hero of a saved game is put back into the castle: the building gives again what the hero's record does
    // not keep (and nothing that the record or the building's own state already holds).
    virtual void OnHeroRestored(iHero& hero) { static_cast<void>(hero); }
    // Moves the building's owner effects (null: nobody).
    virtual void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
    {
        static_cast<void>(newOwner);
        static_cast<void>(oldOwner);
    }
    virtual bool IsVisited(const iHero& hero) const
    {
        static_cast<void>(hero);
        return true;
    }

protected:
    // The world's generator, through the castle.
    uint32_t& Random() const;

    uint8_t m_activated = 0;
    iCastle* m_castle;
    int32_t m_state = BS_UNAVAILABLE;
    int32_t m_id;
};

// The building object of a building table entry, of the class its kind names.
std::unique_ptr<iBuilding> CreateBuilding(iCastle& castle, int32_t id);
