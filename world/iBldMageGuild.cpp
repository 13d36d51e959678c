// SPDX-License-Identifier: GPL-3.0-or-later
// iBldMageGuild: the guild's spells, what it teaches and its state record.
#include "world/iBldMageGuild.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/VisitorLists.h"
#include "world/iArmy.h"
#include "world/iCastle.h"
#include "world/iHero.h"
#include "world/iRecordContext.h"

namespace {

// Spells a guild of a level (1 to 5) holds, by nation pair; 0 for a level the nation's castles do not have.
constexpr int32_t cGuildSpells[3][5] = {{5, 4, 3, 0, 0}, {5, 4, 3, 2, 1}, {5, 4, 3, 2, 0}};

} // namespace

// Every draw replaces the whole list. The level must lie in 1 to 5 and the nation in 0 to 5, since
// together they pick the entry of cGuildSpells.
void iBldMageGuild::FillSpells()
{
    const int32_t nation = m_castle->GetNation();
    // Air, earth and water for the nations 0, 2 and 4; air, earth and fire for 1, 3 and 5.
    const uint32_t schools = nation % 2 == 0 ? 0x0B : 0x07;
    // The level sets one bit from bit 8 up and the schools start at bit 16: level 3 of nation 2
    // gives 0x000B0403.
    const uint32_t masks = 0x03 | (1u << (m_level - 1)) << 8 | schools << 16;
    m_spells.Clear();
    // Two neighbouring nations share a row. Nation 5 at level 5 reads a 0 from row 2, so its list
    // stays empty.
    const int32_t count = cGuildSpells[nation / 2][m_level - 1];
    if (count > 0) {
        PickRandomSpells(Random(), m_spells, masks, count);
    }
}

void iBldMageGuild::Restock()
{
    // The draw and the clearing both come before OnHeroEnter, so the hero learns the new spells
    // and ends up as the only visitor listed.
    FillSpells();
    m_visitors.Clear();
    if (iHero* hero = m_castle->GetVisitingHero()) {
        OnHeroEnter(*hero);
    }
}

iString iBldMageGuild::GetDescription() const
{
    return GameText(746);
}

void iBldMageGuild::NewDay()
{
    iHero* hero = m_castle->GetVisitingHero();
    // Points above the maximum are kept: a hero whom the mana vortex raised to 40 with a maximum
    // of 20 stays at 40.
    if (hero && hero->GetSpellPoints() < hero->MaxSpellPoints()) {
        hero->SetSpellPoints(hero->MaxSpellPoints());
    }
}

void iBldMageGuild::OnHeroEnter(iHero& hero)
{
    // A returning hero goes through the spells again; only its entry in the visitor list is made
    // once.
    for (uint16_t spell : m_spells) {
        hero.LearnSpell(spell, false);
    }
    if (m_visitors.Find(hero.GetId()) < 0) {
        m_visitors.PushBack(hero.GetId());
    }
}

bool iBldMageGuild::IsVisited(const iHero& hero) const
{
    return m_visitors.Find(hero.GetId()) >= 0;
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
    // Both lists are read into locals first, so a bad record leaves the members as they were.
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
    // The base marks the guild activated; otherwise iBuildingList::ActivateBuilt would draw new
    // spells over the loaded ones.
    return iBuilding::Load(stream, context);
}
