// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the text composer: a dialog message measured and drawn wrapped, and worst-case long texts.
#include "kdmlib/iDib.h"
#include "kdmlib/iString.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The fonts and, for the in-line icons, the built sprite file in bank 0 of the sprite manager.
iTextComposer& Composer()
{
    static iTextComposer composer;
    static const bool loaded = [] {
        return composer.Init(iString::FromUtf8(TARNWICK_BUILT_DATA "/")) &&
               gSpriteMgr.OpenBank(0, iString::FromUtf8(TARNWICK_BUILT_DATA "/game.gfx"), iSpriteBank::Read);
    }();
    if (!loaded) {
        std::abort();
    }
    return composer;
}

iString Repeat(const std::u16string& piece, size_t length)
{
    std::u16string text;
    while (text.size() < length) {
        text += piece;
    }
    text.resize(length);
    iString s;
    s.Assign(text.data(), static_cast<uint32_t>(text.size()));
    return s;
}

// A dialog message of 500 characters with colour, font and sprite codes, as an event text would carry.
const iString& Message()
{
    static const iString message = Repeat(
        u"#FFE0Ivan#FFFF found #S2500#S1 gold and #I0041 12 crystals in the ruins of an old keep. #A80Beware.#AFF ",
        500);
    return message;
}

void BM_MeasureAndDrawMessage(benchmark::State& state)
{
    iTextComposer& composer = Composer();
    iDib screen({320, 240}, iPixelFormat::RGB565);
    const iRect box{60, 10, 200, 220};
    for (auto _ : state) {
        benchmark::DoNotOptimize(composer.MeasureWrapped(Message(), box.w, composer.GetDefaultStyle()));
        benchmark::DoNotOptimize(composer.DrawWrapped(composer.GetDefaultStyle(), screen, Message(), box));
    }
}
BENCHMARK(BM_MeasureAndDrawMessage)->Unit(benchmark::kMicrosecond);

// 9,000 characters: words wrapped into 200 pixels, one word with no space to break at, and one line as wide
// as the text (re-measuring the line so far for every character would be quadratic there).
void BM_MeasureAndDrawLongText(benchmark::State& state)
{
    iTextComposer& composer = Composer();
    iDib screen({320, 240}, iPixelFormat::RGB565);
    const iString texts[] = {Repeat(u"#F0F0word #FFFFand #S0small#S1 ", 9000), Repeat(u"NoSpaceAtAll", 9000),
                             Repeat(u"one long line ", 9000)};
    const int32_t widths[] = {200, 200, 1 << 20};
    const size_t which = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(composer.MeasureWrapped(texts[which], widths[which], composer.GetDefaultStyle()));
        benchmark::DoNotOptimize(
            composer.DrawWrapped(composer.GetDefaultStyle(), screen, texts[which], {0, 0, widths[which], 240}));
    }
}
BENCHMARK(BM_MeasureAndDrawLongText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Ellipsize(benchmark::State& state)
{
    iTextComposer& composer = Composer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(composer.Ellipsize(Message(), composer.GetDefaultStyle(), 120));
    }
}
BENCHMARK(BM_Ellipsize)->Unit(benchmark::kMicrosecond);

} // namespace
