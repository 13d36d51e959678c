// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of a fight: luck, the damage formula, strikes, losses, destroying half a stack, raising,
// healing, the fortification's damage and the event lines.
#include "combat/BattleDamage.h"

#include "combat/BattleLog.h"
#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "combat/iTurnEntry.h"
#include "shell/FormatNumber.h"
#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"

#include <algorithm>
#include <climits>

namespace {

// Works out what a hit does to a stack and keeps its count, top creature's hit points, losses and
// state in step. Strike rolls the base damage, passes it through CalcDamage, applies the luck its
// caller rolled, and hands the result to TakeDamage or, on a special roll, replaces it with
// KillHalf. TakeDamage cuts the damage to what the stack could lose, and Strike feeds that amount
// to the side's tally and to Resurrect. Turrets and the moat skip the formula and go straight to
// TakeDamage. Log lines are written only while the battle is watched.
constexpr int32_t cBlindSpell = 25;
constexpr int32_t cMaxChargeCells = 10;

int32_t ToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// What a reduction of s percent leaves: never below 1 point.
int64_t Reduce(int64_t damage, int32_t percent)
{
    if (percent == 0) {
        return damage;
    }
    // Capping the cut at damage - 1 keeps the last point: 90 percent off 5 takes 4 and leaves 1. A
    // negative percent raises the damage instead.
    return damage - std::min(damage * percent / 100, damage - 1);
}

int32_t RollPercent(const iBattleGroup& group, int32_t value)
{
    // Each point of value is worth 5 percent: a value of 3 succeeds on rolls below 15. The number
    // is drawn even when the value is 0, so the random sequence advances either way.
    const int32_t roll = RandomUpTo(group.Side().World().Random(), 100);
    if (value > 0 && roll < 5 * value) {
        return RK_GOOD;
    }
    if (value < 0 && roll < -5 * value) {
        return RK_BAD;
    }
    return RK_NONE;
}

} // namespace

int32_t CalcDamage(const iBattleGroup& attacker, const iBattleGroup& target, int32_t base, bool ranged, int32_t divisor,
                   int32_t distance)
{
    const iStatSet& stats = attacker.Stats();
    const float diff = float(attacker.Attack() - target.Defence()) +
                       float(ranged ? stats[STAT_RANGED_ATTACK] : stats[STAT_MELEE_ATTACK]);
    // Each point of advantage adds 10 percent, up to 3.0 at 20 points; each point of disadvantage
    // takes 5 percent, down to 0.2 at 16. Ten creatures with base 3 and a lead of 5 deal 1.5 * 10
    // * 3 = 45.
    const float k = diff > 0.0f ? 0.1f * std::min(diff, 20.0f) + 1.0f : 0.05f * std::max(diff, -16.0f) + 1.0f;
    const float product = k * float(attacker.Count()) * float(base);
    // A product past the 32-bit range saturates instead of converting out of range.
    int64_t damage = product < 2147483648.0f ? static_cast<int64_t>(product) : INT32_MAX;
    damage = std::max<int64_t>(damage, 1);
    if (divisor > 1) {
        damage = std::max<int64_t>(damage / divisor, 1);
    }
    if (!ranged && attacker.Creature().shots != 0 && !attacker.HasAbility(CA_NO_MELEE_PENALTY)) {
        damage = std::max<int64_t>(damage / 2, 1);
    }
    const int32_t skill = ranged ? stats[STAT_ARCHERY] : stats[STAT_OFFENSE];
    if (skill != 0) {
        damage += damage * skill / 100;
    }
    if (attacker.HasAbility(CA_CHARGE)) {
        // The adjacent cell does not count, so a distance of 6 gives 5 cells and 25 percent more;
        // the cap of 10 cells limits the bonus to 50 percent.
        const int32_t cells = std::min(distance - 1, cMaxChargeCells);
        if (cells > 0) {
            damage += damage * cells * 5 / 100;
        }
    }
    const iStatSet& defence = target.Stats();
    // The reductions follow one another rather than add up: 20 and then 10 percent turn 100 into
    // 80 and then 72.
    damage = Reduce(damage, defence[STAT_ARMORER]);
    damage = Reduce(damage, ranged ? defence[STAT_RANGED_DEFENCE] : defence[STAT_MELEE_DEFENCE]);
    return ToInt(std::max<int64_t>(damage, 1));
}

int32_t iBattleGroup::RollLuck() const
{
    // This only reports the outcome; Strike applies it when it is passed in as luck.
    return RollPercent(*this, Luck());
}

void iBattleGroup::Strike(iBattleGroup& target, bool ranged, int32_t divisor, int32_t luck, int32_t distance)
{
    uint32_t& random = m_side->World().Random();
    int32_t base = MinDamage();
    if (MaxDamage() != base) {
        // The + 1 brings the maximum into range: for 2 to 5, one of four values from 0 to 3 is
        // added. Equal bounds draw no number.
        base += RandomUpTo(random, MaxDamage() - base + 1);
    }
    int32_t damage = CalcDamage(*this, target, base, ranged, divisor, distance);
    if (luck == RK_GOOD) {
        damage = ToInt(int64_t{damage} * 2);
    } else if (luck == RK_BAD) {
        damage = std::max(damage / 2, 1);
    }

    const bool watched = m_controller->IsWatched();
    // The roll is drawn only for a group with the ability. On success the damage worked out above
    // is dropped, and the return also skips raising and draining.
    if (HasAbility(CA_DESTROY_HALF) && RandomUpTo(random, 10) == 0) {
        if (watched) {
            Log(iString(GameText(240), TitleName()));
        }
        int32_t removed = 0;
        target.KillHalf(removed);
        m_side->AddDamageDealt(removed);
        return;
    }

    if (watched) {
        Log(iString(GameText(234), PluralName(), damage));
    }
    // TakeDamage lowers damage to the hit points really lost, so the tally and the drain below
    // never count overkill. The log line above shows the full blow.
    const int32_t killed = target.TakeDamage(damage);
    m_side->AddDamageDealt(damage);

    if (target.HasAbility(CA_UNDEAD | CA_LIFELESS)) {
        return;
    }
    if (HasAbility(CA_RAISES_GHOSTS)) {
        m_count = AddCounts(m_count, killed);
        m_losses = std::max(m_losses - killed, 0);
        // The grown stack is the new ceiling for raising, so a later raise never shrinks it.
        m_initialCount = std::max(m_initialCount, m_count);
    } else if (HasAbility(CA_DRAIN_LIFE)) {
        Resurrect(damage);
    }
}

int32_t iBattleGroup::TakeDamage(int32_t& damage)
{
    damage = std::max(damage, 0);
    const int32_t dealt = damage;
    if (m_blinded) {
        RemoveSpellEffects(cBlindSpell);
    }
    int32_t killed = 0;
    const int64_t total = TotalHitPoints();
    if (damage < total) {
        const int64_t hitPoints = HitPointsPerCreature();
        int64_t top = int64_t{m_topHitPoints} - damage;
        // Ten creatures of 20 hit points with 5 left on the top one take 30: top falls to -25, two
        // die, and top becomes 15.
        if (top < 1) {
            // Creatures die from the top one down until the top creature has a hit point left.
            const int64_t dead = (1 - top + hitPoints - 1) / hitPoints;
            top += dead * hitPoints;
            killed = static_cast<int32_t>(dead);
            m_count -= killed;
        }
        m_topHitPoints = static_cast<int32_t>(top);
        m_losses = AddCounts(m_losses, killed);
    } else {
        // The losses must be added before the count is cleared, since the whole stack is lost
        // here.
        m_losses = AddCounts(m_losses, m_count);
        damage = static_cast<int32_t>(total);
        killed = m_count;
        m_count = 0;
        m_topHitPoints = 0;
        m_state = GS_DEAD;
    }
    if (m_controller->IsWatched()) {
        iString cellText = FormatNumber(dealt);
        if (killed > 0) {
            LogPerished(killed);
            cellText.AppendFormat(u" (-%d)", killed);
        }
        ShowCellText(cellText);
    }
    return killed;
}

int32_t iBattleGroup::KillHalf(int32_t& removed)
{
    // Half is rounded up: 5 creatures lose 3, and a single creature dies.
    const int32_t killed = static_cast<int32_t>((int64_t{m_count} + 1) / 2);
    m_losses = AddCounts(m_losses, killed);
    m_count -= killed;
    if (m_count == 0) {
        removed = m_topHitPoints;
        m_topHitPoints = 0;
        m_state = GS_DEAD;
    } else {
        // The wounded top creature stays as it is, so the dead count with full hit points.
        removed = ToInt(int64_t{killed} * HitPointsPerCreature());
    }
    if (m_controller->IsWatched()) {
        LogPerished(killed);
        ShowCellText(iString(u"HALF"));
    }
    return killed;
}

int32_t iBattleGroup::Resurrect(int32_t hitPoints)
{
    if (hitPoints <= 0) {
        return 0;
    }
    int32_t raised = 0;
    if (m_count == 0) {
        // The top creature counts as one again, so the stack's total grows by exactly the hit points.
        m_count = 1;
        raised = 1;
    }
    const int64_t perCreature = HitPointsPerCreature();
    int64_t top = int64_t{m_topHitPoints} + hitPoints;
    // Subtracting 1 lets a creature that is exactly full stay on top: with 20 each, a top of 40
    // makes one more creature and leaves 20, not two more and 0.
    const int64_t more = top > perCreature ? (top - 1) / perCreature : 0;
    top -= more * perCreature;
    const int64_t count = m_count + more;
    // The stack never outgrows its initial count. Surplus hit points are lost, the top creature
    // ends up full, and all recorded losses count as raised.
    if (count > m_initialCount) {
        m_count = m_initialCount;
        m_topHitPoints = static_cast<int32_t>(perCreature);
        raised = m_losses;
    } else {
        m_count = static_cast<int32_t>(count);
        m_topHitPoints = static_cast<int32_t>(top);
        raised += static_cast<int32_t>(more);
    }
    m_losses = std::max(m_losses - raised, 0);
    if (m_state == GS_DEAD) {
        m_state = GS_IDLE;
    }
    return raised;
}

void iBattleGroup::Heal(int32_t hitPoints)
{
    if (hitPoints > 0) {
        // Only the top creature is healed, up to its full hit points; the dead stay dead.
        m_topHitPoints = ToInt(std::min<int64_t>(int64_t{m_topHitPoints} + hitPoints, HitPointsPerCreature()));
    }
}

void iBattleGroup::LogPerished(int32_t killed) const
{
    // There is no watched check here: TakeDamage and KillHalf make it before calling.
    iString line(LogColourCode(m_side->OwnerId()));
    line.Append(u"#S0--- ");
    line.Append(iString(GameText(235), killed, PluralName()));
    m_controller->AddLogLine(line);
}

void iBattleGroup::LogEvent(int32_t text, int32_t sprite) const
{
    if (m_controller->IsWatched()) {
        Log(iString(GameText(text), PluralName()));
        // The sprite number goes into the text as four hex digits: 94 becomes #I005E.
        ShowCellText(iString(u"#I%04X", sprite));
    }
}

void iBattleGroup::LogGoodMorale() const
{
    LogEvent(225, 94);
}

void iBattleGroup::LogBadMorale() const
{
    LogEvent(226, 96);
}

void iBattleGroup::LogGoodLuck() const
{
    LogEvent(227, 97);
}

void iBattleGroup::LogBadLuck() const
{
    LogEvent(228, 99);
}

namespace {

void DealFortificationDamage(const iTurnEntry& source, iBattleGroup& group, int32_t text)
{
    if (group.Controller().IsWatched()) {
        group.Controller().AddLogLine(SideLogLine(source.Owner(), iString(GameText(text), cFortificationDamage)));
    }
    // TakeDamage changes its argument, so it gets a local copy of the constant.
    int32_t damage = cFortificationDamage;
    group.TakeDamage(damage);
}

} // namespace

void DealTurretDamage(const iTurnEntry& turret, iBattleGroup& group)
{
    DealFortificationDamage(turret, group, 238);
}

void DealMoatDamage(const iTurnEntry& castle, iBattleGroup& group)
{
    DealFortificationDamage(castle, group, 239);
}
