// SPDX-License-Identifier: GPL-3.0-or-later
// One voice of the sound mixer: a private copy of a sound, its position and its volume ramp.
#include "kdmlib/iSoundVoice.h"

#include <algorithm>
#include <cstdlib>

void iSoundVoice::Load(const int8_t* samples, uint32_t length, bool loop)
{
    if (m_samples.size() < length) {
        m_samples = std::vector<int8_t>(length);
    }
    std::copy_n(samples, length, m_samples.begin());
    m_loop = loop;
    m_length = length;
    m_position = 0;
    m_volume = kFullVolume;
    m_targetVolume = kFullVolume;
    m_active = true;
    m_fadeOut = false;
}

uint32_t iSoundVoice::MixStretch(int32_t* accumulator, uint32_t n)
{
    const uint32_t m = std::min(n, m_length - m_position);
    const int8_t* samples = m_samples.data() + m_position;
    const uint32_t ramp = uint32_t(std::min<int64_t>(m, std::abs(int64_t(m_targetVolume) - m_volume)));
    const int32_t step = m_targetVolume > m_volume ? 1 : -1;
    uint32_t i = 0;
    for (; i < ramp; ++i) {
        m_volume += step;
        accumulator[i] += samples[i] * m_volume;
    }
    const int32_t volume = m_volume;
    if (volume >= -255 && volume <= kFullVolume) {
        // Every product fits 16 bits, so the vectorised loop multiplies eight samples at a time.
        const int16_t volume16 = static_cast<int16_t>(volume);
        for (; i < m; ++i) {
            accumulator[i] += static_cast<int16_t>(samples[i] * volume16);
        }
    } else {
        for (; i < m; ++i) {
            accumulator[i] += samples[i] * volume;
        }
    }
    m_position += m;
    return m;
}

uint32_t iSoundVoice::Mix(int32_t* accumulator, uint32_t n)
{
    uint32_t mixed = 0;
    for (;;) {
        if (m_length == 0) { // an empty sound has nothing to play, looping or not
            Reset();
            return mixed;
        }
        mixed += MixStretch(accumulator + mixed, n - mixed);
        if (!m_loop) {
            // A fading one-shot plays on to its end, silent once its volume reached 0.
            if (m_position == m_length) {
                Reset();
            }
            return mixed;
        }
        if (m_fadeOut && m_volume == 0) {
            Reset();
            return mixed;
        }
        if (mixed == n) {
            return mixed;
        }
        m_position = 0;
    }
}

void iSoundVoice::Reset()
{
    m_active = false;
    m_length = 0;
    m_position = 0;
}

void iSoundVoice::FadeOut()
{
    m_fadeOut = true;
    m_targetVolume = 0;
}
