// SPDX-License-Identifier: GPL-3.0-or-later
// DrawMapWindow: the map around an origin drawn into any surface without a cache, for the adventure screen's
// survey picture and the puzzle map.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

class iDib;
class iGameWorld;

enum MapWindowMode : uint8_t
{
    MWM_SURVEY = 0, // everything the player may see, with guard icons and the fog
    MWM_PUZZLE = 1, // terrain, decorations and the marked cell only
};

// The target's pixel (0, 0) shows view point (0, 0) of the map shown from the origin.
void DrawMapWindow(const iGameWorld& world, iDib& target, const iPoint& origin, uint8_t mode, const iPoint& markedCell);
