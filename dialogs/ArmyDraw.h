// SPDX-License-Identifier: GPL-3.0-or-later
// Creature pictures and army cells with their counts.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

class iArmy;
class iDib;

// The creature's picture from the top of the rectangle, centred across it; a picture wider than the
// rectangle shows the part nearest the way it faces (its right part facing right, its left part otherwise).
void DrawCreatureInRect(iDib& surface, const iRect& rect, int32_t type, bool otherFacing);
// A stack (type -1 for an empty one) on a tinted, bevelled cell, its count in the strip at the bottom.
void DrawStackCell(iDib& surface, const iRect& rect, int32_t type, int32_t count, int32_t mode);
// The cell of an army slot bar: the stack is left out while it is being dragged away; the drag source and a
// cell that takes the dragged stack get outlines.
void DrawArmyCell(iDib& surface, const iRect& rect, int32_t type, int32_t count, int32_t mode, uint32_t bevel,
                  bool dragSource, bool dropTarget);
// Seven stack cells: slots 0-2 in a row, offset by 15 pixels, slots 3-6 in the row below.
void DrawArmyRow(iDib& surface, const iPoint& origin, const iSize& cellSize, const iArmy& army, int32_t mode);
