// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's geometry: where the battlefield's cells lie on the 320 x 240 screen, which cell a point
// falls in, and which side of a target cell the pen points at.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

namespace combatlayout {

// Cell (0, 0) has its box at the origin; a box is 22 wide, rows lie 17 apart and odd rows 11 to the left.
inline constexpr iPoint cGridOrigin{24, 31};
inline constexpr int32_t cCellWidth = 22;
inline constexpr int32_t cRowStep = 17;
// Where the group popup may lie.
inline constexpr iRect cPopupBounds{2, 2, 316, 216};
// The height of the bars at the bottom.
inline constexpr int32_t cBarHeight = 21;
// Beyond this many pixels from the target's centre, horizontally or vertically, no side is chosen.
inline constexpr int32_t cAttackReach = 30;

// The top-left of the cell's box; cells outside the grid (the main turret's) lie where the grid goes on.
constexpr iPoint CellBox(const iPoint& cell)
{
    return {cGridOrigin.x + cCellWidth * cell.x - (cell.y & 1) * cCellWidth / 2, cGridOrigin.y + cRowStep * cell.y};
}

// The cell under a screen point; divisions truncate toward zero, so a point a little above row 0 or left of
// column 0 still counts for it, and points further out give cells off the grid.
iPoint CellUnderPoint(const iPoint& point);

// The attack sector (0 to 11, clockwise from the upper left) that the pen at the point picks around the target
// cell among the sectors of the mask (bit s for sector s); -1 for none.
int32_t AttackDirection(const iPoint& pen, const iPoint& target, uint16_t mask);

} // namespace combatlayout
