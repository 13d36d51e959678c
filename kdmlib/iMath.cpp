// SPDX-License-Identifier: GPL-3.0-or-later
// Integer square root and the trigonometry tables.
#include "kdmlib/iMath.h"

#include <cmath>

float gSinTable[cTrigSteps];
float gCosTable[cTrigSteps];
int32_t gFixedSinTable[cTrigSteps];
int32_t gFixedCosTable[cTrigSteps];

uint32_t IntSqrt(uint32_t value)
{
    // Bit by bit from 2^15 down: (r + b)^2 - r^2 = (2r + b) << k for b = 2^k.
    uint32_t r = 0;
    uint32_t x = value;
    for (int k = 15; k >= 0; --k) {
        const uint32_t b = 1u << k;
        const uint32_t trial = (2 * r + b) << k;
        if (x >= trial) {
            r += b;
            x -= trial;
        }
    }
    return r;
}

namespace {

// 16.16 fixed point of a table entry: + 0.5, then truncated toward zero (so -1.0 gives -65535).
int32_t ToFixed(float value)
{
    return int32_t(double(value) * 65536.0 + 0.5);
}

} // namespace

void BuildTrigTables()
{
    // The angles in single precision, as the tables have always been computed; the functions in double.
    const float pi = 3.1415927f;
    for (uint32_t i = 0; i < cTrigSteps; ++i) {
        const float angle = 2.0f * pi * float(i) / 256.0f - pi / 2.0f;
        gSinTable[i] = float(std::sin(double(angle)));
        gCosTable[i] = float(std::cos(double(angle)));
        gFixedSinTable[i] = ToFixed(gSinTable[i]);
        gFixedCosTable[i] = ToFixed(gCosTable[i]);
    }
}
