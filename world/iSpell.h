// SPDX-License-Identifier: GPL-3.0-or-later
// iSpell: the object that carries one spell's behaviour, one per spell id, made by the spell factory from the
// table's type; and the numbers every spell takes from its caster (mastery, cost, power).
#pragma once

#include "world/SpellTable.h"
#include "world/iRootObj.h"

#include <cstdint>
#include <memory>

class iHero;

class iSpell : public iRootObj
{
public:
    explicit iSpell(uint16_t id) : m_id(id) {}
    iSpell(const iSpell&) = delete;
    iSpell& operator=(const iSpell&) = delete;

    uint16_t GetId() const { return m_id; }
    const iSpellDesc& Desc() const { return gSpellDesc[m_id]; }
    SpellType GetType() const { return static_cast<SpellType>(Desc().type); }
    int32_t GetLevel() const { return Desc().level; }
    int32_t GetSchool() const { return Desc().school; }
    uint16_t GetNameText() const { return static_cast<uint16_t>(cSpellNameText + m_id); }
    uint16_t GetDescriptionText(int32_t mastery) const;
    // The mastery row the hero casts the spell with; the row of mastery 0 without a hero.
    const iSpellMasteryRow& Row(const iHero* hero) const;

private:
    uint16_t m_id;
};

// The spell object as its class T (T::cType names the table type it serves), or null for a spell of
// another type. The type query cannot tell the classes apart: all battle spells answer one token.
template <class T> const T* SpellAs(const iSpell* spell)
{
    return spell && spell->GetType() == T::cType ? static_cast<const T*>(spell) : nullptr;
}

// The spell factory: the object of the id's table type; null for an id past the table.
std::unique_ptr<iSpell> MakeSpell(uint16_t id);

// The hero's mastery of the spell's school (stat 17 + school) within 0 to 3: a bonus past expert casts as
// expert. 0 without a hero.
int32_t GetSpellMastery(uint16_t id, const iHero* hero);
// The table cost, less (level + 1) for a hero with any mastery of the school.
uint8_t GetSpellCost(uint16_t id, const iHero* hero);
// power x p, raised by the hero's sorcery percent; the power (stat 2) counts from 0 up, and 0 without a hero.
int32_t ScaledSpellPower(const iHero* hero, int32_t p);
// The battle rounds a lasting effect of the hero's spell lasts: its spell power, and at least one round,
// so that every effect ends.
int32_t SpellDuration(const iHero* hero);
