// SPDX-License-Identifier: GPL-3.0-or-later
// The battlefield's grid geometry: cells, their points, step distances, facings and the neighbour tables.
#pragma once

#include "kdmlib/iGeometry.h"

#include <array>
#include <cstdint>

// 13 x 11 cells; cell (x, y) at index x + 13 y; odd rows lie half a cell to the left of even rows.
inline constexpr int32_t BF_WIDTH = 13;
inline constexpr int32_t BF_HEIGHT = 11;
inline constexpr int32_t BF_CELLS = BF_WIDTH * BF_HEIGHT;

// Facing 0 looks right (towards the defender's start), facing 1 looks left.
enum BattleFacing : int32_t
{
    BF_RIGHT = 0,
    BF_LEFT = 1,
};

using iBattleGrid = std::array<uint8_t, BF_CELLS>;

constexpr bool IsOnField(int32_t x, int32_t y)
{
    return x >= 0 && x < BF_WIDTH && y >= 0 && y < BF_HEIGHT;
}
constexpr bool IsOnField(const iPoint& cell)
{
    return IsOnField(cell.x, cell.y);
}
constexpr int32_t CellIndex(const iPoint& cell)
{
    return cell.x + BF_WIDTH * cell.y;
}
constexpr int32_t RowParity(int32_t y)
{
    return y & 1;
}

// Where the second cell of a two-cell group lies from its head: -1 facing right, +1 facing left.
constexpr int32_t TailOffset(int32_t facing)
{
    return facing == BF_RIGHT ? -1 : 1;
}

// The cell's reference point in battlefield pixels.
iPoint CellToPoint(const iPoint& cell);
// Steps between two cells along neighbouring cells, ignoring what stands on the field.
int32_t CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The facing a group at the first cell takes to act on the second: turned when the second cell's point lies
// strictly behind it.
int32_t FacingTowards(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t facing);
// The distance measure of an approach: dx + (dy + 1) / 2 for an even dx, dx + dy / 2 for an odd one.
int32_t ApproachDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The six neighbours clockwise from upper-left: 0 upper-left, 1 upper-right, 2 right, 3 lower-right,
// 4 lower-left, 5 left. Attack sector 2d lies against direction d.
iPoint SideNeighbour(const iPoint& cell, int32_t direction);
// The eight cells around a two-cell group whose head is at the cell, clockwise from upper-left.
iPoint CellAroundPair(const iPoint& head, int32_t facing, int32_t k);
// The front neighbours in a facing: k 0 upper, 1 level, 2 lower. Inline: the distance waves call it for
// every node.
inline iPoint FrontNeighbour(const iPoint& cell, int32_t facing, int32_t k)
{
    // By facing and row parity: upper, level, lower, as {dx, dy}.
    static constexpr int8_t cFrontSteps[2][2][3][2] = {
        {{{1, -1}, {1, 0}, {1, 1}}, {{0, -1}, {1, 0}, {0, 1}}},
        {{{0, -1}, {-1, 0}, {0, 1}}, {{-1, -1}, {-1, 0}, {-1, 1}}},
    };
    const int8_t(&step)[2] = cFrontSteps[facing][RowParity(cell.y)][k];
    return {cell.x + step[0], cell.y + step[1]};
}
