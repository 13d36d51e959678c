// SPDX-License-Identifier: GPL-3.0-or-later
// iObstacleTemplate: a battlefield obstacle and the terrains it may appear on.
#pragma once

#include <cstdint>

struct iObstacleTemplate
{
    uint16_t terrainMask; // bit t: may appear on a battlefield of terrain type t (0 to 9)
    int32_t sprite;
    int32_t offsetX; // pixel offset of the sprite from the cell's drawing point
    int32_t offsetY;
    uint8_t cells; // 1 or 2; a 2-cell obstacle also covers the cell to the right
    uint8_t spare; // kept with the record; no rule reads it
};
