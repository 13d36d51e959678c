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

constexpr uint32_t NodeOfKey(uint32_t key)
{
    return key & 0xFFFF;
}

// The open list and the node array, shared by every search. Each node remembers where its key lies in the
// open list (0 once it left it), so finding the key of an open cell needs no scan of the list.
struct iSearchStorage
{
    iDynArray<iNode> nodes;        // index 0 unused: nodes are numbered from 1
    iDynArray<uint16_t> positions; // by node index
    uint32_t heap[cHeapCapacity + 1] = {};
    uint32_t heapSize = 0;

    void Place(uint32_t pos, uint32_t key)
    {
        heap[pos] = key;
        positions[NodeOfKey(key)] = static_cast<uint16_t>(pos);
    }

    // Moves the key at pos up while it is below its parent; returns where it rests.
    uint32_t SiftUp(uint32_t pos)
    {
        const uint32_t key = heap[pos];
        while (pos > 1 && key < heap[pos / 2]) {
            Place(pos, heap[pos / 2]);
            pos /= 2;
        }
        Place(pos, key);
        return pos;
    }

    // A full list drops its last key for the new one.
    uint32_t Push(uint32_t key)
    {
        if (heapSize < cHeapCapacity) {
            ++heapSize;
        } else {
            positions[NodeOfKey(heap[heapSize])] = 0;
        }
        heap[heapSize] = key;
        return SiftUp(heapSize);
    }

    void Pop()
    {
        positions[NodeOfKey(heap[1])] = 0;
        const uint32_t key = heap[heapSize--];
        if (heapSize == 0) {
            return;
        }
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
            Place(pos, heap[child]);
            pos = child;
        }
        Place(pos, key);
    }

    // A new node; its key is not in the open list yet.
    uint32_t AddNode(uint16_t cell, uint16_t cost)
    {
        nodes.PushBack({cell, cost});
        positions.PushBack(0);
        return nodes.GetSize() - 1;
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
    s.positions.Clear();
    s.AddNode(0, 0);
    At(start.x, start.y).node = static_cast<uint16_t>(s.AddNode(PackCell(start.x, start.y), 0));
    s.heapSize = 0;
    s.Push(static_cast<uint32_t>(RouteHeuristic(start, goal)) << 16 | 1);
    SetState(At(start.x, start.y), CS_OPEN, 0);
    PrepareEnds(start, goal, exitMask, entryMask);

    const uint16_t goalCell = PackCell(goal.x, goal.y);
    while (s.heapSize > 0) {
        const uint32_t top = s.heap[1];
        const uint32_t expanded = NodeOfKey(top);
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
                const uint32_t created = s.AddNode(packed, g);
                next.node = static_cast<uint16_t>(created);
                const uint32_t total = g + static_cast<uint32_t>(RouteHeuristic({nx, ny}, goal));
                lastPush = s.Push(total << 16 | created);
            } else if (next.cost > g) {
                // A node whose key was dropped from the full open list keeps its old values.
                const uint32_t pos = s.positions[next.node];
                if (pos != 0) {
                    const uint32_t drop = static_cast<uint32_t>(next.cost - g) << 16;
                    SetState(next, CS_OPEN, d);
                    next.cost = g;
                    s.nodes[next.node].cost = g;
                    s.heap[pos] -= drop;
                    s.SiftUp(pos);
                    lastPush = 0;
                }
            }
        }
        // The expanded node is closed: the node made last takes its slot, so the array keeps only nodes that
        // may still be needed.
        if (lastPush != 0) {
            const iNode moved = s.nodes.PopBack();
            s.positions.PopBack();
            s.nodes[expanded] = moved;
            At(moved.cell & 0xFF, moved.cell >> 8).node = static_cast<uint16_t>(expanded);
            s.Place(lastPush, (s.heap[lastPush] & 0xFFFF0000) | expanded);
            s.SiftUp(lastPush);
        }
    }

    if (s.heapSize == 0 || s.nodes[NodeOfKey(s.heap[1])].cell != goalCell || At(goal.x, goal.y).cost >= cMaxRouteCost) {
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
