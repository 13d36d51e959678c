// SPDX-License-Identifier: GPL-3.0-or-later
// The overview map of a 256 x 256 map drawn whole, at the smallest zoom (the most blocks on the screen) and at
// the zoom it opens with, with the active player's fog, owners and the frame (target: under 1 ms); and the
// view made, which colours every cell once.
#include "bench/HeadlessScreen.h"
#include "bench/LargestWorld.h"
#include "screens/iWorldMapView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The world, its players and their fog, made once.
iGameWorld& World()
{
    static iGameWorld world(LargestWorldData());
    static const bool built = [] {
        BuildLargestWorld(world);
        world.BuildPassMap();
        world.StartFirstTurn(0, true);
        return true;
    }();
    static_cast<void>(built);
    return world;
}

void OverviewMapFrame(benchmark::State& state)
{
    HeadlessScreen screen(state);
    if (!screen) {
        return;
    }
    iViewMgr& mgr = screen.Mgr();
    iWorldMapView view(&mgr, World());
    mgr.SetMainView(&view);
    view.SetCenter({128, 128});
    const int32_t zoom = int32_t(state.range(0));
    for (int32_t z = view.GetZoom(); z > zoom; --z) {
        view.OnCommand(view.GetChildById(iWorldMapToolbar::cId)->GetChildById(iWorldMapView::CMD_ZOOM_OUT), 0, 0);
    }
    for (auto _ : state) {
        view.Paint(); // the map alone: the tool bar is a child, painted on its own

        benchmark::DoNotOptimize(mgr.GetSurface().GetPtr());
    }
    mgr.SetMainView(nullptr);
}
BENCHMARK(OverviewMapFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void OverviewMapMade(benchmark::State& state)
{
    HeadlessScreen screen(state);
    if (!screen) {
        return;
    }
    iViewMgr& mgr = screen.Mgr();
    for (auto _ : state) {
        auto view = std::make_unique<iWorldMapView>(&mgr, World());
        benchmark::DoNotOptimize(view.get());
    }
}
BENCHMARK(OverviewMapMade)->Unit(benchmark::kMicrosecond);

} // namespace
