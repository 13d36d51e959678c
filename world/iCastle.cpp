// SPDX-License-Identifier: GPL-3.0-or-later
// iCastle: construction, owner changes, building, the castle's day and week and the heroes it holds.
#include "world/iCastle.h"

#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/iBldTavern.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

// Creates a castle with the buildings its nation and size allow, then carries it through
// ownership, building, days, weeks and visiting heroes. Most events are passed on to the building
// list, while the castle itself keeps the owner, the garrison and the one-build-a-day flag.
// Building states are derived from that flag, so code that changes it must refresh them
// afterwards. A castle read from a record stays in reading mode until Init settles it.
iCastle::iCastle(const iCastleTemplate& tmpl, const iPoint& cell, const iString& name, bool startingHero,
                 iGameWorld& world)
    : iTypedObj(cell), m_name(name), m_buildings(*this), m_template(&tmpl), m_startingHero(startingHero),
      m_world(&world)
{
    const int32_t nation = tmpl.GetNation();
    if (m_name.Empty() && nation != NATION_RANDOM) {
        m_name = GameText(world.GetData().TakeCastleName(nation, world.Random()));
    }
    const int32_t size = tmpl.GetSize();
    for (int32_t id = 0; id < BLD_COUNT; ++id) {
        const iBuildingDesc& desc = gBuildingDesc[id];
        // Bit n of a mask stands for nation or size n, so size 2 tests bit 2. The range test comes
        // first because shifting by a negative count is undefined.
        if ((desc.nationMask >> nation & 1) && size >= 0 && size < 16 && (desc.sizeMask >> size & 1)) {
            m_buildings.Append(CreateBuilding(*this, id));
        }
    }
    UpdateBuildStates();
}

int32_t iCastle::GetNation() const
{
    return m_template->GetNation();
}

int32_t iCastle::GetSize() const
{
    return m_template->GetSize();
}

int32_t iCastle::GetSightRadius() const
{
    // Only the base is narrowed to a byte; the bonus is added afterwards as a full integer. Size 2
    // with a bonus of 4 gives 11 + 4 = 15.
    return static_cast<uint8_t>(3 * GetSize() + 5) + m_sightBonus;
}

iHero* iCastle::GetVisitingHero() const
{
    return DynamicCast<iHero>(m_world->GetCellObj(GetPos()));
}

iBldTavern* iCastle::GetTavern(bool builtOnly) const
{
    iBuilding* tavern = builtOnly ? m_buildings.FindBuilt(BLD_TAVERN) : m_buildings.Find(BLD_TAVERN);
    return DynamicCast<iBldTavern>(tavern);
}

int64_t iCastle::GetDefenceValue(bool buildingsOnly) const
{
    constexpr int64_t cDefenceBuildingValue = 1000;
    int64_t value = 0;
    if (!buildingsOnly) {
        value = m_garrison.Strength();
        // Without troops the fortifications count for nothing: strength 0 with a moat gives 0,
        // while strength 2500 with a moat gives 3500.
        if (value == 0) {
            return 0;
        }
    }
    for (int32_t id : {BLD_LEFT_TURRET, BLD_RIGHT_TURRET, BLD_MAIN_TURRET, BLD_MOAT}) {
        if (m_buildings.FindBuilt(id)) {
            value += cDefenceBuildingValue;
        }
    }
    return value;
}

int32_t iCastle::GetOwner() const
{
    return m_owner ? m_owner->GetId() : -1;
}

void iCastle::SetOwner(iPlayer* owner)
{
    // Returning early for the same owner keeps the income bookkeeping and the buildings' owner
    // effects from running twice.
    if (owner == m_owner) {
        return;
    }
    iPlayer* old = m_owner;
    m_owner = owner;
    if (old) {
        old->Stats().Remove(STAT_INCOME_GOLD, cCastleGoldIncome);
    }
    if (owner) {
        owner->Stats().Add(STAT_INCOME_GOLD, cCastleGoldIncome);
    }
    m_buildings.OnOwnerChange(owner, old);
}

bool iCastle::Build(iBuilding& building)
{
    // The state is the only test before the cost is taken, so it must be up to date when this is
    // called.
    if (!m_owner || &building.GetCastle() != this || building.GetState() != BS_AVAILABLE) {
        return false;
    }
    iResourceSet& stock = m_owner->Resources();
    const iResourceSet& cost = building.GetDesc().cost;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        stock[res] -= cost[res];
    }
    building.Build();
    // Must be cleared before the refresh, which passes this flag on to every building.
    m_canBuild = 0;
    UpdateBuildStates();
    return true;
}

bool iCastle::BuildByIndex(uint32_t index)
{
    return index < m_buildings.GetCount() && Build(*m_buildings.At(index));
}

void iCastle::NewDay()
{
    m_canBuild = 1;
    m_buildings.NewDay();
    UpdateBuildStates();
}

void iCastle::NewWeek(const iWeekInfo& week)
{
    m_buildings.NewWeek(week);
    if (!m_owner) {
        FillRandomGarrison();
    }
}

void iCastle::OnHeroEnter(iHero& hero)
{
    // ReadRecord sets this flag and Init clears it.
    if (m_reading) {
        m_buildings.OnHeroRestored(hero);
    } else {
        m_buildings.OnHeroEnter(hero);
    }
}

void iCastle::OnHeroLeave(iHero& hero)
{
    m_buildings.OnHeroLeave(hero);
}

void iCastle::FocusView()
{
    m_world->Sink().FocusCastle(*this);
}

void iCastle::Init(bool fromMap)
{
    m_reading = false;
    uint32_t& random = m_world->Random();
    if (fromMap && !m_owner && m_garrison.IsEmpty()) {
        // Runs before FillEmptyCounts below, and only if the garrison is empty, so troops placed
        // by the map are never added to here.
        FillRandomGarrison();
    }
    m_buildings.ActivateBuilt();
    UpdateBuildStates();
    m_garrison.FillEmptyCounts(random);
    if (m_startingHero && m_owner) {
        PlaceStartingHero();
    }
}

void iCastle::PlaceStartingHero()
{
    // A hero the map put into the castle already holds its cell.
    if (GetVisitingHero()) {
        return;
    }
    iGameData& data = m_world->GetData();
    uint32_t& random = m_world->Random();
    // The class mask has one bit per nation: nation 4 asks for 0x10. The fallback 0x3F sets bits 0
    // to 5, all six nations.
    uint16_t id = data.PickRandomHero(1u << GetNation(), random);
    if (id == cNoHero) {
        id = data.PickRandomHero(0x3F, random);
    }
    if (id == cNoHero) {
        return;
    }
    m_world->AddHero(data.TakeHero(id), m_owner, GetPos(), static_cast<uint8_t>(m_template->GetHeroFacing()), false);
}

void iCastle::FillRandomGarrison()
{
    for (int32_t level = 1; level <= 3; ++level) {
        if (RandomUpTo(m_world->Random(), 0x7FFF) % 3 == 0) {
            // Creature types lie six to a nation, so nation 2 at level 3 gives 12 + 3 - 1 = 14.
            // This needs a resolved nation from 0 to 5.
            const int32_t type = 6 * GetNation() + level - 1;
            m_garrison.AddCreatures(type, gCreatureDesc[type].growth);
        }
    }
}
