// SPDX-License-Identifier: GPL-3.0-or-later
// The battle spells' descriptions and the values they scale by their caster.
#include "world/iCombatSpell.h"

#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Computes the numbers battle spells take from their caster and finds the cell for a summoned
// group. Damage, resurrection and summoning each scale a parameter of the hero's spell row, then
// add half for the matching crown power. The target's resistance is applied separately, so the
// described damage does not include it.
constexpr uint16_t cDamageText = 157; // "Does %d points of damage."
// The battlefield: 13 columns of 11 rows.
constexpr int32_t cFieldColumns = 13;
constexpr int32_t cFieldRows = 11;

// Half as much again, for the crown's powers.
int32_t WithHalfAgain(int32_t value)
{
    // The sum is made in 64 bits and capped, so it cannot overflow; the half rounds toward zero,
    // so 7 becomes 10.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{value} + value / 2, INT32_MAX));
}

bool HasCrownPower(const iHero* hero, int32_t power)
{
    return hero && hero->HasCrownPower(power);
}

} // namespace

iString iCombatSpell::Describe(const iHero* hero) const
{
    static_cast<void>(hero);
    return iString();
}

int32_t iDamageSpell::CalcDamage(const iHero* hero) const
{
    const int32_t damage = ScaledSpellPower(hero, Row(hero).param1);
    return HasCrownPower(hero, 3) ? WithHalfAgain(damage) : damage;
}

int32_t iDamageSpell::AgainstTarget(int32_t damage, int32_t resistance, bool quartered)
{
    // Damage 80 against resistance 25 leaves 60, or 15 when quartered. Resistance above 100 leaves
    // 0, which quartering still raises to 1.
    const int64_t left = std::max<int64_t>(int64_t{damage} - int64_t{damage} * resistance / 100, 0);
    const int32_t result = static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
    return quartered ? std::max(result / 4, 1) : result;
}

iString iDamageSpell::Describe(const iHero* hero) const
{
    return iString(GameText(cDamageText), CalcDamage(hero));
}

int32_t iResurrectSpell::HitPoints(const iHero* hero) const
{
    const int32_t points = ScaledSpellPower(hero, Row(hero).param1);
    return HasCrownPower(hero, 1) ? WithHalfAgain(points) : points;
}

int32_t iSummonSpell::Count(const iHero* hero) const
{
    const int32_t count = ScaledSpellPower(hero, Row(hero).param2);
    return HasCrownPower(hero, 1) ? WithHalfAgain(count) : count;
}

bool iSummonSpell::FindSummonCell(int32_t side, bool twoCells, const std::function<bool(const iPoint&)>& isFree,
                                  uint32_t& random, iPoint& cell)
{
    const int32_t inward = side == 0 ? 1 : -1;
    const int32_t edge = side == 0 ? 0 : cFieldColumns - 1;
    int32_t rows[cFieldRows];
    // For a two-cell creature of side 1 the search starts at column 11, with column 12 as its
    // second cell, and moves toward column 0.
    for (int32_t x = edge + (twoCells ? inward : 0); x >= 0 && x < cFieldColumns; x += inward) {
        int32_t count = 0;
        for (int32_t y = 0; y < cFieldRows; ++y) {
            if (isFree({x, y}) && (!twoCells || isFree({x - inward, y}))) {
                rows[count++] = y;
            }
        }
        if (count > 0) {
            cell = {x, rows[RandomUpTo(random, count)]};
            return true;
        }
    }
    return false;
}
