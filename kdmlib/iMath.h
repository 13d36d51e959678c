// SPDX-License-Identifier: GPL-3.0-or-later
// Small numeric routines of the engine: integer square root, fixed-point time comparison, trigonometry tables.
#pragma once

#include <cstdint>

// floor(sqrt(value)), exact for every u32.
uint32_t IntSqrt(uint32_t value);

// Whether the 16.16 fixed-point time a has reached b (a >= b as signed values).
constexpr bool IsAtLeast(int32_t a, int32_t b)
{
    return a >= b;
}

// A full turn is 256 steps; entry i is the angle 2 x pi x i / 256 - pi / 2.
inline constexpr uint32_t cTrigSteps = 256;
extern float gSinTable[cTrigSteps];
extern float gCosTable[cTrigSteps];
// The same in 16.16 fixed point; zero until BuildTrigTables has run.
extern int32_t gFixedSinTable[cTrigSteps];
extern int32_t gFixedCosTable[cTrigSteps];

// Fills the four tables; the application object calls it first thing when it starts.
void BuildTrigTables();
