// SPDX-License-Identifier: GPL-3.0-or-later
// 16.16 fixed-point arithmetic of the map's timing: times, progress and speeds.
#pragma once

#include <cstdint>

inline constexpr int32_t cFixedOne = 0x10000;

// The product of two 16.16 numbers: their 64-bit product shifted right by 16.
constexpr int32_t FixedMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 16);
}

// The smallest whole number not below the 16.16 value, also for negative values.
constexpr int32_t FixedCeil(int32_t value)
{
    return (value >> 16) + ((value & 0xFFFF) != 0 ? 1 : 0);
}
