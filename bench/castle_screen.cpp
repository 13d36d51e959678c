// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a whole frame of the castle screen: the top, title and bottom bars and one page drawn anew, as
// after any change the player makes. Argument: the page (0 construction, 1 recruit, 2 mage guild, 3 marketplace,
// 4 tavern). Target: under 0.3 ms for the construction page.
#include "HeadlessScreen.h"
#include "dialogs/iWorldHost.h"
#include "screens/iBuildingListBox.h"
#include "screens/iCastleView.h"
#include "screens/iConstructPage.h"
#include "world/iBuildingList.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <benchmark/benchmark.h>

namespace {

// A large Tower of a kingdom some weeks into the game: dwellings, three guild levels, the tavern and the
// marketplace built, a garrison and a visiting hero, a hero for hire; a second kingdom for the ranking.
iCastle& MakeCastle(iGameWorld& world, iGameData& data)
{
    world.InitMap(32, 16);
    data.PrepareGame(world.Random());
    iPlayer* red = world.AddPlayer(PAT_ANY, 0, 3, PCT_HUMAN);
    iPlayer* blue = world.AddPlayer(PAT_ANY, 1, 1, PCT_COMPUTER);
    red->Resources() = {{14750, 18, 22, 7, 4, 11, 3}};
    blue->Resources() = {{9000, 10, 10, 5, 5, 5, 5}};
    auto* castle = new iCastle(*data.GetCastleTemplate(6 * 2 + 4), iPoint(6, 6), u"Highwind", false, world);
    castle->SetOwner(red);
    world.AddCastle(castle);
    for (int32_t building : {42, 43, 12, 13, 14, 15, 36, 37, 38}) {
        castle->Buildings().Find(building)->Build();
    }
    castle->Garrison().SetStack(0, 12, 34);
    castle->Garrison().SetStack(2, 14, 5);
    world.AddHero(data.TakeHero(data.PickRandomHero(1u << 2, world.Random())), red, castle->GetPos(), 0, false);
    red->NewTavernHero(nullptr);
    world.StartFirstTurn(0, true);
    red->SelectCastle(*castle);
    return *castle;
}

void BM_CastleScreenFrame(benchmark::State& state)
{
    HeadlessScreen screen(state, ScreenMedia::Game);
    if (!screen) {
        return;
    }
    iViewMgr& mgr = screen.Mgr();
    iGameWorld world(screen.Data());
    const iCastle& castle = MakeCastle(world, screen.Data());
    {
        iWorldHost host(world);
        iCastleView view(&mgr);
        mgr.SetMainView(&view);
        // The construction page shows a building with missing prerequisites, the longest panel.
        const iBuildingList& buildings = castle.Buildings();
        for (uint32_t row = 0; row < buildings.GetCount(); ++row) {
            if (buildings.At(row)->GetId() == 17) {
                static_cast<iConstructPage&>(view.GetPage(iCastleView::PAGE_CONSTRUCT))
                    .List()
                    .Select(int32_t(row), true);
            }
        }
        view.ShowPage(static_cast<int32_t>(state.range(0)));
        for (auto _ : state) {
            view.Invalidate();
            ComposeFrame(mgr);
        }
        mgr.SetMainView(nullptr);
    }
    world.Clear();
}
BENCHMARK(BM_CastleScreenFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
