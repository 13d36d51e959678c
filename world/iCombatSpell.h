// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatSpell: the 43 battle spells, one class per table type, with what each takes from its caster.
//
// What a spell does to battle groups and walls belongs to the battle, which finds a spell's behaviour by its
// type (GetType, SpellAs) and asks the spell object for the numbers: the mastery row, the scaled power, the
// duration, and the class's own values below.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "world/iSpell.h"

#include <cstdint>
#include <functional>

// Every battle spell answers the one battle-spell token (DynamicCast<iCombatSpell>).
class iCombatSpell : public iTypedObj<iCombatSpell, iSpell>
{
public:
    using iTypedObj::iTypedObj;

    int32_t TargetFlags(const iHero* hero) const { return Row(hero).targetFlags; }
    SpellTargetMode TargetMode(const iHero* hero) const { return static_cast<SpellTargetMode>(Row(hero).targetMode); }
    // The lasting effect the spell leaves on a group, cNoSpellEffect for none.
    int32_t GetEffect() const { return Desc().effect; }

    // The line the spell book shows under the spell for the hero (or for no hero); empty unless the class
    // has one.
    virtual iString Describe(const iHero* hero) const;
    // The spell may be cast on a dead group.
    virtual bool TargetsDead() const { return false; }
};

// Type 0: damage to one group, an area or the whole battlefield.
class iDamageSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_DAMAGE;
    using iCombatSpell::iCombatSpell;

    // The damage before the target's defences: the scaled parameter 1, half as much again for a hero with
    // crown power 3.
    int32_t CalcDamage(const iHero* hero) const;
    // What is left of the damage against a target with that resistance percent; a target whose creature
    // takes a quarter of spell damage (ability bit 17) takes a quarter, but at least 1. Never below 0.
    static int32_t AgainstTarget(int32_t damage, int32_t resistance, bool quartered);
    // "Does %d points of damage." with CalcDamage.
    iString Describe(const iHero* hero) const override;
};

// Type 1: a lasting change of one group stat.
class iEffectSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_EFFECT;
    using iCombatSpell::iCombatSpell;

    // The stat changed; the same in every row.
    int32_t Stat() const { return Desc().rows[0].param1; }
    // The change at the hero's mastery (negative values lower the stat).
    int32_t Amount(const iHero* hero) const { return Row(hero).param2; }
};

// Type 2: lowers defence for the rest of the battle; repeated casts add up.
class iDisruptSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_DISRUPT;
    using iCombatSpell::iCombatSpell;

    int32_t DefenceLoss(const iHero* hero) const { return Row(hero).param1; }
};

// Type 3: brings lost creatures of a group back, also of a dead one.
class iResurrectSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_RESURRECT;
    using iCombatSpell::iCombatSpell;

    bool TargetsDead() const override { return true; }
    // The scaled parameter 1, half as much again for a hero with crown power 1.
    int32_t HitPoints(const iHero* hero) const;
};

// Type 4: a new group of elementals on the caster's side.
class iSummonSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_SUMMON;
    using iCombatSpell::iCombatSpell;

    int32_t Creature() const { return Desc().rows[0].param1; }
    // The scaled parameter 2, half as much again for a hero with crown power 1.
    int32_t Count(const iHero* hero) const;

    // The battlefield cell where a summoned group of the side (0 attacker, 1 defender) appears: the first
    // column from the side's edge (one further in for a two-cell creature) with a free cell, a two-cell
    // creature also needing the cell next to it toward its edge; the row drawn among that column's free
    // ones. False, drawing nothing, when no column has room: the summoning is refused.
    static bool FindSummonCell(int32_t side, bool twoCells, const std::function<bool(const iPoint&)>& isFree,
                               uint32_t& random, iPoint& cell);
};

// Type 5: always maximum (Bless) or always minimum (Curse) damage; each removes the other.
class iDamageModeSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_DAMAGE_MODE;
    using iCombatSpell::iCombatSpell;

    // 1 always maximum damage, -1 always minimum.
    int32_t DamageMode() const { return Desc().rows[0].param1; }
    // The spell whose effects this one removes first.
    uint16_t RemovedSpell() const { return static_cast<uint16_t>(Desc().rows[0].param2); }
};

// Type 6: the group cannot act until attacked, and strikes back weaker.
class iBlindSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_BLIND;
    using iCombatSpell::iCombatSpell;

    // 2 half strength, 4 a quarter, 0 no retaliation at all.
    int32_t RetaliationDivisor(const iHero* hero) const { return Row(hero).param1; }
    // The blinded group's retaliation damage for the divisor: 0 for divisor 0, which is not a divisor.
    static int32_t Retaliation(int32_t damage, int32_t divisor) { return divisor > 0 ? damage / divisor : 0; }
};

// Type 7: damages the castle walls in a siege.
class iEarthquakeSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_EARTHQUAKE;
    using iCombatSpell::iCombatSpell;

    // The number of wall sections hit.
    int32_t WallHits(const iHero* hero) const { return Row(hero).param1; }
};

// Type 8: removes every lasting effect of a group.
class iDispelSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_DISPEL;
    using iCombatSpell::iCombatSpell;
};

// Type 9: removes the harmful effects of a group and heals its top creature.
class iCureSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_CURE;
    using iCombatSpell::iCombatSpell;

    // The scaled parameter 1; no crown bonus.
    int32_t HealPoints(const iHero* hero) const { return ScaledSpellPower(hero, Row(hero).param1); }
};

// Type 11: shields a group from spells of the levels in its mask.
class iAntiMagicSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_ANTI_MAGIC;
    using iCombatSpell::iCombatSpell;

    // Bit n blocks spells of stored level n: 7 levels 1 to 3, 15 levels 1 to 4, 31 all.
    int32_t LevelMask(const iHero* hero) const { return Row(hero).param1; }
};

// Type 12: raises attack, defence and speed together.
class iPrayerSpell final : public iCombatSpell
{
public:
    static constexpr SpellType cType = SPT_PRAYER;
    using iCombatSpell::iCombatSpell;

    int32_t Amount(const iHero* hero) const { return Row(hero).param1; }
};
