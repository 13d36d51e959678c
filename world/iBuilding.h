// SPDX-License-Identifier: GPL-3.0-or-later
// iBuilding and the building classes that keep a state of their own or move effects with the castle's owner.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/GameTables.h"
#include "world/iRootObj.h"

#include <cstdint>
#include <memory>

class iCastle;
class iDynBuffer;
class iPlayer;
struct iRecordContext;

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

inline constexpr int32_t TAVERN_RUMOURS = 39;

class iBuilding : public iTypedObj<iBuilding, iRootObj>
{
public:
    iBuilding(iCastle& castle, int32_t id) : m_castle(&castle), m_id(id) {}
    iBuilding(const iBuilding&) = delete;
    iBuilding& operator=(const iBuilding&) = delete;

    int32_t GetId() const { return m_id; }
    const iBuildingDesc& GetDesc() const { return gBuildingDesc[m_id]; }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    bool IsBuilt() const { return m_state == BS_BUILT; }
    bool IsActivated() const { return m_activated != 0; }

    // First-time set-up of a built building; at load for the buildings a map made built.
    void Activate(uint32_t& random);

    // The building's own state record; the base has none. Load marks the building activated: its state is
    // the one it had in play.
    virtual bool Save(iDynBuffer& stream) const;
    virtual bool Load(iDynBuffer& stream, const iRecordContext& context);
    virtual void OnActivate(uint32_t& random) { static_cast<void>(random); }
    // Moves the building's owner effects (null: nobody).
    virtual void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
    {
        static_cast<void>(newOwner);
        static_cast<void>(oldOwner);
    }

protected:
    uint8_t m_activated = 0;
    iCastle* m_castle;
    int32_t m_state = BS_UNAVAILABLE;
    int32_t m_id;
};

// The building object of a building table entry.
std::unique_ptr<iBuilding> CreateBuilding(iCastle& castle, int32_t id);

class iBldDwelling final : public iTypedObj<iBldDwelling, iBuilding>
{
public:
    iBldDwelling(iCastle& castle, int32_t id);
    int32_t GetCreature() const { return m_creature; }
    int32_t GetAvailable() const { return m_available; }
    void SetAvailable(int32_t available) { m_available = available; }
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;

private:
    int32_t m_creature;
    int32_t m_available;
};

class iBldMageGuild final : public iTypedObj<iBldMageGuild, iBuilding>
{
public:
    iBldMageGuild(iCastle& castle, int32_t id) : iTypedObj(castle, id), m_level(GetDesc().param1) {}
    int32_t GetLevel() const { return m_level; }
    const iDynArray<uint16_t>& Spells() const { return m_spells; }
    const iDynArray<uint16_t>& Visitors() const { return m_visitors; }
    // The guild's spells of its level, in the schools of the castle's nation.
    void FillSpells(uint32_t& random);
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    void OnActivate(uint32_t& random) override { FillSpells(random); }

private:
    iDynArray<uint16_t> m_visitors; // hero ids
    iDynArray<uint16_t> m_spells;
    int32_t m_level;
};

class iBldTavern final : public iTypedObj<iBldTavern, iBuilding>
{
public:
    using iTypedObj::iTypedObj;
    bool HiredThisWeek() const { return m_hired != 0; }
    int32_t GetRumour() const { return m_rumour; }
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    void OnActivate(uint32_t& random) override;

private:
    uint8_t m_hired = 0;
    int32_t m_rumour = 0;
};

// Kinds 4, 5, 8 and 13: a stat of the owner raised while the castle is its.
class iBldOwnerStat : public iBuilding
{
public:
    iBldOwnerStat(iCastle& castle, int32_t id, int32_t stat, int32_t amount)
        : iBuilding(castle, id), m_stat(stat), m_amount(amount)
    {
    }
    void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner) override;

private:
    int32_t m_stat;
    int32_t m_amount;
};

class iBldMagicNode final : public iTypedObj<iBldMagicNode, iBldOwnerStat>
{
public:
    iBldMagicNode(iCastle& castle, int32_t id);
};

class iBldIncome final : public iTypedObj<iBldIncome, iBldOwnerStat>
{
public:
    iBldIncome(iCastle& castle, int32_t id);
};

class iBldLookout final : public iTypedObj<iBldLookout, iBldOwnerStat>
{
public:
    iBldLookout(iCastle& castle, int32_t id);
    // The castle sees farther while the tower stands, also when a saved game's record brings it back built
    // and already activated.
    void OnActivate(uint32_t& random) override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
};

class iBldNecroAmp final : public iTypedObj<iBldNecroAmp, iBldOwnerStat>
{
public:
    iBldNecroAmp(iCastle& castle, int32_t id);
};

class iBldVisitBonus final : public iTypedObj<iBldVisitBonus, iBuilding>
{
public:
    using iTypedObj::iTypedObj;
    const iDynArray<uint16_t>& Visitors() const { return m_visitors; }
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;

private:
    iDynArray<uint16_t> m_visitors; // hero ids
};

class iBldManaVortex final : public iTypedObj<iBldManaVortex, iBuilding>
{
public:
    using iTypedObj::iTypedObj;
    bool UsedThisWeek() const { return m_used != 0; }
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;

private:
    uint8_t m_used = 0;
};

class iBldMysticPond final : public iTypedObj<iBldMysticPond, iBuilding>
{
public:
    using iTypedObj::iTypedObj;
    int32_t GetResource() const { return m_resource; }
    int32_t GetAmount() const { return m_amount; }
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;

private:
    int32_t m_resource = -1; // nothing produced yet
    int32_t m_amount = 0;
};
