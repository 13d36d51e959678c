// SPDX-License-Identifier: GPL-3.0-or-later
// The battlefield's geometry tables and measures.
#include "combat/BattleGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct iStep
{
    int8_t dx;
    int8_t dy;
};

// By row parity, in the order upper-left, upper-right, right, lower-right, lower-left, left.
constexpr iStep cSideSteps[2][6] = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}},
    {{-1, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}},
};

// By row parity and facing, clockwise from upper-left, relative to the head.
constexpr iStep cPairSteps[2][2][8] = {
    {{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-2, 0}},
     {{0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {-1, 0}}},
    {{{-2, -1}, {-1, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-2, 1}, {-2, 0}},
     {{-1, -1}, {0, -1}, {1, -1}, {2, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
};

iPoint Apply(const iPoint& cell, iStep step)
{
    return {cell.x + step.dx, cell.y + step.dy};
}

} // namespace

iPoint CellToPoint(const iPoint& cell)
{
    return {22 * cell.x + 22 - 11 * RowParity(cell.y), 17 * cell.y + 10};
}

int32_t CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Axial coordinates: q = x - (y + 1) / 2 turns the shifted rows into a skewed grid.
    const int32_t dq = (x2 - (y2 + 1) / 2) - (x1 - (y1 + 1) / 2);
    const int32_t dr = y2 - y1;
    return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

int32_t FacingTowards(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t facing)
{
    const int32_t from = CellToPoint({x1, y1}).x;
    const int32_t to = CellToPoint({x2, y2}).x;
    const bool behind = facing == BF_RIGHT ? to < from : to > from;
    return behind ? 1 - facing : facing;
}

int32_t ApproachDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t dx = std::abs(x1 - x2);
    const int32_t dy = std::abs(y1 - y2);
    return dx % 2 == 0 ? dx + (dy + 1) / 2 : dx + dy / 2;
}

iPoint SideNeighbour(const iPoint& cell, int32_t direction)
{
    return Apply(cell, cSideSteps[RowParity(cell.y)][direction]);
}

iPoint CellAroundPair(const iPoint& head, int32_t facing, int32_t k)
{
    return Apply(head, cPairSteps[RowParity(head.y)][facing][k]);
}
