// SPDX-License-Identifier: GPL-3.0-or-later
// One voice of the sound mixer: a private copy of a sound, its position and its volume ramp.
#pragma once

#include <cstdint>
#include <vector>

class iSoundVoice
{
public:
    static constexpr int32_t kFullVolume = 256;

    // Starts the samples from the beginning at full volume; the buffer only grows.
    void Load(const int8_t* samples, uint32_t length, bool loop);
    // Adds up to n samples, times the volume, to the accumulator; returns the count added.
    uint32_t Mix(int32_t* accumulator, uint32_t n);
    void FadeOut();
    void SetVolume(int32_t volume) { m_targetVolume = volume; }

    bool IsActive() const { return m_active; }
    int32_t Volume() const { return m_volume; }

private:
    uint32_t MixStretch(int32_t* accumulator, uint32_t n);
    void Reset(); // stops the voice; the buffer is kept for the next sound

    bool m_fadeOut = false;
    bool m_loop = false;
    std::vector<int8_t> m_samples; // its size is the capacity
    uint32_t m_length = 0;
    uint32_t m_position = 0;
    bool m_active = false;
    int32_t m_volume = kFullVolume;
    int32_t m_targetVolume = kFullVolume;
};
