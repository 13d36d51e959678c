// SPDX-License-Identifier: GPL-3.0-or-later
// The headless application and its view manager, which the screen and dialog benchmarks compose frames with.
#pragma once

#include "kdmlib/iAppFlags.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <optional>

// The application on the headless platform with a view manager. When the application does not start, the
// benchmark is told to skip and the screen tests false.
class HeadlessScreen
{
public:
    explicit HeadlessScreen(benchmark::State& state)
    {
        if (m_app.Init(m_platform, "bench", nullptr, 30, kAppLandscape)) {
            m_mgr.emplace(m_app, m_platform.Time());
        } else {
            state.SkipWithError("no headless application");
        }
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    explicit operator bool() const { return m_mgr.has_value(); }
    iViewMgr& Mgr() { return *m_mgr; }

private:
    HeadlessPlatform m_platform;
    iGXApp m_app;
    std::optional<iViewMgr> m_mgr;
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
