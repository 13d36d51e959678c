// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleAI: the choice of a damage spell and of the group, the area or the battlefield it is aimed at.
#include "combat/iBattleAI.h"

#include "combat/iBattle.h"
#include "combat/iBattleGroup.h"
#include "combat/iBattleSpell.h"
#include "world/iArtifactTemplate.h"
#include "world/iHero.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

inline constexpr iPoint cNoCell{0x7FFF, 0x7FFF};

// Weighs the spell's damage to the group, up to what the group can lose.
class iDamageScore
{
public:
    iDamageScore(const iDamageSpell& spell, const iHero& hero, int32_t side)
        : m_spell(&spell), m_hero(&hero), m_side(side)
    {
    }

    // The enemy's losses count by their threat; the own side's by ten times the hit points.
    int64_t Of(const iBattleGroup& group) const
    {
        return group.SideIndex() == m_side ? -10 * int64_t{Damage(group)} : Threat(group);
    }
    int64_t Threat(const iBattleGroup& group) const { return ThreatValue(group, Damage(group)); }

private:
    int32_t Damage(const iBattleGroup& group) const
    {
        return static_cast<int32_t>(std::min<int64_t>(SpellDamage(*m_spell, m_hero, group), group.TotalHitPoints()));
    }

    const iDamageSpell* m_spell;
    const iHero* m_hero;
    int32_t m_side;
};

// The groups an area can reach, as the acting group's map shows them (its own cells count as a friend's),
// found once for every area spell of the decision.
class iAreaField
{
public:
    iAreaField(const iBattle& battle, const iBattleGroup& acting)
    {
        m_group.fill(-1);
        for (int32_t index = 0; index < BF_CELLS; ++index) {
            const iPoint cell{index % BF_WIDTH, index / BF_WIDTH};
            const uint8_t kind = acting.Occupies(cell) ? uint8_t{CK_OWN} : acting.CellKindAt(cell);
            const iBattleGroup* group = kind == CK_OWN || kind == CK_ENEMY ? battle.UnitAt(cell) : nullptr;
            if (!group) {
                continue;
            }
            int32_t slot = m_groups.Find(group);
            if (slot < 0) {
                slot = static_cast<int32_t>(m_groups.GetSize());
                m_groups.PushBack(group);
            }
            m_group[index] = static_cast<int16_t>(slot);
        }
    }

    // The best centre of the spell and its sum: the first whose sum is not 0, then only a greater one; the sum
    // stays 0 when every centre sums to 0.
    void BestCentre(const iBattleSpell& spell, const iCasterEntry& caster, int32_t mastery, const iDamageScore& score,
                    int64_t& best, iPoint& centre) const
    {
        // What each group adds to a sum, once; the ones the spell cannot reach add nothing.
        iDynArray<int64_t> values;
        for (const iBattleGroup* group : m_groups) {
            values.PushBack(spell.CanTarget(caster, *group) ? score.Of(*group) : 0);
        }
        iDynArray<int32_t> counted;
        counted.InsertN(counted.end(), m_groups.GetSize(), -1);
        iDynArray<iPoint> cells;
        bool found = false;
        for (int32_t index = 0; index < BF_CELLS; ++index) {
            cells.Clear();
            iBattle::AreaCells(spell.Id(), mastery, {index % BF_WIDTH, index / BF_WIDTH}, cells);
            int64_t sum = 0;
            for (const iPoint& cell : cells) {
                const int32_t slot = m_group[CellIndex(cell)];
                if (slot >= 0 && counted[slot] != index) {
                    counted[slot] = index;
                    sum += values[slot];
                }
            }
            if ((!found && sum != 0) || (found && sum > best)) {
                found = true;
                best = sum;
                centre = {index % BF_WIDTH, index / BF_WIDTH};
            }
        }
    }

private:
    std::array<int16_t, BF_CELLS> m_group;
    iDynArray<const iBattleGroup*> m_groups;
};

} // namespace

bool iBattleAI::ChooseSpell(iBattle& battle)
{
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(battle.ActingEntry());
    iBattleMember* side = unit ? &unit->Owner() : nullptr;
    const iHero* hero = side ? side->Hero() : nullptr;
    if (!hero || side->SpellCast() || battle.Sides().FindArtifactWearer(AK_NO_SPELLS)) {
        return false;
    }
    const iCasterEntry caster(*side, battle);
    int64_t bestScore = 0;
    uint16_t chosen = 0;
    iPoint chosenCell = cNoCell;
    iDynArray<iBattleGroup*> groups;
    std::optional<iAreaField> area;
    for (const uint16_t id : hero->SpellBook().Known()) {
        const iBattleSpell* spell = BattleSpell(id);
        const iDamageSpell* damage = spell ? SpellAs<iDamageSpell>(&spell->Spell()) : nullptr;
        if (!damage || hero->GetSpellPoints() < GetSpellCost(id, hero)) {
            continue;
        }
        const iDamageScore score(*damage, *hero, side->Side());
        int64_t value = 0;
        iPoint cell = cNoCell;
        switch (spell->TargetMode(hero)) {
        case STM_GROUP: {
            groups.Clear();
            battle.AffectedGroups(id, groups);
            const iBattleGroup* target = nullptr;
            for (const iBattleGroup* group : groups) {
                if (!target ? group->SideIndex() != side->Side() : score.Threat(*group) > value) {
                    target = group;
                    value = score.Threat(*group);
                }
            }
            if (target) {
                cell = target->Pos();
            }
            break;
        }
        case STM_BLAST:
        case STM_WIDE_BLAST:
        case STM_RING:
            if (!area) {
                area.emplace(battle, unit->Group());
            }
            area->BestCentre(*spell, caster, GetSpellMastery(id, hero), score, value, cell);
            break;
        case STM_ALL:
            groups.Clear();
            battle.AffectedGroups(id, groups);
            for (const iBattleGroup* group : groups) {
                value += score.Of(*group);
            }
            break;
        default:
            continue;
        }
        if (value > bestScore) {
            bestScore = value;
            chosen = id;
            chosenCell = cell;
        }
    }
    return bestScore > 0 && battle.CastSpell(chosen, chosenCell);
}
