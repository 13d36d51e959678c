// SPDX-License-Identifier: GPL-3.0-or-later
// iCastle: construction, owner changes, build states and the castle and buildings records.
#include "world/iCastle.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

namespace {

enum BuildingsMode : uint8_t
{
    BM_DEFAULT,
    BM_LIST,
    BM_LIST_WITH_STATE,
};

constexpr uint8_t cFlagOwnersNation = 0x01;
constexpr uint8_t cFlagStartingHero = 0x02;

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

void iBuildingList::CollectMissingPrereqs(const iBuilding& building, iDynArray<int32_t>& ids) const
{
    for (int32_t id : building.GetDesc().prerequisites) {
        if (id == -1 || ids.Find(id) >= 0) {
            continue;
        }
        const iBuilding* prerequisite = Find(id);
        if (!prerequisite || !prerequisite->IsBuilt()) {
            ids.PushBack(id);
        }
        if (prerequisite) {
            CollectMissingPrereqs(*prerequisite, ids);
        }
    }
}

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

void iBuildingList::ActivateBuilt(uint32_t& random)
{
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt() && !building->IsActivated()) {
            building->Activate(random);
        }
    }
}

void iBuildingList::OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
{
    for (iBuilding* building : m_buildings) {
        if (building->IsBuilt()) {
            building->OnOwnerChange(newOwner, oldOwner);
        }
    }
}

bool iBuildingList::Save(iDynBuffer& stream) const
{
    uint16_t built = 0;
    for (const iBuilding* building : m_buildings) {
        built += building->IsBuilt();
    }
    stream.WriteValue(uint8_t{BM_LIST_WITH_STATE});
    stream.WriteValue(built);
    for (uint32_t index = 0; index < m_buildings.GetSize(); ++index) {
        const iBuilding* building = m_buildings[index];
        if (building->IsBuilt()) {
            stream.WriteValue(static_cast<uint16_t>(index));
            stream.WriteValue(uint8_t{1});
            if (!building->Save(stream)) {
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
        const int32_t nation = m_castle->GetNation();
        for (int32_t id : {cTavernBuilding, 6 * nation}) {
            if (iBuilding* building = Find(id)) {
                building->SetState(BS_BUILT);
            }
        }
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
        if (!stream.ReadValue(index) || !stream.ReadValue(marker) || index >= m_buildings.GetSize() ||
            m_buildings[index]->IsBuilt()) {
            return false;
        }
        iBuilding* building = m_buildings[index];
        building->SetState(BS_BUILT);
        if (mode == BM_LIST_WITH_STATE && !building->Load(stream, context)) {
            return false;
        }
    }
    return true;
}

iCastle::iCastle(const iCastleTemplate& tmpl, const iPoint& cell, const iString& name, bool startingHero,
                 iGameData& data, uint32_t& random)
    : iTypedObj(cell), m_name(name), m_buildings(*this), m_template(&tmpl), m_startingHero(startingHero)
{
    if (m_name.Empty()) {
        m_name = GameText(data.TakeCastleName(tmpl.GetNation(), random));
    }
    const int32_t nation = tmpl.GetNation();
    const int32_t size = tmpl.GetSize();
    for (int32_t id = 0; id < BLD_COUNT; ++id) {
        const iBuildingDesc& desc = gBuildingDesc[id];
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
    return static_cast<uint8_t>(3 * GetSize() + 5) + m_sightBonus;
}

int32_t iCastle::GetOwner() const
{
    return m_owner ? m_owner->GetId() : -1;
}

void iCastle::SetOwner(iPlayer* owner)
{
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

void iCastle::NewDay() {}

void iCastle::NewWeek(const iWeekInfo&) {}

void iCastle::OnHeroEnter(iHero&) {}

void iCastle::OnHeroLeave(iHero&) {}

void iCastle::FocusView()
{
    if (m_owner) {
        m_owner->World().Sink().FocusCastle(*this);
    }
}

void iCastle::Init(uint32_t& random, bool fromMap)
{
    if (fromMap && !m_owner && m_garrison.IsEmpty()) {
        FillRandomGarrison(random);
    }
    m_buildings.ActivateBuilt(random);
    UpdateBuildStates();
    m_garrison.FillEmptyCounts(random);
}

void iCastle::FillRandomGarrison(uint32_t& random)
{
    for (int32_t level = 1; level <= 3; ++level) {
        if (RandomUpTo(random, 0x7FFF) % 3 == 0) {
            const int32_t type = 6 * GetNation() + level - 1;
            m_garrison.AddCreatures(type, gCreatureDesc[type].growth);
        }
    }
}

bool iCastle::SaveRecord(iDynBuffer& stream) const
{
    stream.WriteValue(m_template->GetIndex());
    stream.WriteString(m_name);
    stream.WriteValue(static_cast<uint8_t>(m_owner ? m_owner->GetId() : 0xFF));
    stream.WritePoint(GetPos());
    stream.WriteValue(uint8_t{0});
    WriteArmy(stream, m_garrison);
    stream.WriteValue(m_canBuild);
    return m_buildings.Save(stream);
}

std::unique_ptr<iCastle> iCastle::ReadRecord(iDynBuffer& stream, const iRecordContext& context, iGameData& data)
{
    uint16_t index = 0;
    iString name;
    uint8_t owner = 0;
    iPoint cell;
    uint8_t flags = 0;
    if (!stream.ReadValue(index) || !stream.ReadString(name) || !stream.ReadValue(owner) ||
        !context.ReadCell(stream, cell) || !stream.ReadValue(flags) ||
        (flags & ~(cFlagOwnersNation | cFlagStartingHero)) != 0) {
        return nullptr;
    }
    iPlayer* player = owner == 0xFF ? nullptr : context.FindPlayer(owner);
    const iCastleTemplate* tmpl = data.GetCastleTemplate(index);
    if (!tmpl || (owner != 0xFF && !player)) {
        return nullptr;
    }
    uint32_t& random = context.Random();
    if (tmpl->GetNation() == NATION_RANDOM) {
        int32_t nation = 0;
        if (flags & cFlagOwnersNation) {
            if (!player) {
                return nullptr; // no owner whose nation the castle could take
            }
            nation = player->GetNation() - 1;
        } else {
            nation = RandomUpTo(random, NATION_COUNT);
        }
        tmpl = data.GetCastleTemplate(data.FindCastleTemplate(index, nation));
    }
    if (!tmpl || tmpl->GetNation() < 0 || tmpl->GetNation() >= NATION_COUNT) {
        return nullptr; // a castle of no nation has no buildings, names or creatures
    }
    auto castle = std::make_unique<iCastle>(*tmpl, cell, name, (flags & cFlagStartingHero) != 0, data, random);
    uint8_t canBuild = 0;
    if (!ReadArmy(stream, castle->m_garrison) || !stream.ReadValue(canBuild) ||
        !castle->m_buildings.Load(stream, context)) {
        return nullptr;
    }
    castle->m_canBuild = canBuild != 0;
    if (player) {
        castle->SetOwner(player);
        castle->UpdateBuildStates();
    }
    return castle;
}
