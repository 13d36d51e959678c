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
    // The options of the acting entry. Stand-in until the options of the acting group are built: the
    // passability maps are refreshed and the acting group's wave marks its reach for this turn.
    void PrepareActions();
    // 0 while both sides have a living group; 1 the attacker has won (also when neither has), 2 the defender.
    int32_t GetResult() const;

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
    // The battle's own cells: free, or an obstacle that the combat screen placed.
    iBattleGrid& Field() { return m_field; }
    const iBattleGrid& Field() const { return m_field; }
    iBattleController& Sink() const { return *m_sink; }

private:
    void Place(iBattleRoster& roster, int32_t oneCellColumn, int32_t twoCellColumn);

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
