// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleGroup: creation, derived values, the round reset, timed effects, position and writing back.
#include "combat/iBattleGroup.h"

#include "combat/BattleLog.h"
#include "combat/iBattleController.h"
#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"

#include <algorithm>
#include <climits>

namespace {

// Keeps one stack's state through a battle: values are derived on demand from the creature's table
// entry plus the group's own modifiers, so a change to the modifiers shows at once. Temporary
// changes are booked so that they can be taken back exactly: the defend bonus and moat penalty
// through their own fields, spell effects through their Undo. NewRound ends what has run out and
// rolls morale, and WriteBack finally carries the count to the army.
constexpr int32_t cMagicResistBonus = 40;
constexpr int32_t cMoatDefence = 3;

// stat + base, at least 1; a stat near the 32-bit limits saturates instead of wrapping.
int32_t AtLeastOne(int32_t stat, int32_t base)
{
    // The sum is widened before adding. A stat of -10 on a base of 5 gives -5 and is raised to 1.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{stat} + base, 1, INT32_MAX));
}

} // namespace

// The order in the body matters: the top creature's hit points need the copied side modifiers, and
// NewRound comes last because its morale roll needs the army's modifier. Each group built
// therefore takes one random draw.
iBattleGroup::iBattleGroup(const iArmyStack& stack, int32_t armySlot, iBattleMember& side,
                           iBattleController& controller, int32_t moraleModifier)
    : m_stats(side.Stats()), m_side(&side), m_controller(&controller), m_type(stack.type), m_count(stack.count),
      m_initialCount(stack.count), m_armySlot(armySlot), m_facing(side.Side())
{
    const iCreatureDesc& desc = Creature();
    m_cells = desc.cells;
    m_shots = desc.shots;
    m_topHitPoints = HitPointsPerCreature();
    for (auto& cell : m_distMap) {
        cell = {iDistanceEntry{cUnreached, cUnreached}, iDistanceEntry{cUnreached, cUnreached}};
    }
    if (desc.abilities & CA_MAGIC_RESIST_40) {
        m_stats.Add(STAT_MAGIC_RESIST, cMagicResistBonus);
    }
    m_stats.Add(STAT_MORALE, moraleModifier);
    NewRound();
}

int32_t iBattleGroup::SideIndex() const
{
    return m_side->Side();
}

int32_t iBattleGroup::Attack() const
{
    return AtLeastOne(m_stats[STAT_ATTACK], Creature().attack);
}

int32_t iBattleGroup::Defence() const
{
    return AtLeastOne(m_stats[STAT_DEFENCE], Creature().defence);
}

int32_t iBattleGroup::Speed() const
{
    return AtLeastOne(m_stats[STAT_SPEED], Creature().speed);
}

int32_t iBattleGroup::Morale() const
{
    // The undead ignore morale in both directions, whatever their modifiers.
    return HasAbility(CA_UNDEAD) ? 0 : std::clamp(m_stats[STAT_MORALE], -3, 3);
}

int32_t iBattleGroup::Luck() const
{
    return std::clamp(m_stats[STAT_LUCK], -3, 3);
}

int32_t iBattleGroup::MinDamage() const
{
    // A damage roll of 1 lifts the minimum to the maximum, and -1 lowers the maximum to the
    // minimum, so either one fixes the damage per creature. Any other roll leaves the full range.
    return m_damageRoll == 1 ? Creature().maxDamage : Creature().minDamage;
}

int32_t iBattleGroup::MaxDamage() const
{
    return m_damageRoll == -1 ? Creature().minDamage : Creature().maxDamage;
}

int32_t iBattleGroup::HitPointsPerCreature() const
{
    return AtLeastOne(m_stats[STAT_HIT_POINTS], Creature().hitPoints);
}

int64_t iBattleGroup::TotalHitPoints() const
{
    // Only the top creature can be wounded. Ten creatures of 10 hit points with 4 left on top have
    // 4 + 9 x 10 = 94. The product is formed in 64 bits.
    return m_count > 0 ? m_topHitPoints + int64_t{m_count - 1} * HitPointsPerCreature() : 0;
}

iPoint iBattleGroup::TailCell() const
{
    return IsTwoCell() ? iPoint{m_pos.x + TailOffset(m_facing), m_pos.y} : m_pos;
}

bool iBattleGroup::Occupies(const iPoint& cell) const
{
    return cell == m_pos || cell == TailCell();
}

bool iBattleGroup::IsReachable(int32_t x, int32_t y) const
{
    // The grid test comes first because the map is indexed by the cell.
    return IsOnField(x, y) && ((m_passMap[CellIndex({x, y})] & cReachedMark) || Occupies({x, y}));
}

bool iBattleGroup::CanRetaliate() const
{
    // Blindness stops retaliation only with a divisor of 0. Otherwise the limit is one per round
    // plus the stat.
    if (m_blinded && m_blindDivisor == 0) {
        return false;
    }
    return HasAbility(CA_UNLIMITED_RETALIATION) || m_retaliations < m_stats[STAT_RETALIATIONS] + 1;
}

// Effects of polarity 0 are passed over, so a group with only those gives -1, the same as one with
// none.
int32_t iBattleGroup::EffectsSign() const
{
    bool favourable = false;
    bool harmful = false;
    for (const iTimedEffect& entry : m_effects) {
        const int32_t polarity = entry.effect->Polarity();
        favourable |= polarity == 1;
        harmful |= polarity == 2;
        if (favourable && harmful) {
            return 0;
        }
    }
    return favourable ? 1 : harmful ? 2 : -1;
}

void iBattleGroup::SpendShot()
{
    if (m_shots > 0) {
        --m_shots;
    }
}

void iBattleGroup::SetBlind(bool blinded, int32_t divisor)
{
    m_blinded = blinded ? 1 : 0;
    m_blindDivisor = divisor;
}

void iBattleGroup::NewRound()
{
    m_waited = 0;
    m_retaliations = 0;
    if (m_defendBonus != 0) {
        m_stats.Remove(STAT_DEFENCE, m_defendBonus);
        m_defendBonus = 0;
    }
    m_morale = RK_NONE;
    const int32_t morale = Morale();
    // Drawn even when morale is 0, so every group takes one draw per round. Morale 2 succeeds on a
    // roll of 0 to 9, and morale -3 fails on 0 to 14. Effects expire further down, so one that
    // ends now still counts in this roll.
    const int32_t roll = RandomUpTo(m_side->World().Random(), 100);
    if (morale > 0 && roll < 5 * morale) {
        m_morale = RK_GOOD;
    } else if (morale < 0 && roll < -5 * morale) {
        m_morale = RK_BAD;
    }
    if (HasAbility(CA_REGENERATES)) {
        m_topHitPoints = HitPointsPerCreature();
    }
    // The index stays put after a removal, since another entry has moved into its place. An effect
    // of 3 rounds goes to 2, then 1, and is removed at the third start; -1 is never counted down.
    for (uint32_t i = 0; i < m_effects.GetSize();) {
        iTimedEffect& entry = m_effects[i];
        // An effect of 0 rounds ends at the next round start, like one of 1 round.
        if (entry.rounds == 0 || entry.rounds == 1) {
            RemoveEffectAt(i);
            continue;
        }
        if (entry.rounds != -1) {
            --entry.rounds;
        }
        ++i;
    }
}

void iBattleGroup::AddEffect(const iGroupEffect& effect, int32_t rounds, int32_t parameter)
{
    m_effects.PushBack({&effect, rounds, parameter});
}

// Only the duration changes. The parameter stays, since Undo needs the value the effect was added
// with.
bool iBattleGroup::RenewEffect(int32_t spellId, int32_t rounds)
{
    for (iTimedEffect& entry : m_effects) {
        if (entry.effect->SpellId() == spellId) {
            entry.rounds = rounds;
            return true;
        }
    }
    return false;
}

void iBattleGroup::RemoveSpellEffects(int32_t spellId)
{
    for (uint32_t i = 0; i < m_effects.GetSize();) {
        if (m_effects[i].effect->SpellId() == spellId) {
            RemoveEffectAt(i);
        } else {
            ++i;
        }
    }
}

void iBattleGroup::RemoveEffectAt(uint32_t index)
{
    // Undo may add or remove effects, so the entry leaves the list first.
    const iTimedEffect entry = m_effects[index];
    m_effects.RemoveAt(index);
    // The entry is a copy, so its parameter outlives the removal from the list.
    entry.effect->Undo(*this, entry.parameter);
}

// The tail is worked out from the current facing and the moat is read from this group's
// passability map, so both must be up to date before the call. The m_inMoat flag makes the penalty
// apply once on entering and return once on leaving, not on each step within the moat.
void iBattleGroup::SetPos(const iPoint& cell)
{
    const iPoint tail = IsTwoCell() ? iPoint{cell.x + TailOffset(m_facing), cell.y} : cell;
    const auto isMoat = [this](const iPoint& c) { return IsOnField(c) && CellKindAt(c) == CK_MOAT; };
    const bool inMoat = isMoat(cell) || isMoat(tail);
    if (inMoat && !m_inMoat) {
        m_stats.Remove(STAT_DEFENCE, cMoatDefence);
        m_inMoat = 1;
    } else if (!inMoat && m_inMoat) {
        m_stats.Add(STAT_DEFENCE, cMoatDefence);
        m_inMoat = 0;
    }
    m_pos = cell;
}

void iBattleGroup::Rotate()
{
    if (IsTwoCell()) {
        // The head must move before the facing flips, because the offset belongs to the old
        // facing. The group keeps the same two cells, so its moat state needs no update.
        m_pos.x += TailOffset(m_facing);
    }
    m_facing = 1 - m_facing;
}

void iBattleGroup::Defend()
{
    const int32_t bonus = Defence() / 4;
    m_stats.Add(STAT_DEFENCE, bonus);
    // The bonus is summed so that NewRound can remove all of it. Defence 13 gives 3; a second call
    // works from 16, adds 4 and leaves 7 to take back.
    m_defendBonus += bonus;
}

void iBattleGroup::WriteBack(iArmy& army)
{
    // A summoned group has no slot, so its survivors do not join the army.
    if (m_armySlot < 0) {
        return;
    }
    iArmyStack& stack = army[m_armySlot];
    stack.count = m_count;
    if (m_losses != 0) {
        m_losses = 0;
        if (m_count == 0) {
            stack.Reset();
        }
    }
}

const char16_t* iBattleGroup::PluralName() const
{
    // Each creature type has three consecutive texts: type 2 has its title form at 955 and its
    // plural at 956.
    return GameText(950 + 3 * m_type);
}

const char16_t* iBattleGroup::TitleName() const
{
    return GameText(949 + 3 * m_type);
}

void iBattleGroup::Log(const iString& text) const
{
    m_controller->AddLogLine(SideLogLine(*m_side, text));
}

void iBattleGroup::ShowCellText(const iString& text) const
{
    m_controller->ShowCellText(text, m_pos);
}
