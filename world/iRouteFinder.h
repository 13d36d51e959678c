// SPDX-License-Identifier: GPL-3.0-or-later
// iRouteFinder: the A* search of a hero's route over its owner's cost map on the 8-connected map grid.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iGrid2D.h"

#include <cstdint>
#include <memory>

class iPath;

// Cost map bytes: 0 to 127 the cost of entering the cell, -1 a cell that cannot be entered, -2 a cell that
// holds an object (entered only as the goal of a planner that has made it cost 5).
inline constexpr int8_t cCostBlocked = -1;
inline constexpr int8_t cCostObject = -2;
inline constexpr int8_t cCostGoalObject = 5;

// Exit and entry masks (bit d: direction d allowed). A hero leaves a visitable or ownable construction only
// to the right, down-right or down and a castle only to the right or down; it enters a construction moving
// up-left, up or left and a castle moving up or left.
inline constexpr uint32_t cAnyDirection = 0xFF;
inline constexpr uint32_t cConstructionExit = 56;
inline constexpr uint32_t cCastleExit = 40;
inline constexpr uint32_t cConstructionEntry = 131;
inline constexpr uint32_t cCastleEntry = 130;

// Routes cost less than this; no node beyond it is expanded.
inline constexpr int32_t cMaxRouteCost = 2048;

// The estimate between two cells: 5 per straight step and 7 per diagonal one.
int32_t RouteHeuristic(const iPoint& a, const iPoint& b);

// One search. The open list (1024 keys) and the node array are shared by every search and live for the whole
// program; one search runs at a time.
class iRouteFinder
{
public:
    // The cost map (at most 256 x 256 cells) must outlive the finder.
    explicit iRouteFinder(const iGrid2D<int8_t>& costMap);
    ~iRouteFinder();
    iRouteFinder(const iRouteFinder&) = delete;
    iRouteFinder& operator=(const iRouteFinder&) = delete;

    // Finds the cheapest route from start to goal into the route (whose origin the caller has set and whose
    // steps it has emptied): each step with its cost and action 1. The start may be left only by the
    // directions of the exit mask and the goal entered only by those of the entry mask. 1 on success; -1
    // with the route left empty when the goal cannot be reached, the route would cost cMaxRouteCost or more,
    // or the search would need more nodes than it can number.
    int32_t Search(const iPoint& start, const iPoint& goal, iPath& route, uint32_t exitMask, uint32_t entryMask);

private:
    // One cell of the search: its state (unseen, open, closed) in the low 4 bits of the first byte and the
    // direction by which the best path so far entered it in the high 4 bits; the directions that may not be
    // taken out of it; the best cost so far; the node made for it once it was opened.
    struct iCell
    {
        uint8_t state;
        uint8_t blocked;
        uint16_t cost;
        uint16_t node;
    };

    void InitBorders();
    void PrepareEnds(const iPoint& start, const iPoint& goal, uint32_t exitMask, uint32_t entryMask);
    int8_t CostByte(int32_t x, int32_t y) const { return m_costs[x + y * m_width]; }
    iCell& At(int32_t x, int32_t y) { return m_grid[static_cast<uint32_t>(x + y * m_width)]; }

    std::unique_ptr<iCell[]> m_grid;
    int32_t m_width;
    int32_t m_height;
    const int8_t* m_costs;
};
