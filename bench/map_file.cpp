// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of loading and saving the largest map: 256 x 256 cells and six players with their fog.
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/iGameWorld.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int32_t cSide = 256;

// A saved game of the largest size, its cells a varied mix as real maps have.
iDynBuffer LargestSave()
{
    iDynBuffer body;
    iGameWorld world;
    world.InitMap(cSide, cSide);
    uint32_t random = 7;
    for (int32_t y = 0; y < cSide; ++y) {
        for (int32_t x = 0; x < cSide; ++x) {
            const int32_t t = (x / 16 + y / 16) % 10;
            const uint16_t decoration =
                RandomStep(random) % 8 == 0 ? static_cast<uint16_t>(RandomStep(random) % 300) : cNoDecoration;
            world.At(x, y) = MakeCell(t, t, (t + 1) % 10, t, decoration);
        }
    }
    for (int32_t id = 0; id < PLAYER_COUNT; ++id) {
        iPlayer* player = world.AddPlayer(PAT_ANY, id, 1 + id, id == 0 ? PCT_HUMAN : PCT_COMPUTER);
        for (uint32_t i = 0; i < player->Fog().GetByteCount(); i += 3)
            player->Fog().GetBytes()[i] = FOG_SEEN;
    }
    iDynBuffer image;
    world.SaveImage(image);
    return image;
}

void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadLargestMap(benchmark::State& state)
{
    const iDynBuffer image = LargestSave();
    iGameWorld world;
    for (auto _ : state) {
        iDynBuffer in;
        in.Assign(image.GetData(), image.GetSize());
        iMapInfo info;
        if (info.Read(in) != MapError::None || !world.Load(info, in)) {
            state.SkipWithError("the map does not load");
            break;
        }
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_LoadLargestMap)->Unit(benchmark::kMillisecond);

void BM_SaveLargestMap(benchmark::State& state)
{
    const iDynBuffer image = LargestSave();
    iGameWorld world;
    iDynBuffer in;
    in.Assign(image.GetData(), image.GetSize());
    iMapInfo info;
    info.Read(in);
    world.Load(info, in);
    for (auto _ : state) {
        iDynBuffer out;
        if (!world.SaveImage(out)) {
            state.SkipWithError("the map does not save");
            break;
        }
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_SaveLargestMap)->Unit(benchmark::kMillisecond);

} // namespace
