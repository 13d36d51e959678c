// SPDX-License-Identifier: GPL-3.0-or-later
// iPathKind: a road or river kind; a map cell carries kind k as the decoration 0xFF00 + k.
#pragma once

#include <cstdint>

inline constexpr uint16_t cPathDecoration = 0xFF00;
// 0xFFFF marks an undecorated cell, so kinds run from 0 to 254.
inline constexpr uint32_t cMaxPathKinds = 0xFF;

struct iPathKind
{
    int32_t baseSprite; // plus the connection mask 0-15
    int16_t nameText;
    int32_t kind;        // 1 a road (computer players halve its step cost), other values plain
    int32_t layer;       // draw layer of its sprite
    int32_t passability; // written into the passability grid when not 0
};
