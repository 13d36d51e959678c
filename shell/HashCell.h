// SPDX-License-Identifier: GPL-3.0-or-later
// HashCell: the fixed choice of a tile variant for a cell, so terrain varies from cell to cell without storing it.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

// A number in 0 .. n - 1 that depends on the cell's coordinates alone; n must be above 0. The adventure map
// and the battlefield pick their terrain tile variants with it.
uint32_t HashCell(const iPoint& cell, uint32_t n);
