// SPDX-License-Identifier: GPL-3.0-or-later
// The flip: a 320 x 240 back buffer through the gamma table into the window's streaming texture.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iDisplay.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlScreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The SDL screen with the presentation left out, so only the flip itself is measured.
class TextureOnlyScreen final : public Screen
{
public:
    explicit TextureOnlyScreen(std::unique_ptr<Screen> screen) : m_screen(static_cast<SdlScreen*>(screen.release())) {}
    ScreenProperties Properties() const override { return m_screen->Properties(); }
    ScreenFrame BeginDraw() override { return m_screen->BeginDraw(); }
    void EndDraw() override { m_screen->Unlock(); }

private:
    std::unique_ptr<SdlScreen> m_screen;
};

template <bool Present> class BenchWindow final : public Window
{
public:
    explicit BenchWindow(Window& window) : m_window(window) {}
    bool PollMessage(WindowMessage& message) override { return m_window.PollMessage(message); }
    void CapturePointer(bool) override {}
    void Minimize() override {}
    std::unique_ptr<Screen> OpenScreen() override
    {
        std::unique_ptr<Screen> screen = m_window.OpenScreen();
        if (!Present && screen) {
            return std::make_unique<TextureOnlyScreen>(std::move(screen));
        }
        return screen;
    }

private:
    Window& m_window;
};

template <bool Present> void Flip(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0); // a real display only when asked for
    SdlPlatform platform;
    if (!platform.Start()) {
        state.SkipWithError("no video");
        return;
    }
    {
        std::unique_ptr<Window> window = platform.CreateMainWindow("bench", kLogicalScreen);
        BenchWindow<Present> bench(*window);
        iDisplay display;
        if (!display.Init(bench, kLogicalScreen, kAppLandscape | kAppWideScreen)) {
            state.SkipWithError("no display");
            return;
        }
        display.SetGamma(1.2f);
        iDib& surface = display.GetSurface();
        for (uint32_t i = 0; i < surface.GetPixelCount(); ++i) {
            surface.GetPtr()[i] = static_cast<uint16_t>(i * 40503u);
        }
        for (auto _ : state) {
            display.Flip(surface.GetRect());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * surface.GetPixelCount());
    }
    platform.Stop();
}

// Target: under 1 ms.
void BM_FlipIntoTexture(benchmark::State& state)
{
    Flip<false>(state);
}
BENCHMARK(BM_FlipIntoTexture)->Unit(benchmark::kMicrosecond);

// For reference: the flip with the window's presentation (the software renderer's 3x scaling on the dummy
// driver).
void BM_FlipAndPresent(benchmark::State& state)
{
    Flip<true>(state);
}
BENCHMARK(BM_FlipAndPresent)->Unit(benchmark::kMicrosecond);

void BM_GammaTableRebuild(benchmark::State& state)
{
    iGammaTable table;
    float gamma = 1.0f;
    for (auto _ : state) {
        table.Build(gamma);
        gamma = gamma >= 1.2f ? 1.0f : gamma + 0.05f;
        benchmark::DoNotOptimize(table[0x8410]);
    }
}
BENCHMARK(BM_GammaTableRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
