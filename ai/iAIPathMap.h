// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPathMap: the computer player's search over the whole map from one cell, with the passage and the fights of
// an army of a given strength: for every cell the cost to stand on it, the cost to act on what stands there
// from a neighbouring cell, and the way back.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iGrid2D.h"

#include <cstdint>
#include <vector>

class iGameWorld;
class iGate;

// The paired gate a hero can travel to from this gate (a two-way gate or an entrance), else -1.
int32_t GateTargetIfEntrance(const iGate& gate);
// The paired gate a hero arrives from at this gate (a two-way gate or an exit), else -1.
int32_t GateTargetIfExit(const iGate& gate);
// The gate at the position of the world's gate list; null for -1 or a position past the list.
const iGate* GateAt(const iGameWorld& world, int32_t position);

// What stands on a cell for the search: an object to act on (pick up, fight, visit), an own hero (met, never
// walked through), or a gate entrance: cGateMark x (g + 1) for the paired gate g of the world's gate list.
enum ActionMark : uint16_t
{
    AM_NONE = 0,
    AM_ACT = 1,
    AM_OWN_HERO = 2,
};
inline constexpr uint16_t cGateMark = 8;

class iAIPathMap
{
public:
    // Costs in a search word's 14-bit fields; a cost field holding cUnreached was not reached.
    static constexpr uint32_t cUnreached = 0x3FFF;
    // Searches stop at this budget so that every reached cost fits its field.
    static constexpr int32_t cMaxBudget = cUnreached - 1;
    // Direction codes besides the eight directions.
    static constexpr uint32_t cDirGate = 8; // reached through a travel gate
    static constexpr uint32_t cDirNone = 15;
    // Acting on a neighbour's object costs 5 on a straight step and 7 on a diagonal one.
    static constexpr uint32_t ActCost(int32_t direction) { return direction % 2 == 1 ? 5 : 7; }

    // The grids take the world's map size; the world must outlive the map.
    explicit iAIPathMap(const iGameWorld& world);

    // The costs, directions of passage and action marks for an army of the strength whose heroes' rough-terrain
    // reduction is r percent, owned by the player ownerId, starting at the cell.
    void PrepareCosts(const iPoint& start, int64_t strength, int32_t reduction, int32_t ownerId);
    // PrepareCosts, then the cheapest ways from the start up to the budget (at most cMaxBudget).
    void Search(const iPoint& start, int64_t strength, int32_t reduction, int32_t ownerId, int32_t budget);

    uint32_t StandOn(const iPoint& cell) const { return (m_words.At(cell.x, cell.y) >> 4) & cUnreached; }
    uint32_t ActOn(const iPoint& cell) const { return m_words.At(cell.x, cell.y) >> 18; }
    // The direction from the cell back to the cell it was reached from; cDirGate or cDirNone.
    uint32_t Direction(const iPoint& cell) const { return m_words.At(cell.x, cell.y) & 0xF; }
    // The search words by cell index, x + y x width, for a scan of the whole map.
    const uint32_t* Words() const { return m_words.GetCells(); }
    // Either cost of a search word was reached.
    static bool IsReached(uint32_t word) { return (word >> 4) != 0x0FFFFFFFu; }
    uint16_t Mark(const iPoint& cell) const { return m_marks.At(cell.x, cell.y); }
    bool IsActionCell(const iPoint& cell) const { return Mark(cell) >= AM_ACT && Mark(cell) < cGateMark; }
    int8_t Cost(const iPoint& cell) const { return m_costs.At(cell.x, cell.y); }
    uint8_t DirectionMask(const iPoint& cell) const { return m_masks.At(cell.x, cell.y); }
    const iGameWorld& World() const { return *m_world; }

private:
    // The open list: the cells to expand, taken cheapest first and, of equal costs, the one pushed last. Costs
    // are small whole numbers and never fall below the cost being expanded, so a list per cost does it in
    // constant time.
    class iOpenList
    {
    public:
        // Empty, for costs up to the limit.
        void Reset(uint32_t limit);
        void Push(uint32_t index, uint32_t cost);
        bool IsEmpty() const { return m_count == 0; }
        // The next cell index and the cost it was pushed with; the list must not be empty.
        uint32_t Pop(uint32_t& cost);

    private:
        struct iNode
        {
            uint32_t index;
            int32_t next; // the node pushed before it at the same cost, -1 for none
        };

        std::vector<int32_t> m_heads; // per cost, the node pushed last, -1 for none
        std::vector<iNode> m_nodes;
        uint32_t m_current = 0;
        uint32_t m_count = 0;
    };

    void SetObjectCosts(const iPoint& start, int64_t strength, int32_t ownerId);
    // The gate's mark, or the block when a stronger enemy waits at its pair; nothing for a gate going nowhere.
    void ApplyGateRule(const iGate& gate, const iPoint& start, int64_t strength, int32_t ownerId);

    const iGameWorld* m_world;
    iGrid2D<uint32_t> m_words;
    iGrid2D<int8_t> m_costs;
    iGrid2D<uint8_t> m_masks;
    iGrid2D<uint16_t> m_marks;
    iOpenList m_open;
};
