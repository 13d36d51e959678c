// SPDX-License-Identifier: GPL-3.0-or-later
// Turns source sounds into the game's 22050 Hz signed 8-bit samples: resampling, layering, trimming, looping.
#include "tools/soundbuild/SoundShaping.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

// Rounds to the nearest sample, so 0.5 s gives 11025. Negative times count as 0, which keeps the
// unsigned cast from wrapping.
size_t Samples(double seconds)
{
    return size_t(std::lround(std::max(0.0, seconds) * kGameRate));
}

} // namespace

std::vector<float> ResampleToGameRate(const std::vector<float>& samples, double rate, double speed)
{
    // Output samples per input sample: 44100 Hz at speed 1 gives 0.5, at speed 2 gives 0.25.
    const double ratio = kGameRate / (rate * speed);
    // The converter writes no more than output_frames, so the buffer gets some spare room and is
    // cut to the generated count afterwards.
    std::vector<float> out(size_t(std::ceil(double(samples.size()) * ratio)) + 16);
    SRC_DATA data = {};
    data.data_in = samples.data();
    data.input_frames = long(samples.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    if (const int error = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1)) {
        throw std::runtime_error(std::string("resampling failed: ") + src_strerror(error));
    }
    out.resize(size_t(data.output_frames_gen));
    return out;
}

void AddLayer(std::vector<float>& mix, const std::vector<float>& layer, double gain, size_t offset)
{
    // The mix never shrinks, and a gap before the offset becomes silence: 100 samples plus a layer
    // of 50 at offset 80 give 130.
    mix.resize(std::max(mix.size(), offset + layer.size()), 0.0f);
    for (size_t i = 0; i < layer.size(); ++i) {
        mix[offset + i] += float(gain) * layer[i];
    }
}

// The order of steps matters: the mean is removed before the fades so that they end at true zero,
// and the peak is measured last, on what is really output.
std::vector<int8_t> ShapeSound(std::vector<float> samples, const SoundShape& shape)
{
    const size_t start = std::min(Samples(shape.start), samples.size());
    samples.erase(samples.begin(), samples.begin() + long(start));
    const size_t crossfade = Samples(shape.crossfade);
    if (shape.length > 0) {
        // The crossfade consumes its own length again, so it is kept on top: 1 s with 0.1 s
        // crossfade keeps 24255 samples and ends with 22050.
        samples.resize(std::min(samples.size(), Samples(shape.length) + crossfade));
    }
    if (crossfade > 0) {
        // The last `crossfade` samples fade out over the first ones (equal power), so the end joins the start.
        if (samples.size() < 2 * crossfade) {
            throw std::runtime_error("sound too short for its loop crossfade");
        }
        // The tail starts at body, right after the last kept sample, so blending it into the front
        // lets the loop run on without a jump.
        const size_t body = samples.size() - crossfade;
        for (size_t i = 0; i < crossfade; ++i) {
            const double t = (double(i) + 0.5) / double(crossfade) * M_PI / 2;
            samples[i] = float(samples[i] * std::sin(t) + samples[body + i] * std::cos(t));
        }
        samples.resize(body);
    }
    if (samples.empty()) {
        throw std::runtime_error("sound is empty after trimming");
    }
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
    for (float& s : samples) {
        s -= float(mean);
    }
    const size_t fadeIn = std::min(Samples(shape.fadeIn), samples.size());
    for (size_t i = 0; i < fadeIn; ++i) {
        // The first sample is silenced; a fade of 4 samples scales by 0, 0.25, 0.5 and 0.75.
        samples[i] *= float(double(i) / double(fadeIn));
    }
    const size_t fadeOut = std::min(Samples(shape.fadeOut), samples.size());
    for (size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *= float(double(i) / double(fadeOut));
    }
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    // Pure silence has no peak to divide by and stays silent.
    const double gain = peak > 0 ? shape.peak * 127.0 / peak : 0.0;
    std::vector<int8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // With a peak of 0.9 the loudest sample becomes 114; the clamp matters when shape.peak
        // exceeds 1.
        out[i] = int8_t(std::clamp(std::lround(samples[i] * gain), -128L, 127L));
    }
    return out;
}
