// SPDX-License-Identifier: GPL-3.0-or-later
// Lossless codec of the sound file's signed 8-bit samples: adaptive 8-tap prediction, two-level Rice code.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes exactly `count` samples and returns `count`. Reading never passes `packedSize`: when a sample needs
// a bit beyond the end, decoding stops there and the remaining samples are 0.
uint32_t DecodeSamples(const uint8_t* packed, size_t packedSize, int8_t* out, uint32_t count);

// Codes `count` samples into `out` and returns the packed size in bytes, or 0 when `capacity` is too small
// (a non-empty sound always takes at least one byte).
size_t EncodeSamples(const int8_t* samples, uint32_t count, uint8_t* out, size_t capacity);
