// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitable: the visitable construction record and the contents its kinds draw when a map leaves them open.
#include "world/iVisitable.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/SpellTable.h"
#include "world/VisitorLists.h"
#include "world/iArtifactMgr.h"
#include "world/iGameData.h"
#include "world/iHeroTemplate.h"
#include "world/iMapEvent.h"
#include "world/iRecordContext.h"
#include "world/iVisitTemplate.h"

namespace {

constexpr int32_t cLeadership = 1;
constexpr int32_t cNecromancy = 9;

template <VisitKind K> const iVisitParams<K>& Params(const iVisitTemplate& tmpl)
{
    return static_cast<const iVisitTemplateOf<K>&>(tmpl).params;
}

// One spell of the kinds, levels and schools of the packed mask; -1 when none matches.
int32_t PickOneSpell(uint32_t& random, uint32_t masks)
{
    iDynArray<uint16_t> spells;
    return PickRandomSpells(random, spells, masks, 1) > 0 ? spells[0] : -1;
}

bool ReadCount(iDynBuffer& stream, int32_t& value)
{
    uint32_t raw = 0;
    if (!stream.ReadValue(raw) || raw > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(raw);
    return true;
}

} // namespace

bool iVisitable::Save(iDynBuffer& stream) const
{
    WriteArmy(stream, m_guards);
    stream.WriteString(m_message);
    if (!WriteVisitorList(stream, m_visitors)) {
        return false;
    }
    stream.WriteValue(uint8_t{1});
    return SaveState(stream);
}

bool iVisitable::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t marker = 0;
    // Obelisks remember players, every other kind heroes.
    const bool players = m_template->GetKind() == VK_OBELISK;
    if (!ReadArmy(stream, m_guards) || !stream.ReadString(m_message) ||
        !ReadVisitorList(stream, m_visitors, players ? 32 : context.heroCount) || !stream.ReadValue(marker)) {
        return false;
    }
    if (players) {
        for (uint16_t id : m_visitors) {
            if (!context.IsPlayer(id)) {
                return false;
            }
        }
    }
    m_guards.FillEmptyCounts(context.Random());
    if (marker == 0) {
        DrawContents(context);
        return true;
    }
    return LoadState(stream, context);
}

void iVisitable::SaveMapRecord(iDynBuffer& stream) const
{
    stream.WriteValue(m_template->GetIndex());
    stream.WritePoint(GetPos());
    WriteArmy(stream, m_guards);
    stream.WriteString(m_message);
    WriteVisitorList(stream, {});
    stream.WriteValue(uint8_t{0});
}

bool iVisitable::SaveRecord(iDynBuffer& stream) const
{
    stream.WriteValue(m_template->GetIndex());
    stream.WritePoint(GetPos());
    return Save(stream);
}

std::unique_ptr<iVisitable> iVisitable::ReadRecord(iDynBuffer& stream, const iRecordContext& context,
                                                   const iGameData& data)
{
    uint16_t index = 0;
    iPoint cell;
    if (!stream.ReadValue(index) || !context.ReadCell(stream, cell)) {
        return nullptr;
    }
    const iVisitTemplate* tmpl = data.GetVisitTemplate(index);
    if (!tmpl) {
        return nullptr;
    }
    std::unique_ptr<iVisitable> visitable = tmpl->CreateInstance(cell);
    if (!visitable || !visitable->Load(stream, context)) {
        return nullptr;
    }
    return visitable;
}

bool iDwelling::SaveState(iDynBuffer& stream) const
{
    return stream.WriteValue(static_cast<uint32_t>(m_available));
}

bool iDwelling::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    static_cast<void>(context);
    return ReadCount(stream, m_available);
}

void iDwelling::DrawContents(const iRecordContext& context)
{
    static_cast<void>(context);
    m_available = m_growth;
}

bool iWitchHut::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_skill));
    return WritePlayerList(stream, m_players);
}

bool iWitchHut::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t skill = 0;
    if (!stream.ReadValue(skill) || skill >= SECSKILL_COUNT || !ReadPlayerList(stream, m_players, context.playerMask)) {
        return false;
    }
    m_skill = skill;
    return true;
}

void iWitchHut::DrawContents(const iRecordContext& context)
{
    // A witch hut never teaches Leadership or Necromancy.
    do {
        m_skill = RandomUpTo(context.Random(), SECSKILL_COUNT);
    } while (m_skill == cLeadership || m_skill == cNecromancy);
}

bool iShrine::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_spell));
    return WritePlayerList(stream, m_players);
}

bool iShrine::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    uint16_t spell = 0;
    if (!stream.ReadValue(spell) || !IsSpellId(spell) || !ReadPlayerList(stream, m_players, context.playerMask)) {
        return false;
    }
    m_spell = spell;
    return true;
}

void iShrine::DrawContents(const iRecordContext& context)
{
    const int32_t level = Params<VK_SHRINE>(*m_template).spellLevel;
    m_spell = PickOneSpell(context.Random(), 0x03 | (1u << level) << 8 | 0x0Fu << 16);
}

bool iCreatureBank::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_looted));
    return WriteRewardList(stream, m_rewards);
}

bool iCreatureBank::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t looted = 0;
    if (!stream.ReadValue(looted) || looted > 1 || !ReadRewardList(stream, m_rewards) ||
        !AreObjectRewardsValid(m_rewards, context)) {
        return false;
    }
    m_looted = looted != 0;
    return true;
}

void iCreatureBank::DrawContents(const iRecordContext& context)
{
    uint32_t& random = context.Random();
    m_looted = false;
    int32_t r = RandomUpTo(random, 100);
    for (const iBankEntry& entry : Params<VK_CREATURE_BANK>(*m_template).entries) {
        if (entry.chance >= r) {
            m_guards = entry.guards;
            m_rewards = entry.rewards;
            break;
        }
        r -= entry.chance;
    }
    // Template rewards name an artifact value and a spell level; the bank draws the artifact and the spell. A
    // draw that finds nothing gives nothing.
    iRewardList drawn;
    for (iReward item : m_rewards) {
        if (item.type == RIT_ARTIFACT) {
            item.parameter =
                context.artifacts ? context.artifacts->PickRandomArtifact(item.parameter, random) : cNoArtifact;
            if (item.parameter == cNoArtifact) {
                continue;
            }
        } else if (item.type == RIT_SPELL) {
            const uint32_t levels = item.parameter == 0 ? 0x1Fu : 1u << (item.parameter - 1);
            item.parameter = PickOneSpell(random, 0x03 | levels << 8 | 0x0Fu << 16);
            if (item.parameter < 0) {
                continue;
            }
        }
        drawn.PushBack(item);
    }
    m_rewards = std::move(drawn);
}

void iMill::Restock(uint32_t& random)
{
    m_taken = false;
    m_resource = RandomUpTo(random, 6) + 1;
    m_amount = RandomUpTo(random, 4) + 3;
}

bool iMill::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_taken));
    stream.WriteValue(static_cast<uint32_t>(m_resource));
    return stream.WriteValue(static_cast<uint32_t>(m_amount));
}

bool iMill::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    static_cast<void>(context);
    uint8_t taken = 0;
    uint32_t resource = 0;
    if (!stream.ReadValue(taken) || taken > 1 || !stream.ReadValue(resource) || resource >= RES_COUNT ||
        !ReadCount(stream, m_amount)) {
        return false;
    }
    m_taken = taken != 0;
    m_resource = static_cast<int32_t>(resource);
    return true;
}

void iMill::DrawContents(const iRecordContext& context)
{
    Restock(context.Random());
}
