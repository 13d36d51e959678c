// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleSpell: the target filter, lasting effects, spell damage and the table of the battle spells.
#include "combat/iBattleSpell.h"

#include "combat/iTurnEntry.h"
#include "world/iBattleInfo.h"

#include <array>

// Holds the rules that battle spells share. CanTarget filters the groups, AddLastingEffect leaves
// an effect or renews it, and BattleSpell finds the one object of each spell. Polarity checks the
// effect's range before asking for its sign, so an effect outside the table gives 0.
int32_t iBattleSpell::Polarity() const
{
    const int32_t effect = Spell().GetEffect();
    if (effect < 0 || effect >= SPELL_EFFECT_COUNT) {
        return 0;
    }
    return IsNegativeSpellEffect(effect) ? 2 : 1;
}

void iBattleSpell::Undo(iBattleGroup& group, int32_t amount) const
{
    static_cast<void>(group);
    static_cast<void>(amount);
}

bool iBattleSpell::CanTarget(const iCasterEntry& caster, const iBattleGroup& group) const
{
    const iSpellDesc& desc = Spell().Desc();
    if (!group.IsAlive() && !TargetsDead()) {
        return false;
    }
    // The immunity flags follow the order of the schools, so shifting the air flag by the school
    // number picks the right one. The mask has one bit per spell level.
    if (group.HasAbility(uint32_t{CA_IMMUNE_AIR} << desc.school) || (group.AntiMagicMask() & (1u << desc.level))) {
        return false;
    }
    const int32_t flags = Spell().TargetFlags(caster.GetHero());
    const bool own = group.SideIndex() == caster.Owner().Side();
    if (!(flags & (own ? STF_OWN_SIDE : STF_OTHER_SIDE))) {
        return false;
    }
    const int32_t nature = group.HasAbility(CA_UNDEAD)     ? STF_UNDEAD
                           : group.HasAbility(CA_LIFELESS) ? STF_LIFELESS
                                                           : STF_LIVING;
    if (!(flags & nature)) {
        return false;
    }
    // Goes by the creature's table value, so a shooter that has run out of shots still counts as
    // one.
    return (flags & (group.Creature().shots > 0 ? STF_SHOOTER : STF_MELEE)) != 0;
}

bool iBattleSpell::AddLastingEffect(const iCasterEntry& caster, iBattleGroup& group, int32_t amount) const
{
    const int32_t rounds = SpellDuration(caster.GetHero());
    // Renewing passes only the rounds, not the new amount. False tells the caller that no new
    // effect was added.
    if (group.RenewEffect(Id(), rounds)) {
        return false;
    }
    group.AddEffect(*this, rounds, amount);
    return true;
}

int32_t SpellDamage(const iDamageSpell& spell, const iHero* hero, const iBattleGroup& group)
{
    return iDamageSpell::AgainstTarget(spell.CalcDamage(hero), group.Stats()[STAT_RESIST_AIR + spell.GetSchool()],
                                       group.HasAbility(CA_SPELL_DAMAGE_25));
}

const iBattleSpell* BattleSpell(uint16_t id)
{
    // The objects hold nothing but their spell, so one serves every battle.
    static const std::array<std::unique_ptr<iBattleSpell>, SPELL_COUNT> table = [] {
        std::array<std::unique_ptr<iBattleSpell>, SPELL_COUNT> spells;
        for (int32_t spell = 0; spell < SPELL_COUNT; ++spell) {
            spells[spell] = MakeBattleSpell(static_cast<uint16_t>(spell));
        }
        return spells;
    }();
    // The id is checked before it is used as an index.
    return IsSpellId(id) ? table[id].get() : nullptr;
}
