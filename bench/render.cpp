// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the software renderer on a whole 320 x 240 screen, in megapixels per second and against memset
// (fills) or memcpy (everything that reads a source) of the same bytes.
#include "DrawingBench.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iDib8.h"

#include <benchmark/benchmark.h>

namespace {

constexpr iSize kScreen{320, 240};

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

void Screen(benchmark::State& state, Anchor anchor, iPixelFormat sourceFormat, Operation operation)
{
    const iDib source = Pattern(sourceFormat);
    iDib screen = Pattern(iPixelFormat::RGB565);
    const int64_t drawn = DrawnPixels(kScreen, [&](iDib& surface) { operation(surface, source); });
    RunAnchored(state, anchor, drawn, [&] {
        operation(screen, source);
        benchmark::DoNotOptimize(screen.GetPtr());
    });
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
    const auto blit = [&](iDib& surface) {
        sheet.BlitToKeyed(surface, sheet.GetRect(), {0, 0}, palette, static_cast<uint8_t>(state.range(0)));
    };
    RunAnchored(state, Anchor::Memcpy, DrawnPixels(kScreen, blit), [&] {
        blit(screen);
        benchmark::DoNotOptimize(screen.GetPtr());
    });
}

constexpr auto k565 = iPixelFormat::RGB565;

} // namespace

// Plain fills and copies.
constexpr auto kSet = Anchor::Memset;
constexpr auto kCopy = Anchor::Memcpy;
BENCHMARK_CAPTURE(Screen, Fill, kSet, k565, [](iDib& s, const iDib&) { s.FillRect(s.GetRect(), 0x1234); });
BENCHMARK_CAPTURE(Screen, Copy, kCopy, k565, [](iDib& s, const iDib& src) { src.CopyTo(s, {0, 0}); });
BENCHMARK_CAPTURE(Screen, Gradient, kSet, k565,
                  [](iDib& s, const iDib&) { s.GradientRect(s.GetRect(), 0x001F, 0xF800); });
// The format-converting copies: RGBA5551 (opaque or skipped) and RGBA4444 (blended by its own alpha).
BENCHMARK_CAPTURE(Screen, Copy5551, kCopy, iPixelFormat::RGBA5551, [](iDib& s, const iDib& src) {
    src.CopyTo(s, {0, 0});
});
BENCHMARK_CAPTURE(Screen, Copy4444, kCopy, iPixelFormat::RGBA4444, [](iDib& s, const iDib& src) {
    src.CopyTo(s, {0, 0});
});
// Blends.
BENCHMARK_CAPTURE(Screen, FillAlpha, kSet, k565, [](iDib& s, const iDib&) { s.FillRect(s.GetRect(), 0x1234, 100); });
BENCHMARK_CAPTURE(Screen, Darken, kSet, k565, [](iDib& s, const iDib&) { s.DarkenRect(s.GetRect()); });
BENCHMARK_CAPTURE(Screen, Shade, kSet, k565, [](iDib& s, const iDib&) { s.ShadeRect(s.GetRect()); });
BENCHMARK_CAPTURE(Screen, Gray, kSet, k565, [](iDib& s, const iDib&) { s.GrayRect(s.GetRect()); });
BENCHMARK_CAPTURE(Screen, CopyAlpha, kCopy, k565, [](iDib& s, const iDib& src) { src.CopyToAlpha(s, {0, 0}, 100); });
BENCHMARK_CAPTURE(Screen, BlendKeyed, kCopy, k565, [](iDib& s, const iDib& src) {
    src.BlendKeyedTo(s, {0, 0}, 0, 100);
});
BENCHMARK(Glyphs)->ArgName("alpha")->Arg(255)->Arg(128);
