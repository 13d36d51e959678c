// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleAI: the combat AI's decisions for the acting entry of a side it plays: a spell, flight, and the order.
#pragma once

#include <cstdint>

class iBattle;
class iBattleGroup;
struct iBattleResult;

// Every decision reads the battle and the acting group's options as PrepareActions left them, and is given as
// the orders a player gives. Scores are plain integers; of equal scores the first candidate found is kept.
class iBattleAI
{
public:
    // One order for the acting entry: the catapult's shots, a turret's shot, or the acting group's shot,
    // strike, wait, defence or approach. True after an order that planned actions (they may be none, as for a
    // move to the cell the group stands on); false after a wait or a defence that has already passed the
    // turn, and for an entry of no known kind.
    static bool ChooseAction(iBattle& battle);
    // True to fight on. False when the acting group's hero flees: a computer player's hero outside a castle,
    // with no artifact that forbids fleeing, whose side has a fifth of the enemy's strength or less and which
    // has a castle to run to; the result then holds the winner, the retreat and that castle.
    static bool ChooseRetreat(const iBattle& battle, iBattleResult& result);
    // At most one damage spell of the acting side's hero, the one that scores best at its best cell; true
    // when one was cast.
    static bool ChooseSpell(iBattle& battle);
    // The attacking group the current turret shoots at; null when none is alive.
    static iBattleGroup* ChooseTurretTarget(const iBattle& battle);
};

// The worth of taking the hit points from the group: more for a shooter with shots left and for a flyer, a
// quarter for a dead or blinded group.
int32_t ThreatValue(const iBattleGroup& group, int32_t value);
