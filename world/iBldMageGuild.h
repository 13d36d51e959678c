// SPDX-License-Identifier: GPL-3.0-or-later
// iBldMageGuild: one level of a castle's mage guild, which teaches its spells to the heroes who enter.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iBuilding.h"

class iBldMageGuild final : public iTypedObj<iBldMageGuild, iBuilding>
{
public:
    iBldMageGuild(iCastle& castle, int32_t id) : iTypedObj(castle, id), m_level(GetDesc().param1) {}

    int32_t GetLevel() const { return m_level; }
    const iDynArray<uint16_t>& Spells() const { return m_spells; }
    const iDynArray<uint16_t>& Visitors() const { return m_visitors; }
    // Draws the guild's spells anew: its level's spells of the schools of the castle's nation.
    void FillSpells();
    // New spells, no visitors, and the hero standing in the castle learns them.
    void Restock();

    iString GetDescription() const override;
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    void OnActivate() override { FillSpells(); }
    // The hero standing in the castle gets its spell points back.
    void NewDay() override;
    // The hero learns every spell of the guild that its wisdom allows and becomes a visitor.
    void OnHeroEnter(iHero& hero) override;
    bool IsVisited(const iHero& hero) const override;

private:
    iDynArray<uint16_t> m_visitors; // hero ids
    iDynArray<uint16_t> m_spells;
    int32_t m_level;
};
