// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the sound path: mixing a block of eight voices, and decoding a sound as each play does.
#include "shell/SoundCodec.h"
#include "shell/iSfxBank.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

std::vector<int8_t> Noise(size_t count)
{
    std::mt19937 random(1);
    std::vector<int8_t> samples(count);
    for (int8_t& s : samples) {
        s = int8_t(int(random() % 256) - 128);
    }
    return samples;
}

// One block of 2000 samples from eight voices, two of them ramping (target: under 20 microseconds).
void BM_MixBlockOf8Voices(benchmark::State& state)
{
    auto* device = new FakeAudioDevice;
    iSoundMixer mixer{std::unique_ptr<AudioDevice>(device)};
    mixer.Start();
    mixer.SetMasterVolume(256);
    const std::vector<int8_t> sound = Noise(30000);
    for (int i = 0; i < iSoundMixer::kVoiceCount; ++i) {
        mixer.SetVoiceVolume(mixer.Play(sound.data(), uint32_t(sound.size()), true), 100 + 20 * i);
    }
    std::vector<int16_t> block(kAudioBlockSamples);
    int32_t volume = 0;
    for (auto _ : state) {
        mixer.SetVoiceVolume(0, volume);
        mixer.SetVoiceVolume(1, 256 - volume);
        volume = (volume + 37) % 257;
        device->Pull(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kAudioBlockSamples));
}
BENCHMARK(BM_MixBlockOf8Voices)->Unit(benchmark::kMicrosecond);

// A 3-second sound of tone and noise, decoded (target: under 2 ms).
void BM_Decode3SecondSound(benchmark::State& state)
{
    const size_t count = 3 * kAudioRate;
    std::vector<int8_t> sound = Noise(count);
    for (size_t i = 0; i < count; ++i) {
        sound[i] = int8_t(std::lround(80 * std::sin(double(i) * 0.07)) + sound[i] / 8);
    }
    std::vector<uint8_t> packed(count * 2);
    packed.resize(EncodeSamples(sound.data(), uint32_t(count), packed.data(), packed.size()));
    std::vector<int8_t> out(count);
    for (auto _ : state) {
        DecodeSamples(packed.data(), packed.size(), out.data(), uint32_t(count));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
}
BENCHMARK(BM_Decode3SecondSound)->Unit(benchmark::kMillisecond);

// Loading the battle horn (3.2 seconds) from the built sound file, file read included, as each play does.
void BM_LoadBuiltBattleSound(benchmark::State& state)
{
    iSoundMixer mixer{std::make_unique<FakeAudioDevice>()};
    iSfxBank bank(mixer);
    if (!bank.Open(iString::FromUtf8(TARNWICK_BUILT_DATA "/game.sfx"))) {
        state.SkipWithError("game.sfx not built");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bank.Load(SoundId::BattleStart));
    }
}
BENCHMARK(BM_LoadBuiltBattleSound)->Unit(benchmark::kMillisecond);

} // namespace
