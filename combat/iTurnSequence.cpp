// SPDX-License-Identifier: GPL-3.0-or-later
// iTurnSequence: filling the queues, merging them into the round list, and taking entries in turn.
#include "combat/iTurnSequence.h"

#include "combat/iBattleGroup.h"
#include "combat/iBattleRoster.h"
#include "combat/iCastleFort.h"
#include "world/iBattleInfo.h"

#include <algorithm>

namespace {

// Decides who acts next in a battle round. StartRound puts the groups that are neither dead nor
// blinded into a speed queue per side; groups that wait go to a second pair of queues.
// BuildRoundOrder merges the queues into the round list and adds turrets and the catapult.
// TakeNext moves the list's front into m_current and strikes it from its source, so a rebuild in
// mid-round does not bring it back. The sequence owns its entries, and m_current is deleted when
// the next one is taken.
constexpr int32_t cTurretOrder[] = {0, 11, 6};

int32_t ClampKey(int64_t key)
{
    return static_cast<int32_t>(std::clamp<int64_t>(key, INT32_MIN, INT32_MAX));
}

} // namespace

iTurnSequence::~iTurnSequence()
{
    delete m_current;
    delete m_pending;
    // ClearRound hands unit entries to m_spareUnits, so the spares have to be deleted after it.
    ClearRound();
    for (iUnitEntry* entry : m_spareUnits) {
        delete entry;
    }
}

bool iTurnSequence::IsOut(const iBattleGroup& group)
{
    return !group.IsAlive() || group.IsBlinded();
}

// Speed decides while rows stay below 20, and the row breaks ties: speed 5 gives 97 in row 3 and
// 96 in row 4, speed 6 in row 4 gives 116.
int32_t iTurnSequence::SpeedKey(const iBattleGroup& group)
{
    return ClampKey(int64_t{group.Speed()} * 20 - group.Pos().y);
}

// The speed key negated, which favours slower groups: in row 3, speed 5 gives -97 and speed 4
// gives -77.
int32_t iTurnSequence::WaitedKey(const iBattleGroup& group)
{
    return ClampKey(group.Pos().y - int64_t{group.Speed()} * 20);
}

void iTurnSequence::ClearRound()
{
    for (iTurnEntry* entry : m_round) {
        if (iUnitEntry* unit = DynamicCast<iUnitEntry>(entry)) {
            m_spareUnits.PushBack(unit);
        } else {
            delete entry;
        }
    }
    m_round.Clear();
}

iUnitEntry* iTurnSequence::UnitEntry(iBattleGroup& group)
{
    if (m_spareUnits.IsEmpty()) {
        return new iUnitEntry(group);
    }
    iUnitEntry* entry = m_spareUnits.PopBack();
    entry->Rebind(group);
    return entry;
}

bool iTurnSequence::TakeNext()
{
    delete m_current;
    m_current = nullptr;
    if (m_round.IsEmpty()) {
        return false;
    }
    m_current = m_round.PopFront();
    m_lastSide = m_current->Owner().Side();
    if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(m_current)) {
        // The group's pair is the back of its queue; it is looked up from there all the same.
        iBattleGroup* group = &unit->Group();
        // Wait files the group under m_waited, so its waited flag must be set by now for the
        // search to use the right queue.
        iQueue& queue = group->HasWaited() ? m_waited[group->SideIndex()] : m_speed[group->SideIndex()];
        for (uint32_t i = queue.Size(); i-- > 0;) {
            if (queue.ValueAt(i) == group) {
                queue.RemoveAt(i);
                break;
            }
        }
    } else if (DynamicCast<iCatapultEntry>(m_current)) {
        m_catapultPending = 0;
    } else if (const iTurretEntry* turret = DynamicCast<iTurretEntry>(m_current)) {
        const int32_t index = m_turrets.Find(turret->Piece());
        if (index >= 0) {
            m_turrets.RemoveAt(uint32_t(index));
        }
    }
    return true;
}

bool iTurnSequence::StartRound(iBattleRoster& attackers, iBattleRoster& defenders, const iCastleFort* fort)
{
    m_inactive.Clear();
    iBattleRoster* rosters[2] = {&attackers, &defenders};
    for (int32_t side = 0; side < 2; ++side) {
        m_sides[side] = &rosters[side]->Owner();
        m_speed[side].Clear();
        m_waited[side].Clear();
        for (iBattleGroup* group : rosters[side]->Groups()) {
            if (IsOut(*group)) {
                m_inactive.PushBack(group);
            } else {
                m_speed[side].Insert(group, SpeedKey(*group));
            }
        }
    }
    m_turrets.Clear();
    m_catapultPending = 0;
    if (fort) {
        for (int32_t piece : cTurretOrder) {
            const iFortTower* tower = fort->Tower(piece);
            if (tower && tower->HasStandingTurret()) {
                m_turrets.PushBack(piece);
            }
        }
        // Assigned every round, so a round without an attacker entry leaves nothing pending for later.
        m_catapultPending = fort->HasCatapultTarget() ? 1 : 0;
    }
    BuildRoundOrder(0);
    return TakeNext();
}

void iTurnSequence::Requeue(iQueue& queue, bool waited)
{
    // Stored keys do not follow later speed or row changes, so each group is inserted afresh; the
    // copy is walked while the queue itself is refilled.
    m_rekeyed = queue;
    queue.Clear();
    for (const auto& pair : m_rekeyed) {
        iBattleGroup* group = pair.value;
        if (IsOut(*group)) {
            m_inactive.PushBack(group);
        } else {
            queue.Insert(group, waited ? WaitedKey(*group) : SpeedKey(*group));
        }
    }
}

// Reads the queues from the back and removes nothing; TakeNext does that later. In the speed
// queues, 9 and 5 against 7 and 5 with side 0 to move give 9, 7, 5, 5, the sides alternating. The
// reference carries the turn over to the next merge.
void iTurnSequence::Merge(iQueue (&queues)[2], bool waited, int32_t& side)
{
    uint32_t left[2] = {queues[0].Size(), queues[1].Size()};
    const auto append = [&](int32_t from) { m_round.PushBack(UnitEntry(*queues[from].ValueAt(--left[from]))); };
    while (left[0] > 0 || left[1] > 0) {
        if (left[0] == 0 || left[1] == 0) {
            const int32_t from = left[0] > 0 ? 0 : 1;
            append(from);
            side = 1 - from;
            continue;
        }
        const int32_t mine = queues[side].ValueAt(left[side] - 1)->Speed();
        const int32_t theirs = queues[1 - side].ValueAt(left[1 - side] - 1)->Speed();
        // The side to move gives way to a faster group; among waited groups, to a slower one.
        if (waited ? mine > theirs : mine < theirs) {
            // The side that gave way stays the side to move, so side does not change.
            append(1 - side);
        } else {
            append(side);
            side = 1 - side;
        }
    }
}

void iTurnSequence::BuildRoundOrder(uint32_t flags)
{
    ClearRound();
    if (flags & RO_REKEY) {
        for (int32_t side = 0; side < 2; ++side) {
            Requeue(m_speed[side], false);
            Requeue(m_waited[side], true);
        }
    }
    if (flags & RO_REACTIVATE) {
        for (uint32_t i = 0; i < m_inactive.GetSize();) {
            iBattleGroup* group = m_inactive[i];
            if (IsOut(*group)) {
                ++i;
                continue;
            }
            m_inactive.RemoveAt(i);
            if (group->HasWaited()) {
                m_waited[group->SideIndex()].Insert(group, WaitedKey(*group));
            } else {
                m_speed[group->SideIndex()].Insert(group, SpeedKey(*group));
            }
        }
    }
    int32_t side = m_lastSide == 0 ? 1 : 0;
    Merge(m_speed, false, side);
    Merge(m_waited, true, side);
    if (m_sides[1]) {
        for (int32_t piece : m_turrets) {
            // Each turret goes in at the front, so pieces queued as 0, 11, 6 act as 6, 11, 0.
            m_round.Insert(m_round.begin(), new iTurretEntry(*m_sides[1], piece));
        }
    }
    if (m_catapultPending && m_sides[0]) {
        // The catapult goes before the attacker's first entry, or is left out if there is none.
        // The loop must stop after inserting, as that changes the list being walked.
        for (iTurnEntry** entry = m_round.begin(); entry != m_round.end(); ++entry) {
            if (&(*entry)->Owner() == m_sides[0]) {
                m_round.Insert(entry, new iCatapultEntry(*m_sides[0]));
                break;
            }
        }
    }
}

iTurnEntry* iTurnSequence::Advance()
{
    if (m_pending) {
        delete m_pending;
        m_pending = nullptr;
        // A spell does not use up the acting group's turn.
        if (m_current && m_current->IsAlive()) {
            return m_current;
        }
    }
    if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(m_current)) {
        iBattleGroup& group = unit->Group();
        if (group.IsAlive() && group.MoraleRoll() == RK_GOOD) {
            // Clearing the roll limits good morale to one extra turn per roll.
            group.SetMoraleRoll(RK_NONE);
            return m_current;
        }
    }
    if (m_round.IsEmpty()) {
        delete m_current;
        m_current = nullptr;
        return nullptr;
    }
    TakeNext();
    return m_current;
}

iTurnEntry* iTurnSequence::Wait()
{
    if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(m_current)) {
        iBattleGroup& group = unit->Group();
        // TakeNext already removed the group from its queue, so it has to be inserted again to act
        // later.
        m_waited[group.SideIndex()].Insert(&group, WaitedKey(group));
    }
    BuildRoundOrder(0);
    TakeNext();
    return m_current;
}

void iTurnSequence::AddSummoned(iBattleGroup& group)
{
    m_speed[group.SideIndex()].Insert(&group, SpeedKey(group));
    // Only the entries still to come are rebuilt; m_current keeps its turn.
    BuildRoundOrder(0);
}

// Takes ownership of the entry; the next Advance deletes it.
void iTurnSequence::SetPending(iTurnEntry* entry)
{
    delete m_pending;
    m_pending = entry;
}

// The current entry is dropped without being queued again, so its turn is over.
iTurnEntry* iTurnSequence::RebuildAndTakeNext()
{
    BuildRoundOrder(0);
    TakeNext();
    return m_current;
}
