// SPDX-License-Identifier: GPL-3.0-or-later
// The 40 x 20 diamonds of the adventure map and battlefield: tiles, corner masks, beaches and fog shapes.
#pragma once

#include "tools/spritebuild/Image.h"

#include <cstdint>

inline constexpr int cTileW = 40;
inline constexpr int cTileH = 20;

// Corner bits of a cell: 1 top, 2 right, 4 bottom, 8 left.
bool InDiamond(int x, int y);
// How strongly the corners of set m own the pixel: 0 outside their part of the cell, 1 at the corners.
float CornerWeight(int m, float x, float y);

// A full 40 x 20 tile resampled from a hex texture, turned to the map's isometric axes; the variant shifts
// and turns the sampling window so that the four variants of a terrain differ.
Image TerrainTile(const Image& texture, int variant, float brightness = 1.0f);
// Opaque on the part of the diamond that belongs to the corners m (full diamond for 15).
Image CornerMask(int m);
// The water tile with sand at the corners u, drawn plainly on the whole diamond.
Image BeachWater(const Image& water, const Image& sand, int u);
// Black fog over the corners m with a dithered rim.
Image FogShape(int m);
