// SPDX-License-Identifier: GPL-3.0-or-later
// iPath: a hero's route, the cell it starts from and its steps, and the eight directions of the map grid.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

// Directions 0 to 7: up-left, up, up-right, right, down-right, down, down-left, left. They also number a
// hero's facing.
inline constexpr int32_t DIRECTION_COUNT = 8;
inline constexpr int32_t cDirDx[DIRECTION_COUNT] = {-1, 0, 1, 1, 1, 0, -1, -1};
inline constexpr int32_t cDirDy[DIRECTION_COUNT] = {-1, -1, -1, 0, 1, 1, 1, 0};
// A straight step costs the cell's cost, a diagonal one one and a half times it: cost x factor / 2.
inline constexpr int32_t cDirCostFactor[DIRECTION_COUNT] = {3, 2, 3, 2, 3, 2, 3, 2};

constexpr int32_t OppositeDirection(int32_t direction)
{
    return (direction + 4) % DIRECTION_COUNT;
}

// The cost of entering a cell of that cost byte in that direction, in 16-bit arithmetic as the route finder
// adds it.
constexpr int32_t StepCost(int32_t costByte, int32_t direction)
{
    return static_cast<uint16_t>(costByte * cDirCostFactor[direction]) / 2;
}

// What a hero does at a step.
enum PathAction : int32_t
{
    PA_NONE,
    PA_MOVE,   // move onto the cell
    PA_ATTACK, // attack from the neighbouring cell
    PA_PICKUP, // pick up from the neighbouring cell
    PA_ENTER,  // move onto the cell and enter it
    PA_MEET,   // meet from the neighbouring cell
};

struct iPathStep
{
    int32_t x;
    int32_t y;
    int32_t cost;   // travel points to enter this cell from the previous one
    int32_t action; // PA_MOVE for every step but the last

    iPoint GetCell() const { return {x, y}; }
};

class iPath
{
public:
    explicit iPath(const iPoint& origin = cInvalidPoint) : m_origin(origin) {}

    // The cell the route starts from: the hero's cell when planned, then the cell of the last step taken.
    const iPoint& GetOrigin() const { return m_origin; }
    void SetOrigin(const iPoint& origin) { m_origin = origin; }
    const iDynArray<iPathStep>& Steps() const { return m_steps; }
    iDynArray<iPathStep>& Steps() { return m_steps; }
    bool IsEmpty() const { return m_steps.IsEmpty(); }
    void Clear() { m_steps.Clear(); }

    // The route's end; the route must not be empty.
    iPoint GetEnd() const { return m_steps.Back().GetCell(); }
    const iPathStep& First() const { return m_steps[0]; }
    int32_t GetFirstStepCost() const { return m_steps[0].cost; }
    // Sum of the steps' costs; 0 for no step.
    int32_t TotalCost() const;
    // Inserts {cell, cost, move} before the first step.
    void PushFront(const iPoint& cell, int32_t cost);
    // Removes and returns the first step; the route must not be empty.
    iPathStep PopFront() { return m_steps.PopFront(); }
    // The route has a step and its last step is the cell.
    bool EndsAt(const iPoint& cell) const { return !IsEmpty() && GetEnd() == cell; }
    // Some step is the cell.
    bool Contains(const iPoint& cell) const;

private:
    iPoint m_origin;
    iDynArray<iPathStep> m_steps;
};

// The direction from the route's origin to its first step, by the signs of dx and dy; 0 for no step.
int32_t FacingToward(const iPath& route);
// Lists the route on the debug console.
void DumpPath(const iPath& route);
