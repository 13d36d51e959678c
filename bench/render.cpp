// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the software renderer on a whole 320 x 240 screen, in megapixels per second.
#include "kdmlib/iDib.h"

#include <benchmark/benchmark.h>

namespace {

constexpr iSize kScreen{320, 240};
constexpr int64_t kScreenPixels = 320 * 240;

// A screen-sized surface with varied pixels, so that no blend degenerates into a constant.
iDib Pattern(iPixelFormat format)
{
    iDib dib(kScreen, format);
    for (uint32_t i = 0; i < dib.GetPixelCount(); ++i)
        dib.GetPtr()[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    return dib;
}

void Report(benchmark::State& state)
{
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kScreenPixels) / 1e6, benchmark::Counter::kIsRate);
}

void Fill(benchmark::State& state)
{
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        screen.FillRect(screen.GetRect(), 0x1234);
        benchmark::DoNotOptimize(screen.GetPtr());
    }
    Report(state);
}

void FillAlpha(benchmark::State& state)
{
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        screen.FillRect(screen.GetRect(), 0x1234, 100);
        benchmark::DoNotOptimize(screen.GetPtr());
    }
    Report(state);
}

void Darken(benchmark::State& state)
{
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        screen.DarkenRect(screen.GetRect());
        benchmark::DoNotOptimize(screen.GetPtr());
    }
    Report(state);
}

void Copy(benchmark::State& state)
{
    const iDib source = Pattern(iPixelFormat::RGB565);
    iDib screen(kScreen, iPixelFormat::RGB565);
    for (auto _ : state) {
        source.CopyTo(screen, {0, 0});
        benchmark::DoNotOptimize(screen.GetPtr());
    }
    Report(state);
}

void CopyAlpha(benchmark::State& state)
{
    const iDib source = Pattern(iPixelFormat::RGB565);
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        source.CopyToAlpha(screen, {0, 0}, 100);
        benchmark::DoNotOptimize(screen.GetPtr());
    }
    Report(state);
}

// The format-converting copies: RGBA5551 (opaque or skipped) and RGBA4444 (blended by its own alpha).
void CopyFormat(benchmark::State& state)
{
    const iDib source = Pattern(static_cast<iPixelFormat>(state.range(0)));
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        source.CopyTo(screen, {0, 0});
        benchmark::DoNotOptimize(screen.GetPtr());
    }
    Report(state);
}

} // namespace

BENCHMARK(Fill);
BENCHMARK(FillAlpha);
BENCHMARK(Darken);
BENCHMARK(Copy);
BENCHMARK(CopyAlpha);
BENCHMARK(CopyFormat)
    ->ArgName("format")
    ->Arg(static_cast<int>(iPixelFormat::RGBA5551))
    ->Arg(static_cast<int>(iPixelFormat::RGBA4444));
