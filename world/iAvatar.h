// SPDX-License-Identifier: GPL-3.0-or-later
// iAvatar: the picture, footprint and flag points of a map decoration or of one part of a construction.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

inline constexpr uint16_t cNoSound = 0xFFFF;

// A picture drawn at a pixel offset from the anchor cell's drawing point, in a draw layer of the map.
struct iAvatarSprite
{
    uint16_t sprite;
    int16_t dx;
    int16_t dy;
    uint8_t layer;
};

// A point at which the owner's flag is drawn, in pixels from the anchor cell's drawing point.
struct iAvatarFlagPoint
{
    int16_t dx;
    int16_t dy;
};

// A cell the avatar occupies, in cells from its anchor, with the value it writes into the passability grid
// (negative: the cell cannot be entered).
struct iAvatarCell
{
    int16_t dx;
    int16_t dy;
    int8_t value;
};

struct iAvatar
{
    explicit iAvatar(uint16_t name) : nameText(name) {}

    uint16_t nameText;
    uint16_t ambientSound = cNoSound;
    iDynArray<iAvatarSprite> sprites;
    iDynArray<iAvatarFlagPoint> flags;
    iDynArray<iAvatarCell> cells;
};
