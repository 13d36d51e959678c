// SPDX-License-Identifier: GPL-3.0-or-later
// The headless application and its view manager, which the screen and dialog benchmarks compose frames with.
#pragma once

#include "GameMedia.h"
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <optional>

// What a screen draws with besides its own pictures: nothing more, or the game's fonts, sprites and data.
enum class ScreenMedia
{
    None,
    Game,
};

// The application on the headless platform with a view manager. When the application does not start, or the
// media asked for do not load, the benchmark is told to skip and the screen tests false.
class HeadlessScreen
{
public:
    explicit HeadlessScreen(benchmark::State& state, ScreenMedia media = ScreenMedia::None)
    {
        if (media == ScreenMedia::Game && !(m_data = LoadGame())) {
            state.SkipWithError("no game data");
        } else if (m_app.Init(m_platform, "bench", nullptr, 30, kAppLandscape)) {
            m_mgr.emplace(m_app, m_platform.Time());
        } else {
            state.SkipWithError("no headless application");
        }
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    explicit operator bool() const { return m_mgr.has_value(); }
    iViewMgr& Mgr() { return *m_mgr; }
    // Only with the game's media.
    iGameData& Data() const { return *m_data; }

private:
    HeadlessPlatform m_platform;
    iGXApp m_app;
    std::optional<iViewMgr> m_mgr;
    iGameData* m_data = nullptr;
};

// Opens the dialog as DoModal does, without running its loop; the caller pops it.
inline void OpenModal(iViewMgr& mgr, iDialog& dialog)
{
    dialog.Center();
    dialog.OnCreate();
    dialog.SetVisible(true);
    mgr.PushModal(&dialog);
}

// Composes one frame into the back buffer, which the compiler may not leave out.
inline void ComposeFrame(iViewMgr& mgr)
{
    iRect repainted;
    mgr.Compose(repainted);
    benchmark::DoNotOptimize(repainted);
    benchmark::DoNotOptimize(mgr.GetSurface().GetPtr());
}
