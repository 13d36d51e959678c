// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up from nothing to the main menu's first frame: the application, fonts, sprites, the game data and
// the menu, through the game's own start-up on the headless platform (target: under 150 ms, peak memory under
// 64 MB).
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/AudioDevice.h"
#include "platform/HeadlessPlatform.h"
#include "shell/iSfxBank.h"
#include "shell/main/GameStartup.h"
#include "shell/main/iGame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>

namespace {

// Ends the program once the first frame has been composed.
class FirstFrame final : public iViewSink
{
public:
    FirstFrame(iGXApp& app, iViewMgr& views) : m_app(app), m_views(views) {}
    void Dispatch(const iInputEvent& event) override { m_views.Dispatch(event); }
    void ProcessTimers(uint32_t elapsed) override { m_views.ProcessTimers(elapsed); }
    void Compose(iRect& repainted) override
    {
        m_views.Compose(repainted);
        m_app.PostQuit();
    }

private:
    iGXApp& m_app;
    iViewMgr& m_views;
};

void BM_StartupToMainMenu(benchmark::State& state)
{
    for (auto _ : state) {
        HeadlessPlatform platform;
        iGXApp app(std::make_unique<FakeAudioDevice>());
        iSfxBank sfx(app.GetMixer());
        iGame game(app, sfx);
        std::unique_ptr<FirstFrame> frame;
        const int32_t result = RunApplication(platform, app, sfx, game, [&](iViewMgr& views) {
            frame = std::make_unique<FirstFrame>(app, views);
            return frame.get();
        });
        if (result != 0) {
            state.SkipWithError("start-up failed");
            return;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
