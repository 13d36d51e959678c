// SPDX-License-Identifier: GPL-3.0-or-later
// The battle spells by their table type: damage, stat effects, the disrupting ray, raising, summoning, blessing
// and cursing, blinding, the earthquake, dispelling, curing, anti-magic and prayer.
#include "combat/iBattle.h"
#include "combat/iBattleSpell.h"
#include "combat/iCastleFort.h"
#include "combat/iTurnEntry.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"

namespace {

// The world spell object of the kind's class.
template <class T> const T& As(const iBattleSpell& spell)
{
    return *SpellAs<T>(&spell.Spell());
}

class iBattleDamageSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    // The damage shows over the group; damage to the enemy counts for the caster's side.
    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        int32_t damage = SpellDamage(As<iDamageSpell>(*this), caster.GetHero(), *group);
        group->TakeDamage(damage);
        if (group->SideIndex() != caster.Owner().Side()) {
            caster.Owner().AddDamageDealt(damage);
        }
    }
};

// A stat of the group changes for the effect's rounds; casting it again renews them.
class iBattleEffectSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        const iEffectSpell& spell = As<iEffectSpell>(*this);
        const int32_t amount = spell.Amount(caster.GetHero());
        if (AddLastingEffect(caster, *group, amount)) {
            group->Stats().Add(spell.Stat(), amount);
        }
    }
    void Undo(iBattleGroup& group, int32_t amount) const override
    {
        group.Stats().Remove(As<iEffectSpell>(*this).Stat(), amount);
    }
};

// Defence falls for the rest of the battle; every cast adds up.
class iBattleDisruptSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        const int32_t loss = As<iDisruptSpell>(*this).DefenceLoss(caster.GetHero());
        group->Stats().Remove(STAT_DEFENCE, loss);
        group->AddEffect(*this, -1, loss);
    }
    void Undo(iBattleGroup& group, int32_t amount) const override { group.Stats().Add(STAT_DEFENCE, amount); }
};

// Lost creatures come back, also to a dead group.
class iBattleResurrectSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    // Only a group with something to raise: lost creatures or a wounded top creature.
    bool CanTarget(const iCasterEntry& caster, const iBattleGroup& group) const override
    {
        return iBattleSpell::CanTarget(caster, group) &&
               (group.Losses() > 0 || group.TopHitPoints() < group.HitPointsPerCreature());
    }
    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        group->Resurrect(As<iResurrectSpell>(*this).HitPoints(caster.GetHero()));
    }
};

// Elementals join the caster's side at its edge of the field.
class iBattleSummonSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    // The group handed in only stands for the cast; with no free cell or no creature nothing comes.
    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        static_cast<void>(group);
        const iSummonSpell& spell = As<iSummonSpell>(*this);
        const int32_t count = spell.Count(caster.GetHero());
        if (count <= 0) {
            return;
        }
        iBattle& battle = caster.Battle();
        const int32_t side = caster.Owner().Side();
        // Free: the field's own cell, not a piece of the fortification or the moat, and nobody living on it.
        iBattleGrid field = battle.Field();
        if (const iCastleFort* fort = battle.Fort()) {
            fort->Stamp(field, side == BSIDE_DEFENDER);
        }
        const auto isFree = [&](const iPoint& cell) {
            return IsOnField(cell) && field[CellIndex(cell)] == CK_FREE && !battle.UnitAt(cell);
        };
        iPoint cell;
        const bool twoCells = gCreatureDesc[spell.Creature()].cells == 2;
        if (iSummonSpell::FindSummonCell(side, twoCells, isFree, caster.Owner().World().Random(), cell)) {
            battle.AddSummonedGroup(side, {spell.Creature(), count}, cell);
        }
    }
};

// Bless always deals the most damage, Curse the least; each takes the other away first.
class iBattleDamageModeSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        const iDamageModeSpell& spell = As<iDamageModeSpell>(*this);
        group->RemoveSpellEffects(spell.RemovedSpell());
        if (AddLastingEffect(caster, *group, 0)) {
            group->SetDamageRoll(spell.DamageMode());
        }
    }
    void Undo(iBattleGroup& group, int32_t amount) const override
    {
        static_cast<void>(amount);
        group.SetDamageRoll(0);
    }
};

// The group sits out its turns and strikes back weaker until it is attacked.
class iBattleBlindSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        if (AddLastingEffect(caster, *group, 0)) {
            group->SetBlind(true, As<iBlindSpell>(*this).RetaliationDivisor(caster.GetHero()));
        }
    }
    void Undo(iBattleGroup& group, int32_t amount) const override
    {
        static_cast<void>(amount);
        group.SetBlind(false, 1);
    }
};

// Shakes the castle walls; the spell action damages the walls it hit.
class iBattleEarthquakeSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    // A defender's group of a siege with walls left standing.
    bool CanTarget(const iCasterEntry& caster, const iBattleGroup& group) const override
    {
        const iCastleFort* fort = caster.Battle().Fort();
        return iBattleSpell::CanTarget(caster, group) && group.SideIndex() == BSIDE_DEFENDER && fort &&
               fort->HasStandingWall();
    }
    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        static_cast<void>(caster);
        static_cast<void>(group);
    }
};

// Every lasting effect of the group ends, the last first.
class iBattleDispelSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    bool CanTarget(const iCasterEntry& caster, const iBattleGroup& group) const override
    {
        return iBattleSpell::CanTarget(caster, group) && !group.Effects().IsEmpty();
    }
    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        static_cast<void>(caster);
        while (!group->Effects().IsEmpty()) {
            group->RemoveEffectAt(group->Effects().GetSize() - 1);
        }
    }
};

// The harmful effects end and the top creature heals.
class iBattleCureSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    bool CanTarget(const iCasterEntry& caster, const iBattleGroup& group) const override
    {
        return iBattleSpell::CanTarget(caster, group) &&
               (group.TopHitPoints() < group.HitPointsPerCreature() || !group.Effects().IsEmpty());
    }
    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        for (uint32_t i = 0; i < group->Effects().GetSize();) {
            if (group->Effects()[i].effect->Polarity() == 2) {
                group->RemoveEffectAt(i);
            } else {
                ++i;
            }
        }
        group->Heal(As<iCureSpell>(*this).HealPoints(caster.GetHero()));
    }
};

// Every effect ends, and spells of the shielded levels can no longer reach the group.
class iBattleAntiMagicSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        while (!group->Effects().IsEmpty()) {
            group->RemoveEffectAt(group->Effects().GetSize() - 1);
        }
        if (AddLastingEffect(caster, *group, 0)) {
            group->SetAntiMagicMask(static_cast<uint32_t>(As<iAntiMagicSpell>(*this).LevelMask(caster.GetHero())));
        }
    }
    void Undo(iBattleGroup& group, int32_t amount) const override
    {
        static_cast<void>(amount);
        group.SetAntiMagicMask(0);
    }
};

// Attack, defence and speed rise together.
class iBattlePrayerSpell final : public iBattleSpell
{
public:
    using iBattleSpell::iBattleSpell;

    void Apply(const iCasterEntry& caster, iBattleGroup* group) const override
    {
        const int32_t amount = As<iPrayerSpell>(*this).Amount(caster.GetHero());
        if (AddLastingEffect(caster, *group, amount)) {
            Change(*group, amount);
        }
    }
    void Undo(iBattleGroup& group, int32_t amount) const override { Change(group, -amount); }

private:
    static void Change(iBattleGroup& group, int32_t amount)
    {
        for (int32_t stat : {STAT_ATTACK, STAT_DEFENCE, STAT_SPEED}) {
            group.Stats().Add(stat, amount);
        }
    }
};

template <class T> std::unique_ptr<iBattleSpell> Make(std::unique_ptr<iSpell> spell)
{
    return std::make_unique<T>(std::move(spell));
}

} // namespace

std::unique_ptr<iBattleSpell> MakeBattleSpell(uint16_t id)
{
    std::unique_ptr<iSpell> spell = MakeSpell(id);
    if (!DynamicCast<iCombatSpell>(spell.get())) {
        return nullptr;
    }
    switch (spell->GetType()) {
    case SPT_DAMAGE:
        return Make<iBattleDamageSpell>(std::move(spell));
    case SPT_EFFECT:
        return Make<iBattleEffectSpell>(std::move(spell));
    case SPT_DISRUPT:
        return Make<iBattleDisruptSpell>(std::move(spell));
    case SPT_RESURRECT:
        return Make<iBattleResurrectSpell>(std::move(spell));
    case SPT_SUMMON:
        return Make<iBattleSummonSpell>(std::move(spell));
    case SPT_DAMAGE_MODE:
        return Make<iBattleDamageModeSpell>(std::move(spell));
    case SPT_BLIND:
        return Make<iBattleBlindSpell>(std::move(spell));
    case SPT_EARTHQUAKE:
        return Make<iBattleEarthquakeSpell>(std::move(spell));
    case SPT_DISPEL:
        return Make<iBattleDispelSpell>(std::move(spell));
    case SPT_CURE:
        return Make<iBattleCureSpell>(std::move(spell));
    case SPT_ANTI_MAGIC:
        return Make<iBattleAntiMagicSpell>(std::move(spell));
    case SPT_PRAYER:
        return Make<iBattlePrayerSpell>(std::move(spell));
    default:
        return nullptr;
    }
}
