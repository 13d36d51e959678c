// SPDX-License-Identifier: GPL-3.0-or-later
// Screen points to map cells.
#include "screens/MapGeometry.h"

namespace {

// v / 8z rounded to the nearest whole number, halves away from zero.
int32_t RoundTile(int32_t v, int32_t z)
{
    return v > 0 ? (v + 4 * z) / (8 * z) : (v - 4 * z) / (8 * z);
}

} // namespace

iPoint IsoPointToCell(int32_t z, const iPoint& iso)
{
    // The point is moved down by a little less than a quarter of the tile, then the two diagonal axes of the
    // diamond grid are read off in whole tiles.
    const int32_t u = iso.y - (8 * z - 1) / 4;
    const int32_t e = u * 8 * z;
    const int32_t a = e / (4 * z);
    const int32_t g = iso.x + a;
    const int32_t b = e >= (iso.x * 8 * z) / 2 ? 1 : 0;
    const int32_t h = a - (iso.x + b);
    return {RoundTile(g, z), RoundTile(h, z)};
}
