// SPDX-License-Identifier: GPL-3.0-or-later
// iBattle: one battle: its sides, rosters, battlefield, fortification, turn order and action queue.
#pragma once

#include "combat/BattleGeometry.h"
#include "combat/iBattleAct.h"
#include "combat/iBattleRoster.h"
#include "combat/iTurnSequence.h"
#include "world/iBattleInfo.h"

#include <cstdint>
#include <memory>

class iBattleController;
class iBattleGroup;
class iCastleFort;

// Results of GetResult, as the winner of iBattleResult.
enum BattleState : int32_t
{
    BST_RUNNING = 0,
    BST_ATTACKER_WON = BW_ATTACKER,
    BST_DEFENDER_WON = BW_DEFENDER,
};

// The spell at the mastery is aimed at a cell: one group or an area.
bool SpellNeedsTarget(uint16_t spell, int32_t mastery);

class iBattle
{
public:
    // The controller is the battle's message sink; actingGroupOnly: options for the acting group alone even on
    // a computer side's turn (automatic battles).
    iBattle(iBattleController& sink, bool actingGroupOnly);
    ~iBattle();
    iBattle(const iBattle&) = delete;
    iBattle& operator=(const iBattle&) = delete;

    // Copies the sides (not owned), builds both rosters, makes the fortification of a besieged castle and
    // places the groups on their start cells.
    void Setup(const iBattleInfo& info);

    // Rounds and turns.
    // The next round: every group's round reset, the round order, the round's log line, spells allowed again.
    void NextRound();
    // The entry after the current one (a new round when the round is over), then its options.
    void NextTurn();
    void NextRoundAndPrepare();
    // The acting entry has not waited this round.
    bool CanWait() const;

    // The options of the acting group: the cells it reaches, the enemies it can strike now or later and from
    // which sectors, and those it can shoot with their divisors. On a computer side's turn (or while
    // automatic combat is on) without the acting-group-only flag every group that can act gets its options.
    // Nothing happens when the acting entry is not a group.
    void PrepareActions();
    // The damage divisor of a shot at the cell: 1, 2 from 8 cells away, 2 or 4 through a standing piece of
    // the fortification for the attacker; always 1 for the side of a hero with the crown's sharpshooting.
    int32_t ShotDivisor(const iBattleGroup& shooter, const iPoint& cell) const;

    // Orders of the acting entry. Each fills the action queue with what it plans and starts the runner; the
    // caller then calls PlayNext until the queue is empty.
    // The acting group moves to the cell; a walker arrives with the facing.
    void Move(const iPoint& cell, int32_t facing);
    // A melee attack on the group covering the cell from the sector, with the retaliation and a second blow.
    void Attack(const iPoint& cell, int32_t sector);
    // A shot at the group covering the cell with the divisor of its shot target.
    void Shoot(const iPoint& cell, int32_t divisor);
    // Bad morale: the acting group freezes. The finished action, which the caller deletes, or null.
    iBattleAct* Skip();
    // The acting group waits; the turn passes at once and nothing is queued.
    void Wait();
    // The acting group defends. True when a moat hit was queued; false when the turn has already passed.
    bool Defend();
    // The catapult fires the shots of the attacking hero's Ballistics level, the first at the piece (-1: the
    // catapult chooses). The finished action, or null.
    iBattleAct* CatapultTurn(int32_t piece);
    // The current turret shoots the group. The finished action, or null.
    iBattleAct* TurretTurn(iBattleGroup* target);
    // The runner: ends the action being played (its effect happens now) and begins the next one. When a side
    // has no living group left the queue is emptied. The finished action, which the caller deletes, or null.
    iBattleAct* PlayNext();

    // Casting. A spell of the acting side's hero at the cell (ignored by spells without a target cell).
    // False, with nothing queued or spent, when the hero cannot cast it (no hero, a spell already cast this
    // round, too few spell points, a spell that is not a battle spell) or it reaches nothing (an empty or
    // immune target, no standing wall).
    bool CastSpell(uint16_t spell, const iPoint& cell);
    // Every group the acting side's hero's spell can affect, attacker roster first; a dead group only while no
    // living group lies on its cells.
    void AffectedGroups(uint16_t spell, iDynArray<iBattleGroup*>& groups);
    // The cells of those groups, both cells of a two-cell group.
    void AffectedCells(uint16_t spell, iDynArray<iPoint>& cells);
    // The cells of the spell's area at the mastery around the cell that lie on the field, in the area's order:
    // the cell and its six neighbours, the cells within two steps, or the six neighbours alone; none for a
    // spell without an area.
    static void AreaCells(uint16_t spell, int32_t mastery, const iPoint& cell, iDynArray<iPoint>& cells);

    // The end of the battle.
    // 0 while both sides have a living group; 1 the attacker has won (also when neither has), 2 the defender.
    int32_t GetResult() const;
    // From the winner and end kind the caller set: the sides, the casualties and the winner's experience.
    void FillResult(iBattleResult& result) const;
    // Survivors back into both armies, the winner's victory, the loser's defeat, the fortification deleted.
    void ApplyResult(const iBattleResult& result);
    // The gold the side pays to surrender: its living creatures' gold cost less its discount percent.
    int32_t SurrenderCost(int32_t side) const;

    // Every living group's passability map from the battlefield, the fortification and where the groups stand.
    void RefreshPassability();
    // The group covering the cell, attacker roster first; with includeDead a dead group when no living one
    // covers it.
    iBattleGroup* UnitAt(const iPoint& cell, bool includeDead = false) const;
    // A new group for side 0 or 1 (none for any other side) on the cell, acting in the current round.
    iBattleGroup* AddSummonedGroup(int32_t side, const iArmyStack& stack, const iPoint& cell);
    static int32_t LivingGroups(const iBattleRoster& roster) { return roster.LivingGroups(); }
    static int32_t Losses(const iBattleRoster& roster) { return roster.Losses(); }
    // The facing, and the head cell and facing, the group has once the actions now queued have played.
    int32_t FacingAfterQueue(const iBattleGroup& group, int32_t facing) const;
    void PlaceAfterQueue(const iBattleGroup& group, iPoint& cell, int32_t& facing) const;

    // The acting entry: the pending caster entry while a spell plays, else the current entry; and the acting
    // group, the group of a pending or else of the current unit entry.
    iTurnEntry* ActingEntry() const;
    iBattleGroup* ActingGroup() const;

    bool ActingGroupOnly() const { return m_actingGroupOnly != 0; }
    bool AutoCombat() const { return m_autoCombat != 0; }
    void SetAutoCombat(bool on) { m_autoCombat = on ? 1 : 0; }
    iCastleFort* Fort() const { return m_fort.get(); }
    // The fortification goes when the battle's result is applied.
    void DeleteFort();
    bool IsStarted() const { return m_started != 0; }
    void SetStarted(bool started) { m_started = started ? 1 : 0; }
    const iBattleInfo& Sides() const { return m_sides; }
    int32_t Round() const { return m_round; }
    iTurnSequence& TurnSeq() { return m_turnSeq; }
    const iTurnSequence& TurnSeq() const { return m_turnSeq; }
    iBattleActList& ActionQueue() { return m_actions; }
    const iBattleActList& ActionQueue() const { return m_actions; }
    iBattleAct* CurrentAction() const { return m_currentAction; }
    void SetCurrentAction(iBattleAct* act) { m_currentAction = act; }
    void ClearActions();
    iBattleRoster& Attackers() { return m_attackers; }
    const iBattleRoster& Attackers() const { return m_attackers; }
    iBattleRoster& Defenders() { return m_defenders; }
    const iBattleRoster& Defenders() const { return m_defenders; }
    iBattleRoster& Roster(int32_t side) { return side == BSIDE_ATTACKER ? m_attackers : m_defenders; }
    const iBattleRoster& Roster(int32_t side) const { return side == BSIDE_ATTACKER ? m_attackers : m_defenders; }
    // The battle's own cells: free, or an obstacle that the combat screen placed.
    iBattleGrid& Field() { return m_field; }
    const iBattleGrid& Field() const { return m_field; }
    iBattleController& Sink() const { return *m_sink; }

private:
    void Place(iBattleRoster& roster, int32_t oneCellColumn, int32_t twoCellColumn);
    // One group's wave and target lists.
    void PrepareGroup(iBattleGroup& group, bool wholeField);
    // The group that group orders act on: the group of the acting entry, null when that is no group.
    iBattleGroup* OrderedGroup() const;
    // The planning steps of the orders.
    void QueueFlight(iBattleGroup& group, const iPoint& cell);
    void QueueStrike(iBattleGroup& attacker, iBattleGroup& target, const iPoint& cell, int32_t divisor, int32_t sector,
                     bool retaliation, int32_t distance);
    void QueueShot(iBattleGroup& shooter, iBattleGroup& target, const iPoint& cell, int32_t divisor);
    void QueueMoatDamage(iBattleGroup& group);
    void QueueLuck(iBattleGroup& group, int32_t luck);
    void QueueGoodMorale(iBattleGroup& group);
    void Queue(iBattleAct* act) { m_actions.PushBack(act); }
    // Starts the first action of a fresh queue.
    void StartRunner();
    // A move into or out of the gate gets the gate's action before or after it; the front action after that.
    iBattleAct* HandleGate(iBattleAct* front);

    uint8_t m_actingGroupOnly;
    uint8_t m_autoCombat = 0;
    std::unique_ptr<iCastleFort> m_fort;
    uint8_t m_started = 0;
    iBattleInfo m_sides;
    int32_t m_round = 0;
    iTurnSequence m_turnSeq;
    iBattleActList m_actions;
    iBattleAct* m_currentAction = nullptr;
    iBattleRoster m_attackers;
    iBattleRoster m_defenders;
    iBattleGrid m_field;
    iBattleController* m_sink;
};
