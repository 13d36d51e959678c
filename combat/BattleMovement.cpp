// SPDX-License-Identifier: GPL-3.0-or-later
// The distance waves of one-cell and two-cell groups, the approach cell, move paths, and the group's
// passability maps and attack positions.
#include "combat/BattleMovement.h"

#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "world/iBattleInfo.h"

#include <array>
#include <vector>

namespace {

// A node of a wave: the cell index (the head's for a pair), the steps and the code of its last step.
struct iWaveNode
{
    int32_t cell;
    int32_t steps;
    int32_t code;
};

constexpr int32_t cMoatStepCost = 20;
// A path walked back or forward never has more steps than there are distance entries.
constexpr int32_t cMaxPathSteps = 2 * BF_CELLS;

constexpr uint8_t StepCode(int32_t facing, int32_t k)
{
    return static_cast<uint8_t>(facing + 2 * (2 - k));
}

// The cell a step with the code came from.
iPoint StepBack(const iPoint& cell, uint8_t code)
{
    return FrontNeighbour(cell, 1 - code % 2, code / 2);
}

// The neighbours the waves step to, by cell index: -1 off the field.
struct iWaveTables
{
    // The front neighbour k of the cell in the facing.
    std::array<std::array<std::array<int16_t, 3>, 2>, BF_CELLS> front;
    // The tail of a pair whose head stands on the cell with the facing.
    std::array<std::array<int16_t, 2>, BF_CELLS> tail;
};

const iWaveTables& WaveTables()
{
    static const iWaveTables tables = [] {
        iWaveTables t;
        for (int32_t index = 0; index < BF_CELLS; ++index) {
            const iPoint cell{index % BF_WIDTH, index / BF_WIDTH};
            for (int32_t facing = 0; facing < 2; ++facing) {
                for (int32_t k = 0; k < 3; ++k) {
                    const iPoint next = FrontNeighbour(cell, facing, k);
                    t.front[index][facing][k] = static_cast<int16_t>(IsOnField(next) ? CellIndex(next) : -1);
                }
                const iPoint tail{cell.x + TailOffset(facing), cell.y};
                t.tail[index][facing] = static_cast<int16_t>(IsOnField(tail) ? CellIndex(tail) : -1);
            }
        }
        return t;
    }();
    return tables;
}

// The wave's queue; nodes are appended and read in order, and the storage is kept between waves.
std::vector<iWaveNode>& WaveQueue()
{
    thread_local std::vector<iWaveNode> queue;
    queue.clear();
    return queue;
}

// Appends the front neighbours of the cell in the facing that are on the field and that the offer accepts.
// The offer may decline a node that could change nothing when it is processed, which keeps the queue short.
template <class Offer> void Expand(int32_t cell, int32_t facing, int32_t next, Offer offer)
{
    const std::array<int16_t, 3>& front = WaveTables().front[cell][facing];
    for (int32_t k = 0; k < 3; ++k) {
        if (front[k] >= 0) {
            offer(iWaveNode{front[k], next, StepCode(facing, k)});
        }
    }
}

void OneCellWave(iBattleGroup& group, bool whole)
{
    iBattleGrid& pass = group.PassMap();
    iDistanceMap& dist = group.DistMap();
    const int32_t speed = group.Speed();
    const bool walker = !group.IsFlyer();
    std::vector<iWaveNode>& queue = WaveQueue();
    // What processing a node other than the start does before it looks at its entries: dropped beyond the
    // speed or, for a walker, on a cell it cannot enter; a passable cell within reach is marked.
    const auto admit = [&](const iWaveNode& node) {
        if (!whole && node.steps > speed) {
            return false;
        }
        const bool passable = IsPassableKind(pass[node.cell] & cCellKindMask);
        if (walker && !passable) {
            return false;
        }
        if (passable && (node.steps <= speed || whole)) {
            pass[node.cell] |= cReachedMark;
        }
        return true;
    };
    // A node that follows a node queued for the same cell with no more steps has done all it can do once
    // admitted: that node writes both entries first, and its admission marks at least as much. Only the
    // start cell, whose entries hold 0 and which is never admitted itself, takes its mark from such nodes.
    std::array<uint8_t, BF_CELLS> queued;
    queued.fill(cUnreached);
    const int32_t startIndex = CellIndex(group.Pos());
    queued[startIndex] = 0;
    const auto offer = [&](const iWaveNode& node) {
        if (node.steps < queued[node.cell]) {
            queued[node.cell] = static_cast<uint8_t>(node.steps);
            queue.push_back(node);
        } else if (node.cell == startIndex) {
            admit(node);
        }
    };
    queue.push_back({startIndex, 0, group.Facing()});
    for (size_t i = 0; i < queue.size(); ++i) {
        const iWaveNode node = queue[i];
        const bool start = i == 0;
        if (!start && !admit(node)) {
            continue;
        }
        const bool walkerInMoat = !start && walker && (pass[node.cell] & cCellKindMask) == CK_MOAT;
        const int32_t next = node.steps + (whole && walkerInMoat ? cMoatStepCost : 1);
        for (int32_t turn = 0; turn < 2; ++turn) {
            const int32_t facing = turn == 0 ? node.code & 1 : 1 - (node.code & 1);
            iDistanceEntry& entry = dist[node.cell][facing];
            if (node.steps >= entry.steps) {
                continue;
            }
            entry = {static_cast<uint8_t>(node.steps), static_cast<uint8_t>(node.code)};
            // A walker stops in the moat unless the whole field is asked for.
            if (next < cUnreached && !(walkerInMoat && !whole)) {
                Expand(node.cell, facing, next, offer);
            }
        }
    }
}

void TwoCellWave(iBattleGroup& group, bool whole)
{
    iBattleGrid& pass = group.PassMap();
    iDistanceMap& dist = group.DistMap();
    const int32_t speed = group.Speed();
    const bool walker = !group.IsFlyer();
    const iWaveTables& tables = WaveTables();
    std::vector<iWaveNode>& queue = WaveQueue();
    const auto passable = [&pass](int32_t cell) { return IsPassableKind(pass[cell] & cCellKindMask); };
    // A node is dropped with a cell off the field, beyond the speed, or, for a walker, on a cell it cannot
    // enter. Its two entries belong to its placement (the pair of cells), which the state of the other cell
    // as head and the other facing shares: only a node of that placement writes them, so a node does
    // something only when no node of its placement was queued with as few steps (the start's with 0).
    std::array<uint8_t, 2 * BF_CELLS> queued;
    queued.fill(cUnreached);
    const auto offer = [&](const iWaveNode& node) {
        const int32_t facing = node.code & 1;
        const int32_t tail = tables.tail[node.cell][facing];
        if (tail < 0 || (!whole && node.steps > speed)) {
            return;
        }
        const int32_t own = 2 * node.cell + facing;
        if (node.steps >= queued[own]) {
            return;
        }
        if (walker && !(passable(node.cell) && passable(tail))) {
            return;
        }
        queued[own] = static_cast<uint8_t>(node.steps);
        queued[2 * tail + 1 - facing] = static_cast<uint8_t>(node.steps);
        queue.push_back(node);
    };
    const int32_t start = CellIndex(group.Pos());
    const int32_t startTail = tables.tail[start][group.Facing()];
    if (startTail < 0) {
        return; // the pair does not fit on the field
    }
    queued[2 * start + group.Facing()] = 0;
    queued[2 * startTail + 1 - group.Facing()] = 0;
    queue.push_back({start, 0, group.Facing()});
    for (size_t i = 0; i < queue.size(); ++i) {
        const iWaveNode node = queue[i];
        const int32_t facing = node.code & 1;
        const int32_t tail = tables.tail[node.cell][facing];
        const bool bothPassable = passable(node.cell) && passable(tail);
        const bool stops = i != 0 && walker && (pass[node.cell] & cCellKindMask) == CK_MOAT;
        // First the group as it arrived, then turned in place so that its tail becomes its head.
        const int32_t cells[2] = {node.cell, tail};
        const int32_t facings[2] = {facing, 1 - facing};
        for (int32_t p = 0; p < 2; ++p) {
            iDistanceEntry& entry = dist[cells[p]][facings[p]];
            if (node.steps >= entry.steps) {
                continue;
            }
            entry = {static_cast<uint8_t>(node.steps), static_cast<uint8_t>(node.code)};
            if ((node.steps <= speed || whole) && (walker || bothPassable)) {
                pass[cells[p]] |= cReachedMark;
            }
            if (!stops) {
                Expand(cells[p], facings[p], node.steps + 1, offer);
            }
        }
    }
}

// The action to insert at the front of the list.
void PushFront(iBattleActList& list, iBattleAct* act)
{
    list.InsertBefore(list.Begin(), act);
}

} // namespace

void ComputeDistances(iBattleGroup& group, bool wholeField)
{
    for (auto& cell : group.DistMap()) {
        cell = {iDistanceEntry{cUnreached, cUnreached}, iDistanceEntry{cUnreached, cUnreached}};
    }
    if (!IsOnField(group.Pos())) {
        return; // not placed yet
    }
    if (group.IsTwoCell()) {
        TwoCellWave(group, wholeField);
    } else {
        OneCellWave(group, wholeField);
    }
}

void FindApproachCell(const iBattleGroup& group, iPoint& cell, int32_t& facing)
{
    const int32_t speed = group.Speed();
    if (group.IsFlyer()) {
        const iPoint goal = cell;
        int32_t best = INT32_MAX;
        for (int32_t y = 0; y < BF_HEIGHT; ++y) {
            for (int32_t x = 0; x < BF_WIDTH; ++x) {
                for (int32_t f = 0; f < 2; ++f) {
                    if (group.Distance({x, y}, f).steps > speed || !group.IsReachable(x, y)) {
                        continue;
                    }
                    const int32_t d = ApproachDistance(x, y, goal.x, goal.y);
                    if (d < best) {
                        best = d;
                        cell = {x, y};
                        facing = f;
                    }
                }
            }
        }
        return;
    }
    if (!IsOnField(cell) || group.Distance(cell, facing).steps <= speed) {
        return;
    }
    // Walks the wave's path back from the goal. An entry whose code has the other facing was made by a pair
    // turning in place: its state before the turn is the same two cells the other way round, at no cost.
    for (int32_t guard = 0; guard < cMaxPathSteps && group.IsReachable(cell.x, cell.y); ++guard) {
        const iDistanceEntry& entry = group.Distance(cell, facing);
        if (entry.steps == cUnreached || entry.steps == 0) {
            return;
        }
        const uint8_t code = entry.code;
        const int32_t g = code % 2;
        if (group.IsTwoCell() && facing != g) {
            cell.x += TailOffset(facing);
        } else {
            cell = StepBack(cell, code);
        }
        facing = g;
        if (group.Distance(cell, facing).steps <= speed) {
            return;
        }
    }
}

bool BuildMovePath(iBattleGroup& group, const iPoint& target, int32_t facing, bool endTurned, iBattleActList& list)
{
    if (!IsOnField(target) ||
        (group.Distance(target, 0).steps == cUnreached && group.Distance(target, 1).steps == cUnreached)) {
        return false;
    }
    iPoint cell = target;
    int32_t e = facing;
    if (group.IsTwoCell() && group.Distance(target, facing).steps == cUnreached) {
        e = 1 - facing;
        if (endTurned) {
            PushFront(list, new iBattleActRotate(group));
        }
    }
    for (int32_t guard = 0; guard < cMaxPathSteps; ++guard) {
        const iDistanceEntry& entry = group.Distance(cell, e);
        if (entry.steps == 0 || entry.steps == cUnreached) {
            break;
        }
        const uint8_t code = entry.code;
        const int32_t g = code % 2;
        iPoint destination = cell;
        if (e != g) {
            // Turned there after the move: a one-cell group keeps its cell, a two-cell group moved its head
            // to the other end of the pair.
            PushFront(list, new iBattleActRotate(group));
            if (group.IsTwoCell()) {
                destination = {cell.x + TailOffset(e), cell.y};
            }
            e = g;
        }
        PushFront(list, new iBattleActMove(group, destination));
        cell = StepBack(destination, code);
    }
    if (e != group.Facing()) {
        PushFront(list, new iBattleActRotate(group));
    }
    return true;
}

// The group's maps and attack positions.

void iBattleGroup::UpdatePassability(const iBattleGrid& field, const iCastleFort* fort)
{
    m_passMap = field;
    if (fort) {
        fort->Stamp(m_passMap, m_side->Kind() == BMK_CASTLE);
    }
}

void iBattleGroup::PrepareOptions(const iBattleGrid& field, const iDynArray<iBattleGroup*>& own,
                                  const iDynArray<iBattleGroup*>& enemies, const iCastleFort* fort)
{
    m_meleeTargets.Clear();
    m_approachTargets.Clear();
    m_shotTargets.Clear();
    UpdatePassability(field, fort);
    const auto mark = [this](const iBattleGroup& group, uint8_t kind) {
        for (const iPoint& cell : {group.Pos(), group.TailCell()}) {
            if (IsOnField(cell)) {
                m_passMap[CellIndex(cell)] = kind;
            }
        }
    };
    for (const iBattleGroup* group : own) {
        if (group != this && group->IsAlive()) {
            mark(*group, CK_OWN);
        }
    }
    for (const iBattleGroup* group : enemies) {
        if (group->IsAlive()) {
            mark(*group, CK_ENEMY);
        }
    }
}

void iBattleGroup::GetAttackPos(const iPoint& target, int32_t sector, iPoint& cell, int32_t& facing) const
{
    // Sectors between two sides keep the group's facing unless its second cell would not be free there.
    const auto keepFacing = [this](const iPoint& stand) {
        const iPoint behind{stand.x + TailOffset(m_facing), stand.y};
        return IsOnField(behind) && CellKindAt(behind) == CK_FREE ? m_facing : 1 - m_facing;
    };
    switch (sector) {
    case 1:
    case 7:
        cell = FrontNeighbour(target, m_facing, sector == 1 ? 0 : 2);
        facing = m_facing;
        return;
    case 3:
    case 5:
    case 9:
    case 11: {
        static constexpr int32_t cDirection[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 4, 5, 0};
        cell = SideNeighbour(target, cDirection[sector]);
        facing = keepFacing(cell);
        return;
    }
    default:
        // Even sectors face the target: right-hand neighbours look left, left-hand ones right.
        cell = SideNeighbour(target, sector / 2);
        facing = sector >= 2 && sector <= 6 ? BF_LEFT : BF_RIGHT;
        return;
    }
}
