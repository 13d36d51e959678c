// SPDX-License-Identifier: GPL-3.0-or-later
// iBattle: set-up, rounds and turns, the groups on the field and the queued actions' outcome.
#include "combat/iBattle.h"

#include "combat/BattleMovement.h"
#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"

namespace {

// Start rows by the number of groups of a side.
constexpr int32_t cStartRows[ARMY_SLOTS][ARMY_SLOTS] = {
    {5}, {3, 7}, {2, 5, 8}, {0, 4, 6, 10}, {0, 2, 5, 8, 10}, {0, 2, 4, 6, 8, 10}, {0, 2, 4, 5, 6, 8, 10},
};

} // namespace

iBattle::iBattle(iBattleController& sink, bool actingGroupOnly)
    : m_actingGroupOnly(actingGroupOnly ? 1 : 0), m_attackers(sink), m_defenders(sink), m_sink(&sink)
{
    m_field.fill(CK_FREE);
}

iBattle::~iBattle()
{
    ClearActions();
}

void iBattle::DeleteFort()
{
    m_fort.reset();
}

// Deletes the queued actions and forgets the current one, so CurrentAction cannot return an action
// from the emptied queue.
void iBattle::ClearActions()
{
    m_actions.DeleteAll();
    m_currentAction = nullptr;
}

// The fortification is made before the groups are placed, because Place hands it to each group's
// passability update. Without a castle as defender no fortification is made here.
void iBattle::Setup(const iBattleInfo& info)
{
    m_sides = info;
    m_attackers.Build(info.attacker->Army(), *info.attacker);
    m_defenders.Build(info.defender->Army(), *info.defender);
    if (const iCastleMember* castle = DynamicCast<iCastleMember>(info.defender)) {
        m_fort = std::make_unique<iCastleFort>(castle->GetCastle());
    }
    Place(m_attackers, 0, 1);
    Place(m_defenders, BF_WIDTH - 1, BF_WIDTH - 2);
    m_started = 1;
}

// The group count picks the row set and the group's index picks the row in it: three groups stand
// in rows 2, 5 and 8. With no groups the loop never runs, so the row before the first is not read.
void iBattle::Place(iBattleRoster& roster, int32_t oneCellColumn, int32_t twoCellColumn)
{
    const iDynArray<iBattleGroup*>& groups = roster.Groups();
    const uint32_t n = groups.GetSize();
    for (uint32_t i = 0; i < n && i < uint32_t(ARMY_SLOTS); ++i) {
        iBattleGroup* group = groups[i];
        group->UpdatePassability(m_field, m_fort.get());
        group->SetPos({group->IsTwoCell() ? twoCellColumn : oneCellColumn, cStartRows[n - 1][i]});
    }
}

// The counter rises first, so the first round is round 1 in the log line.
void iBattle::NextRound()
{
    ++m_round;
    for (iBattleRoster* roster : {&m_attackers, &m_defenders}) {
        for (iBattleGroup* group : roster->Groups()) {
            group->NewRound();
        }
    }
    m_turnSeq.StartRound(m_attackers, m_defenders, m_fort.get());
    if (m_sink->IsWatched()) {
        iString line(u"#S1#FFFF");
        line.Append(iString(GameText(229), m_round));
        m_sink->AddLogLine(line);
    }
    m_sides.attacker->SetSpellCast(false);
    m_sides.defender->SetSpellCast(false);
}

// Advance returns false when the round has no entry left. NextRound then starts the new order
// itself, so Advance is not called again, and the options are prepared in both cases.
void iBattle::NextTurn()
{
    if (!m_turnSeq.Advance()) {
        NextRound();
    }
    PrepareActions();
}

void iBattle::NextRoundAndPrepare()
{
    NextRound();
    PrepareActions();
}

bool iBattle::CanWait() const
{
    const iTurnEntry* entry = ActingEntry();
    return entry && entry->NotWaited();
}

// The gate lets go of its dead before any map is built, so the maps are made from the gate's
// updated state.
void iBattle::RefreshPassability()
{
    if (m_fort) {
        m_fort->Gate().ReleaseDead();
    }
    for (iBattleRoster* roster : {&m_attackers, &m_defenders}) {
        const iBattleRoster& enemies = roster == &m_attackers ? m_defenders : m_attackers;
        for (iBattleGroup* group : roster->Groups()) {
            if (group->IsAlive()) {
                group->PrepareOptions(m_field, roster->Groups(), enemies.Groups(), m_fort.get());
            }
        }
    }
}

// A living group ends the search at once, while a dead one is only remembered, because a living
// group later in the scan may stand on the same cell. With a dead attacker and a living defender
// there, the defender is returned.
iBattleGroup* iBattle::UnitAt(const iPoint& cell, bool includeDead) const
{
    iBattleGroup* dead = nullptr;
    for (const iBattleRoster* roster : {&m_attackers, &m_defenders}) {
        for (iBattleGroup* group : roster->Groups()) {
            if (!group->Occupies(cell)) {
                continue;
            }
            if (group->IsAlive()) {
                return group;
            }
            if (includeDead && !dead) {
                dead = group;
            }
        }
    }
    return dead;
}

iBattleGroup* iBattle::AddSummonedGroup(int32_t side, const iArmyStack& stack, const iPoint& cell)
{
    // Roster treats every side but the attacker as the defender, so other values must be turned
    // away before it is called.
    if (side != BSIDE_ATTACKER && side != BSIDE_DEFENDER) {
        return nullptr;
    }
    iBattleGroup* group = Roster(side).AddGroup(stack, cell);
    group->UpdatePassability(m_field, m_fort.get());
    group->SetPos(cell);
    m_turnSeq.AddSummoned(*group);
    return group;
}

int32_t iBattle::FacingAfterQueue(const iBattleGroup& group, int32_t facing) const
{
    // Each queued turn flips the facing between 0 and 1, so two turns cancel out. The cast only
    // permits the iteration; no action is changed.
    for (iBattleAct& act : const_cast<iBattleActList&>(m_actions)) {
        const iBattleActRotate* rotate = DynamicCast<iBattleActRotate>(&act);
        if (rotate && &rotate->Group() == &group) {
            facing = 1 - facing;
        }
    }
    return facing;
}

// Replays the queue in order on the caller's cell and facing, which must hold the group's place
// before the queue plays.
void iBattle::PlaceAfterQueue(const iBattleGroup& group, iPoint& cell, int32_t& facing) const
{
    for (iBattleAct& act : const_cast<iBattleActList&>(m_actions)) {
        if (const iBattleActRotate* rotate = DynamicCast<iBattleActRotate>(&act)) {
            if (&rotate->Group() == &group) {
                // Only a two-cell group moves its head when it turns.
                if (group.IsTwoCell()) {
                    // The head takes the tail's cell, so the offset must be read with the old
                    // facing, before the flip below.
                    cell.x += TailOffset(facing);
                }
                facing = 1 - facing;
            }
        } else if (const iBattleActMove* move = DynamicCast<iBattleActMove>(&act)) {
            if (&move->Group() == &group) {
                // A move sets the cell outright, replacing shifts from earlier turns, but leaves
                // the facing alone.
                cell = move->Target();
            }
        }
    }
}

iTurnEntry* iBattle::ActingEntry() const
{
    return m_turnSeq.Pending() ? m_turnSeq.Pending() : m_turnSeq.Current();
}

// Unlike ActingEntry, a pending entry that is no unit does not end the search: the group of the
// current entry is returned instead. Null when neither is a unit entry, so callers must check.
iBattleGroup* iBattle::ActingGroup() const
{
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(m_turnSeq.Pending());
    if (!unit) {
        unit = DynamicCast<iUnitEntry>(m_turnSeq.Current());
    }
    return unit ? &unit->Group() : nullptr;
}
