// SPDX-License-Identifier: GPL-3.0-or-later
// Turns source sounds into the game's 22050 Hz signed 8-bit samples: resampling, layering, trimming, looping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr double kGameRate = 22050;

// Resamples to the game's rate; `speed` above 1 plays faster and higher.
std::vector<float> ResampleToGameRate(const std::vector<float>& samples, double rate, double speed);

// Adds `layer`, scaled by `gain`, into `mix` starting at sample `offset`, growing `mix` as needed.
void AddLayer(std::vector<float>& mix, const std::vector<float>& layer, double gain, size_t offset);

struct SoundShape
{
    double start = 0;     // seconds cut from the front
    double length = 0;    // seconds kept (0: all)
    double fadeIn = 0;    // seconds
    double fadeOut = 0;   // seconds
    double crossfade = 0; // seconds of the end blended into the start, for a seamless loop
    double peak = 0.9;    // peak level after normalising, 0..1
};

// Trims, fades or closes the loop, removes the offset and normalises; returns the 8-bit samples.
std::vector<int8_t> ShapeSound(std::vector<float> samples, const SoundShape& shape);
