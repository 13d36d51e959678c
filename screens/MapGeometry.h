// SPDX-License-Identifier: GPL-3.0-or-later
// The isometric projection of the adventure map: cells are diamonds 8z pixels wide and 4z high (z = 5 gives
// the 40 x 20 tiles of the map).
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

inline constexpr int32_t cMapZoom = 5;
inline constexpr int32_t cTileWidth = 8 * cMapZoom;  // 40
inline constexpr int32_t cTileHeight = 4 * cMapZoom; // 20
inline constexpr int32_t cHalfTileWidth = cTileWidth / 2;
inline constexpr int32_t cHalfTileHeight = cTileHeight / 2;

// The top corner of the cell's diamond: ((c - r) x 4z, (c + r) x 2z).
constexpr iPoint CellToIsoPoint(int32_t z, const iPoint& cell)
{
    return {(cell.x - cell.y) * 4 * z, (cell.x + cell.y) * 2 * z};
}

// The cell whose diamond holds the iso point; on a diamond's edges the lower and right neighbours win. The
// cell may lie outside any map.
iPoint IsoPointToCell(int32_t z, const iPoint& iso);

// The depth key by which the map's sprites are drawn: cells further up first, then left to right.
constexpr int32_t CellDepthKey(const iPoint& cell)
{
    return 10 * cell.y + 11 * cell.x;
}
