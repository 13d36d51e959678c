// SPDX-License-Identifier: GPL-3.0-or-later
// The damage of a strike before luck, and the fixed damage of a castle's turrets and moat.
#pragma once

#include <cstdint>

class iBattleGroup;
class iTurnEntry;

// The damage the attacker's stack deals the target with the base damage of one creature, before luck.
// divisor: at least 1 (a shot's range and wall divisor, a blinded retaliation's divisor); distance: the grid
// distance from where the attacker's order began to the target, which a charge counts. Single precision, in
// this order, is part of the result: the arithmetic is compiled without contraction or fast math.
int32_t CalcDamage(const iBattleGroup& attacker, const iBattleGroup& target, int32_t base, bool ranged, int32_t divisor,
                   int32_t distance);

inline constexpr int32_t cFortificationDamage = 50;

// A turret's shot and a moat's hit: 50 damage, logged for the castle's side and counted for no side.
void DealTurretDamage(const iTurnEntry& turret, iBattleGroup& group);
void DealMoatDamage(const iTurnEntry& castle, iBattleGroup& group);
