// SPDX-License-Identifier: GPL-3.0-or-later
// iRouteFinder: A* with a bounded binary heap of packed keys and a recycling node array.
#include "world/iRouteFinder.h"

#include "kdmlib/iDynArray.h"
#include "world/iPath.h"

#include <cstdlib>

namespace {

enum CellState : uint8_t
{
    CS_UNSEEN,
    CS_OPEN,
    CS_CLOSED,
};

constexpr uint32_t cHeapCapacity = 1024;
// Node indices live in the low 16 bits of a key.
constexpr uint32_t cMaxNodes = 0xFFFF;

struct iNode
{
    uint16_t cell; // x in the low byte, y in the high byte
    uint16_t cost;
};

template <class Cell> CellState StateOf(const Cell& cell)
{
    return static_cast<CellState>(cell.state & 0xF);
}

template <class Cell> int32_t ArrivalOf(const Cell& cell)
{
    return cell.state >> 4;
}

template <class Cell> void SetState(Cell& cell, CellState state, int32_t arrival)
{
    cell.state = static_cast<uint8_t>(state | arrival << 4);
}

constexpr uint16_t PackCell(int32_t x, int32_t y)
{
    return static_cast<uint16_t>(x | y << 8);
}

// The open list and the node array, shared by every search.
struct iSearchStorage
{
    iDynArray<iNode> nodes; // index 0 unused: nodes are numbered from 1
    uint32_t heap[cHeapCapacity + 1] = {};
    uint32_t heapSize = 0;

    const iNode& NodeOf(uint32_t key) const { return nodes[key & 0xFFFF]; }

    // Moves the key at pos up while it is below its parent; returns where it rests.
    uint32_t SiftUp(uint32_t pos)
    {
        const uint32_t key = heap[pos];
        while (pos > 1 && key < heap[pos / 2]) {
            heap[pos] = heap[pos / 2];
            pos /= 2;
        }
        heap[pos] = key;
        return pos;
    }

    // A full list drops its last key for the new one.
    uint32_t Push(uint32_t key)
    {
        if (heapSize < cHeapCapacity) {
            ++heapSize;
        }
        heap[heapSize] = key;
        return SiftUp(heapSize);
    }

    void Pop()
    {
        const uint32_t key = heap[heapSize--];
        uint32_t pos = 1;
        for (;;) {
            uint32_t child = 2 * pos;
            if (child > heapSize) {
                break;
            }
            // The smaller child; the right one when both are equal.
            if (child + 1 <= heapSize && heap[child + 1] <= heap[child]) {
                ++child;
            }
            if (heap[child] >= key) {
                break;
            }
            heap[pos] = heap[child];
            pos = child;
        }
        if (heapSize > 0) {
            heap[pos] = key;
        }
    }

    // The position of the key whose node stands on the cell, 0 when none.
    uint32_t FindCell(uint16_t cell) const
    {
        for (uint32_t pos = 1; pos <= heapSize; ++pos) {
            if (NodeOf(heap[pos]).cell == cell) {
                return pos;
            }
        }
        return 0;
    }
};

iSearchStorage& Storage()
{
    static iSearchStorage storage;
    return storage;
}

} // namespace

int32_t RouteHeuristic(const iPoint& a, const iPoint& b)
{
    const int32_t dx = std::abs(a.x - b.x);
    const int32_t dy = std::abs(a.y - b.y);
    return 5 * (dx + dy) - 3 * (dx < dy ? dx : dy);
}

iRouteFinder::iRouteFinder(const iGrid2D<int8_t>& costMap)
    : m_grid(new iCell[static_cast<uint32_t>(costMap.GetWidth() * costMap.GetHeight())]), m_width(costMap.GetWidth()),
      m_height(costMap.GetHeight()), m_costs(costMap.GetCells())
{
    InitBorders();
    Storage().heapSize = 0;
}

iRouteFinder::~iRouteFinder() = default;

void iRouteFinder::InitBorders()
{
    const uint32_t count = static_cast<uint32_t>(m_width * m_height);
    for (uint32_t i = 0; i < count; ++i) {
        m_grid[i] = {};
    }
    // A border cell may not step off the map; on a map one cell wide or high both sides apply.
    const auto block = [this](int32_t x, int32_t y) {
        uint8_t bits = 0;
        for (int32_t d = 0; d < DIRECTION_COUNT; ++d) {
            const int32_t nx = x + cDirDx[d];
            const int32_t ny = y + cDirDy[d];
            if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) {
                bits |= static_cast<uint8_t>(1u << d);
            }
        }
        At(x, y).blocked = bits;
    };
    for (int32_t x = 0; x < m_width; ++x) {
        block(x, 0);
        block(x, m_height - 1);
    }
    for (int32_t y = 1; y < m_height - 1; ++y) {
        block(0, y);
        block(m_width - 1, y);
    }
}

void iRouteFinder::PrepareEnds(const iPoint& start, const iPoint& goal, uint32_t exitMask, uint32_t entryMask)
{
    At(start.x, start.y).blocked |= static_cast<uint8_t>(~exitMask);
    const uint8_t goalBlocked = At(goal.x, goal.y).blocked;
    for (int32_t d = 0; d < DIRECTION_COUNT; ++d) {
        const int32_t into = OppositeDirection(d); // the step from the neighbour into the goal
        if ((goalBlocked >> d & 1) == 0 && (entryMask >> into & 1) == 0) {
            At(goal.x + cDirDx[d], goal.y + cDirDy[d]).blocked |= static_cast<uint8_t>(1u << into);
        }
    }
}

int32_t iRouteFinder::Search(const iPoint& start, const iPoint& goal, iPath& route, uint32_t exitMask,
                             uint32_t entryMask)
{
    const auto onMap = [this](const iPoint& p) { return p.x >= 0 && p.y >= 0 && p.x < m_width && p.y < m_height; };
    if (!onMap(start) || !onMap(goal)) {
        return -1;
    }
    iSearchStorage& s = Storage();
    s.nodes.Clear();
    s.nodes.PushBack({0, 0});
    s.nodes.PushBack({PackCell(start.x, start.y), 0});
    s.heapSize = 0;
    s.Push(static_cast<uint32_t>(RouteHeuristic(start, goal)) << 16 | 1);
    SetState(At(start.x, start.y), CS_OPEN, 0);
    PrepareEnds(start, goal, exitMask, entryMask);

    const uint16_t goalCell = PackCell(goal.x, goal.y);
    while (s.heapSize > 0) {
        const uint32_t top = s.heap[1];
        const uint32_t expanded = top & 0xFFFF;
        const iNode node = s.nodes[expanded];
        if (node.cell == goalCell) {
            break;
        }
        const int32_t x = node.cell & 0xFF;
        const int32_t y = node.cell >> 8;
        iCell& cell = At(x, y);
        SetState(cell, CS_CLOSED, ArrivalOf(cell));
        s.Pop();
        if (node.cost > cMaxRouteCost) {
            continue;
        }
        uint32_t lastPush = 0; // the heap position of the last change when it was a push
        for (int32_t d = 0; d < DIRECTION_COUNT; ++d) {
            if (cell.blocked >> d & 1) {
                continue;
            }
            const int32_t nx = x + cDirDx[d];
            const int32_t ny = y + cDirDy[d];
            iCell& next = At(nx, ny);
            const int8_t costByte = CostByte(nx, ny);
            if (StateOf(next) == CS_CLOSED || costByte < 0) {
                continue;
            }
            const uint16_t g = static_cast<uint16_t>(node.cost + StepCost(costByte, d));
            const uint16_t packed = PackCell(nx, ny);
            if (StateOf(next) == CS_UNSEEN) {
                if (s.nodes.GetSize() > cMaxNodes) {
                    return -1; // a key could not name the node
                }
                SetState(next, CS_OPEN, d);
                next.cost = g;
                s.nodes.PushBack({packed, g});
                const uint32_t total = g + static_cast<uint32_t>(RouteHeuristic({nx, ny}, goal));
                lastPush = s.Push(total << 16 | (s.nodes.GetSize() - 1));
            } else if (next.cost > g) {
                const uint32_t pos = s.FindCell(packed);
                if (pos != 0) {
                    const uint32_t drop = static_cast<uint32_t>(next.cost - g) << 16;
                    SetState(next, CS_OPEN, d);
                    next.cost = g;
                    s.nodes[s.heap[pos] & 0xFFFF].cost = g;
                    s.heap[pos] -= drop;
                    s.SiftUp(pos);
                    lastPush = 0;
                }
            }
        }
        // The expanded node is closed: the node made last takes its slot, so the array keeps only nodes that
        // may still be needed.
        if (lastPush != 0) {
            s.nodes[expanded] = s.nodes.PopBack();
            s.heap[lastPush] = (s.heap[lastPush] & 0xFFFF0000) | expanded;
            s.SiftUp(lastPush);
        }
    }

    if (s.heapSize == 0 || s.NodeOf(s.heap[1]).cell != goalCell || At(goal.x, goal.y).cost >= cMaxRouteCost) {
        return -1;
    }
    iPoint at = goal;
    while (at != start) {
        const int32_t arrival = ArrivalOf(At(at.x, at.y));
        route.PushFront(at, StepCost(CostByte(at.x, at.y), arrival));
        at.x -= cDirDx[arrival];
        at.y -= cDirDy[arrival];
    }
    return 1;
}
