// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleSpell: what a battle spell does in a battle: the groups it may be cast on, its effect on a group, and
// how a lasting effect it leaves is taken back. One object per battle spell, found by its id.
#pragma once

#include "combat/iBattleGroup.h"
#include "world/iCombatSpell.h"

#include <cstdint>
#include <memory>

class iCasterEntry;
class iHero;

// The spell's numbers (rows, power, costs) come from its world spell object; the battle side adds the rules
// on groups and walls. A lasting effect on a group is the battle spell itself, which undoes it.
class iBattleSpell : public iGroupEffect
{
public:
    explicit iBattleSpell(std::unique_ptr<iSpell> spell) : m_spell(std::move(spell)) {}
    iBattleSpell(const iBattleSpell&) = delete;
    iBattleSpell& operator=(const iBattleSpell&) = delete;

    const iCombatSpell& Spell() const { return static_cast<const iCombatSpell&>(*m_spell); }
    uint16_t Id() const { return m_spell->GetId(); }
    SpellType Type() const { return m_spell->GetType(); }
    bool TargetsDead() const { return Spell().TargetsDead(); }
    // The target kind at the caster hero's mastery.
    SpellTargetMode TargetMode(const iHero* hero) const { return Spell().TargetMode(hero); }

    int32_t SpellId() const override { return Id(); }
    // The effect table's sign: 1 favourable, 2 harmful, 0 for a spell that leaves no lasting effect.
    int32_t Polarity() const override;
    // Takes back what a lasting effect changed; nothing for a spell without one.
    void Undo(iBattleGroup& group, int32_t amount) const override;

    // The target filter: dead groups only for a spell that raises them; no group immune to the school or
    // shielded from the spell's level; the sides, kinds of creature and shooters the mastery row allows.
    virtual bool CanTarget(const iCasterEntry& caster, const iBattleGroup& group) const;
    // Casts the spell on the group (none for the spells that take no group); the caster's hero leads.
    virtual void Apply(const iCasterEntry& caster, iBattleGroup* group) const = 0;

protected:
    // A lasting effect of the spell for the caster's power: false, with the one there renewed, when the group
    // already has one.
    bool AddLastingEffect(const iCasterEntry& caster, iBattleGroup& group, int32_t amount) const;

private:
    // A battle spell's object (the table's battle spells only).
    std::unique_ptr<iSpell> m_spell;
};

// The battle side of the spell id; null for an adventure-map spell or an id past the table.
const iBattleSpell* BattleSpell(uint16_t id);
// A new battle side of the spell, by its table type; null where BattleSpell has none.
std::unique_ptr<iBattleSpell> MakeBattleSpell(uint16_t id);
// The damage a damage spell of the hero does to the group: its scaled power less the group's protection from
// the school, a quarter against creatures that take little spell damage.
int32_t SpellDamage(const iDamageSpell& spell, const iHero* hero, const iBattleGroup& group);
