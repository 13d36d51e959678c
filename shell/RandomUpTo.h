// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one random generator: a linear congruential step on a 32-bit state word.
#pragma once

#include <cstdint>

// state = state x 214013 + 2531011 (mod 2^32). Saved games store the state, so these constants and the
// order of draws are part of the file format's behaviour.
inline constexpr uint32_t cRandomMultiplier = 214013;
inline constexpr uint32_t cRandomAddend = 2531011;

// Advances the state by one step and returns bits 16 to 30 of the new state (0..32767).
constexpr int32_t RandomStep(uint32_t& state)
{
    state = state * cRandomMultiplier + cRandomAddend;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

// One draw: v mod n, in 0..n-1. n = 32767 is the full range and gives v itself, 0..32767 inclusive.
// Callers pass n >= 1; an empty range (n < 1) still takes its step and gives 0.
constexpr int32_t RandomUpTo(uint32_t& state, int32_t n)
{
    const int32_t v = RandomStep(state);
    if (n == 0x7FFF) {
        return v;
    }
    return n >= 1 ? v % n : 0;
}
