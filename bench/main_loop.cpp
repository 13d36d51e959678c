// SPDX-License-Identifier: GPL-3.0-or-later
// An idle main loop: what one core spends on passes that find no input and nothing to draw.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iGXApp.h"
#include "platform/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

// A game where nothing happens and nothing changes on screen.
class IdleGame final : public iAppSink, public iViewSink
{
};

double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Target: core_share under 0.05 (5 % of one core).
void BM_IdleMainLoop(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    IdleGame game;
    iGXApp app;
    SdlPlatform platform;
    if (!app.Init(platform, "bench", &game, 30, kAppLandscape)) {
        state.SkipWithError("no video");
        return;
    }
    app.SetViewSink(&game);
    const auto passes = static_cast<int>(state.range(0));
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID), wallStart = Seconds(CLOCK_MONOTONIC);
        for (int i = 0; i < passes; ++i) {
            app.Cycle();
        }
        cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        wall += Seconds(CLOCK_MONOTONIC) - wallStart;
    }
    state.counters["core_share"] = cpu / wall;
    state.counters["passes_per_s"] =
        benchmark::Counter(static_cast<double>(passes) * static_cast<double>(state.iterations()) / wall);
    app.Close();
}
BENCHMARK(BM_IdleMainLoop)->Arg(1000)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
