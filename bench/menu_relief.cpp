// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the main menu's moving background into a 320 x 240 back buffer (target: under 0.3 ms), and
// the set-up of its tables, done once per visit of the main menu.
#include "kdmlib/iDib.h"
#include "screens/iMenuRelief.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void MenuReliefFrame(benchmark::State& state)
{
    auto relief = std::make_unique<iMenuRelief>();
    relief->Init();
    iDib surface(iSize(320, 240), iPixelFormat::RGB565);
    for (auto _ : state) {
        relief->Compose(surface);
        benchmark::DoNotOptimize(surface.GetPtr());
    }
    state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(MenuReliefFrame)->Unit(benchmark::kMicrosecond);

void MenuReliefSetUp(benchmark::State& state)
{
    auto relief = std::make_unique<iMenuRelief>();
    for (auto _ : state) {
        relief->Init();
        benchmark::DoNotOptimize(relief.get());
    }
}
BENCHMARK(MenuReliefSetUp)->Unit(benchmark::kMillisecond);

} // namespace
