// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of loading and saving the largest map: 256 x 256 cells, six players with their fog,
// and 5,000 objects (constructions, items, monsters and events).
#include "LargestWorld.h"
#include "shell/iDynBuffer.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <vector>

namespace {

// A saved game of the largest size.
iDynBuffer LargestSave()
{
    iGameWorld world(LargestWorldData());
    BuildLargestWorld(world);
    iDynBuffer image;
    world.SaveImage(image);
    return image;
}

// The peak is the high-water mark of the whole process, so it also counts set-up and any benchmark
// run earlier. Linux gives ru_maxrss in kilobytes, hence the division by 1024.
void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Ownables are kept in two places, with their player or in the world's ownerless list, so both are
// summed. Heroes and castles are not counted.
int32_t ObjectCount(const iGameWorld& world)
{
    int32_t count = world.Visitables().GetCount() + world.OwnerlessOwnables().GetCount() + world.MapItems().GetCount() +
                    world.Monsters().GetCount() + world.MapEvents().GetCount();
    for (const iPlayer& player : world.Players())
        count += player.Ownables().GetCount();
    return count;
}

void BM_LoadLargestMap(benchmark::State& state)
{
    const iDynBuffer image = LargestSave();
    iGameWorld world(LargestWorldData());
    for (auto _ : state) {
        // Reading moves through the buffer, so each pass starts from a fresh copy of the image;
        // that copy is part of the measured time.
        iDynBuffer in;
        in.Assign(image.GetData(), image.GetSize());
        iMapInfo info;
        // The map info comes first in the buffer, and Load carries on from where it ended.
        if (info.Read(in) != MapError::None || !world.Load(info, in)) {
            state.SkipWithError("the map does not load");
            break;
        }
    }
    // One world takes every load, so the total matches only if each load replaces the objects of
    // the last.
    if (ObjectCount(world) != cLargestObjects) {
        state.SkipWithError("the map lost objects");
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_LoadLargestMap)->Unit(benchmark::kMillisecond);

void BM_SaveLargestMap(benchmark::State& state)
{
    const iDynBuffer image = LargestSave();
    iGameWorld world(LargestWorldData());
    iDynBuffer in;
    in.Assign(image.GetData(), image.GetSize());
    iMapInfo info;
    info.Read(in);
    world.Load(info, in);
    for (auto _ : state) {
        // A new buffer each pass keeps its growth from empty in the measured time.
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
