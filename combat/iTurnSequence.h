// SPDX-License-Identifier: GPL-3.0-or-later
// iTurnSequence: who acts next in a round, by speed and row, the two sides alternating, waiting groups last.
#pragma once

#include "combat/iTurnEntry.h"
#include "kdmlib/iDynArray.h"
#include "shell/iSortedPairArray.h"

#include <cstdint>

class iBattleGroup;
class iBattleRoster;
class iCastleFort;

// BuildRoundOrder flags.
enum RoundOrderFlags : uint32_t
{
    RO_REKEY = 0x1,      // speeds and rows may have changed: the queues are keyed afresh
    RO_REACTIVATE = 0x2, // groups no longer dead or blinded return from the inactive list
};

// The round list holds the entries still to act, first to act first; its head is taken as the current
// (acting) entry. Per side, a speed queue holds the groups that have neither acted nor waited (key speed x 20 -
// row, so the fastest and then the upper row come first) and a waited queue the groups that waited (key
// row - speed x 20, the slowest first). Both are read from their backs.
class iTurnSequence
{
public:
    iTurnSequence() = default;
    ~iTurnSequence();
    iTurnSequence(const iTurnSequence&) = delete;
    iTurnSequence& operator=(const iTurnSequence&) = delete;

    iTurnEntry* Current() const { return m_current; }
    iTurnEntry* Pending() const { return m_pending; }
    const iDynArray<iTurnEntry*>& RoundList() const { return m_round; }
    const iDynArray<iBattleGroup*>& Inactive() const { return m_inactive; }
    int32_t LastSide() const { return m_lastSide; }
    bool CatapultPending() const { return m_catapultPending != 0; }
    const iDynArray<int32_t>& Turrets() const { return m_turrets; }

    void ClearRound();
    // The first entry of the round list becomes current; false when the round list is empty.
    bool TakeNext();
    // Fills the queues for a new round and takes the first entry.
    bool StartRound(iBattleRoster& attackers, iBattleRoster& defenders, const iCastleFort* fort);
    void BuildRoundOrder(uint32_t flags);
    // The entry that acts after the current one has finished: the same one after a spell or with good morale,
    // else the next; null when the round is over.
    iTurnEntry* Advance();
    // The acting group postpones its turn (its waited flag is already set).
    iTurnEntry* Wait();
    // A group that joins mid-round acts in its place by speed.
    void AddSummoned(iBattleGroup& group);
    // A caster entry that stands in for the acting side while its spell plays; owned from now on.
    void SetPending(iTurnEntry* entry);
    iTurnEntry* RebuildAndTakeNext();

private:
    using iQueue = iSortedPairArray<iBattleGroup*>;

    void Requeue(iQueue& queue, bool waited);
    // A unit entry for the group, a spare one when there is one.
    iUnitEntry* UnitEntry(iBattleGroup& group);
    void Merge(iQueue (&queues)[2], bool waited, int32_t& side);
    static bool IsOut(const iBattleGroup& group);
    static int32_t SpeedKey(const iBattleGroup& group);
    static int32_t WaitedKey(const iBattleGroup& group);

    iTurnEntry* m_current = nullptr;
    iTurnEntry* m_pending = nullptr;
    iDynArray<iTurnEntry*> m_round;
    iDynArray<iBattleGroup*> m_inactive;
    iQueue m_speed[2];
    iQueue m_waited[2];
    iQueue m_rekeyed; // scratch of Requeue, kept to spare an allocation per action
    // Unit entries of earlier round lists, for the next list: the list is rebuilt after every action.
    iDynArray<iUnitEntry*> m_spareUnits;
    int32_t m_lastSide = 1; // so the attacker's side moves first in round 1
    uint8_t m_catapultPending = 0;
    iDynArray<int32_t> m_turrets;
    iBattleMember* m_sides[2] = {nullptr, nullptr};
};
