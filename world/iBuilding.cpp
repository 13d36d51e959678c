// SPDX-License-Identifier: GPL-3.0-or-later
// iBuilding: activation, owner effects and the building state records.
#include "world/iBuilding.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/SpellTable.h"
#include "world/VisitorLists.h"
#include "world/iArmy.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

namespace {

constexpr int32_t cLookoutSightBonus = 4;

// Spells a mage guild of a level (1 to 5) holds, by nation pair.
constexpr int32_t cGuildSpells[3][5] = {{5, 4, 3, 0, 0}, {5, 4, 3, 2, 1}, {5, 4, 3, 2, 0}};

} // namespace

void iBuilding::Activate(uint32_t& random)
{
    OnActivate(random);
    m_activated = 1;
}

bool iBuilding::Save(iDynBuffer& stream) const
{
    static_cast<void>(stream);
    return true;
}

bool iBuilding::Load(iDynBuffer& stream, const iRecordContext& context)
{
    static_cast<void>(stream);
    static_cast<void>(context);
    m_activated = 1;
    return true;
}

std::unique_ptr<iBuilding> CreateBuilding(iCastle& castle, int32_t id)
{
    switch (gBuildingDesc[id].kind) {
    case BK_DWELLING:
        return std::make_unique<iBldDwelling>(castle, id);
    case BK_MAGE_GUILD:
        return std::make_unique<iBldMageGuild>(castle, id);
    case BK_TAVERN:
        return std::make_unique<iBldTavern>(castle, id);
    case BK_MAGIC_NODE:
        return std::make_unique<iBldMagicNode>(castle, id);
    case BK_INCOME:
        return std::make_unique<iBldIncome>(castle, id);
    case BK_VISIT_BONUS:
        return std::make_unique<iBldVisitBonus>(castle, id);
    case BK_LOOKOUT:
        return std::make_unique<iBldLookout>(castle, id);
    case BK_MANA_VORTEX:
        return std::make_unique<iBldManaVortex>(castle, id);
    case BK_MYSTIC_POND:
        return std::make_unique<iBldMysticPond>(castle, id);
    case BK_NECRO_AMP:
        return std::make_unique<iBldNecroAmp>(castle, id);
    default:
        return std::make_unique<iBuilding>(castle, id);
    }
}

iBldDwelling::iBldDwelling(iCastle& castle, int32_t id)
    : iTypedObj(castle, id), m_creature(GetDesc().param1), m_available(gCreatureDesc[m_creature].growth)
{
}

bool iBldDwelling::Save(iDynBuffer& stream) const
{
    return stream.WriteValue(m_available);
}

bool iBldDwelling::Load(iDynBuffer& stream, const iRecordContext& context)
{
    int32_t available = 0;
    if (!stream.ReadValue(available) || available < 0) {
        return false;
    }
    m_available = available;
    return iBuilding::Load(stream, context);
}

void iBldMageGuild::FillSpells(uint32_t& random)
{
    const int32_t nation = m_castle->GetNation();
    // Air, earth and water for the nations 0, 2 and 4; air, earth and fire for 1, 3 and 5.
    const uint32_t schools = nation % 2 == 0 ? 0x0B : 0x07;
    const uint32_t masks = 0x03 | (1u << (m_level - 1)) << 8 | schools << 16;
    m_spells.Clear();
    const int32_t count = cGuildSpells[nation / 2][m_level - 1];
    if (count > 0) {
        PickRandomSpells(random, m_spells, masks, count);
    }
}

bool iBldMageGuild::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_spells.GetSize()));
    for (uint16_t id : m_spells) {
        stream.WriteValue(id);
    }
    return WriteVisitorList(stream, m_visitors);
}

bool iBldMageGuild::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint16_t count = 0;
    if (!stream.ReadValue(count) || count > SPELL_COUNT) {
        return false;
    }
    iDynArray<uint16_t> spells;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        if (!stream.ReadValue(id) || !IsSpellId(id)) {
            return false;
        }
        spells.PushBack(id);
    }
    iDynArray<uint16_t> visitors;
    if (!ReadVisitorList(stream, visitors, context.heroCount)) {
        return false;
    }
    m_spells = std::move(spells);
    m_visitors = std::move(visitors);
    return iBuilding::Load(stream, context);
}

bool iBldTavern::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_rumour));
    return stream.WriteValue(m_hired);
}

bool iBldTavern::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint16_t rumour = 0;
    uint8_t hired = 0;
    if (!stream.ReadValue(rumour) || rumour >= TAVERN_RUMOURS || !stream.ReadValue(hired)) {
        return false;
    }
    m_rumour = rumour;
    m_hired = hired != 0;
    return iBuilding::Load(stream, context);
}

void iBldTavern::OnActivate(uint32_t& random)
{
    m_rumour = RandomUpTo(random, TAVERN_RUMOURS);
}

void iBldOwnerStat::OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
{
    if (oldOwner) {
        oldOwner->Stats().Remove(m_stat, m_amount);
    }
    if (newOwner) {
        newOwner->Stats().Add(m_stat, m_amount);
    }
}

iBldMagicNode::iBldMagicNode(iCastle& castle, int32_t id) : iTypedObj(castle, id, STAT_MYSTICISM, 1) {}

iBldIncome::iBldIncome(iCastle& castle, int32_t id)
    : iTypedObj(castle, id, STAT_INCOME_GOLD + gBuildingDesc[id].param1, gBuildingDesc[id].param2)
{
}

iBldLookout::iBldLookout(iCastle& castle, int32_t id) : iTypedObj(castle, id, STAT_TRAVEL_BONUS, 5) {}

void iBldLookout::OnActivate(uint32_t& random)
{
    static_cast<void>(random);
    m_castle->SetSightBonus(cLookoutSightBonus);
}

bool iBldLookout::Load(iDynBuffer& stream, const iRecordContext& context)
{
    m_castle->SetSightBonus(cLookoutSightBonus);
    return iBuilding::Load(stream, context);
}

iBldNecroAmp::iBldNecroAmp(iCastle& castle, int32_t id) : iTypedObj(castle, id, STAT_NECROMANCY, 10) {}

bool iBldVisitBonus::Save(iDynBuffer& stream) const
{
    return WriteVisitorList(stream, m_visitors);
}

bool iBldVisitBonus::Load(iDynBuffer& stream, const iRecordContext& context)
{
    iDynArray<uint16_t> visitors;
    if (!ReadVisitorList(stream, visitors, context.heroCount)) {
        return false;
    }
    m_visitors = std::move(visitors);
    return iBuilding::Load(stream, context);
}

bool iBldManaVortex::Save(iDynBuffer& stream) const
{
    return stream.WriteValue(m_used);
}

bool iBldManaVortex::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t used = 0;
    if (!stream.ReadValue(used)) {
        return false;
    }
    m_used = used != 0;
    return iBuilding::Load(stream, context);
}

bool iBldMysticPond::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<int8_t>(m_resource));
    return stream.WriteValue(static_cast<int8_t>(m_amount));
}

bool iBldMysticPond::Load(iDynBuffer& stream, const iRecordContext& context)
{
    int8_t resource = 0;
    int8_t amount = 0;
    if (!stream.ReadValue(resource) || resource < -1 || resource >= RES_COUNT || !stream.ReadValue(amount) ||
        amount < 0) {
        return false;
    }
    m_resource = resource;
    m_amount = amount;
    return iBuilding::Load(stream, context);
}
