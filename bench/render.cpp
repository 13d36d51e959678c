// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the software renderer on a whole 320 x 240 screen, in megapixels per second.
#include "kdmlib/iDib.h"
#include "kdmlib/iDib8.h"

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

// One operation over the whole screen; the source is a patterned screen-sized surface of the given format.
using Operation = void (*)(iDib& screen, const iDib& source);

void Screen(benchmark::State& state, iPixelFormat sourceFormat, Operation operation)
{
    const iDib source = Pattern(sourceFormat);
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        operation(screen, source);
        benchmark::DoNotOptimize(screen.GetPtr());
        benchmark::ClobberMemory();
    }
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kScreenPixels) / 1e6, benchmark::Counter::kIsRate);
}

void Glyphs(benchmark::State& state)
{
    iDib8 sheet(kScreen);
    for (uint32_t i = 0; i < sheet.GetPixelCount(); ++i)
        sheet.GetPtr()[i] = static_cast<uint8_t>(i % 3);
    iPalette palette{};
    palette[1] = 0xFFFF;
    palette[2] = 0x4208;
    iDib screen = Pattern(iPixelFormat::RGB565);
    for (auto _ : state) {
        sheet.BlitToKeyed(screen, sheet.GetRect(), {0, 0}, palette, static_cast<uint8_t>(state.range(0)));
        benchmark::DoNotOptimize(screen.GetPtr());
        benchmark::ClobberMemory();
    }
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kScreenPixels) / 1e6, benchmark::Counter::kIsRate);
}

constexpr auto k565 = iPixelFormat::RGB565;

} // namespace

// Plain fills and copies.
BENCHMARK_CAPTURE(Screen, Fill, k565, [](iDib& s, const iDib&) { s.FillRect(s.GetRect(), 0x1234); });
BENCHMARK_CAPTURE(Screen, Copy, k565, [](iDib& s, const iDib& src) { src.CopyTo(s, {0, 0}); });
BENCHMARK_CAPTURE(Screen, Gradient, k565, [](iDib& s, const iDib&) { s.GradientRect(s.GetRect(), 0x001F, 0xF800); });
// The format-converting copies: RGBA5551 (opaque or skipped) and RGBA4444 (blended by its own alpha).
BENCHMARK_CAPTURE(Screen, Copy5551, iPixelFormat::RGBA5551, [](iDib& s, const iDib& src) { src.CopyTo(s, {0, 0}); });
BENCHMARK_CAPTURE(Screen, Copy4444, iPixelFormat::RGBA4444, [](iDib& s, const iDib& src) { src.CopyTo(s, {0, 0}); });
// Blends.
BENCHMARK_CAPTURE(Screen, FillAlpha, k565, [](iDib& s, const iDib&) { s.FillRect(s.GetRect(), 0x1234, 100); });
BENCHMARK_CAPTURE(Screen, Darken, k565, [](iDib& s, const iDib&) { s.DarkenRect(s.GetRect()); });
BENCHMARK_CAPTURE(Screen, Shade, k565, [](iDib& s, const iDib&) { s.ShadeRect(s.GetRect()); });
BENCHMARK_CAPTURE(Screen, Gray, k565, [](iDib& s, const iDib&) { s.GrayRect(s.GetRect()); });
BENCHMARK_CAPTURE(Screen, CopyAlpha, k565, [](iDib& s, const iDib& src) { src.CopyToAlpha(s, {0, 0}, 100); });
BENCHMARK_CAPTURE(Screen, BlendKeyed, k565, [](iDib& s, const iDib& src) { src.BlendKeyedTo(s, {0, 0}, 0, 100); });
BENCHMARK(Glyphs)->ArgName("alpha")->Arg(255)->Arg(128);
