// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a source sound (Ogg Vorbis or WAV) as mono floating-point samples.
#pragma once

#include <string>
#include <vector>

struct SoundSource
{
    std::vector<float> samples; // mono, -1..1
    double rate = 0;
};

// Throws std::runtime_error when the file cannot be read.
SoundSource ReadSoundSource(const std::string& path);
