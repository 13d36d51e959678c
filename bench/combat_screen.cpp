// SPDX-License-Identifier: GPL-3.0-or-later
// One full frame of the combat screen during a siege with 14 groups on the human's turn: the background, the
// turn strip, the grid with the acting group's reach, the target highlights, the castle's pieces and the groups
// in depth order with their count boxes, a cell text, the status line and the tool bar. Target: under 0.3 ms.
#include "HeadlessScreen.h"
#include "combat/iBattle.h"
#include "dialogs/iWorldHost.h"
#include "screens/CombatLayout.h"
#include "screens/iCombatView.h"
#include "screens/iInteractiveBattle.h"
#include "shell/iSettings.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Shows the combat view on the view manager, as the game object does.
class BenchHost final : public iWorldHost
{
public:
    BenchHost(iViewMgr& mgr, iGameWorld& world) : iWorldHost(world), m_mgr(mgr) {}
    ~BenchHost() override { delete m_screen; }
    void SwitchView(int32_t view) override
    {
        if (view == GV_COMBAT && !m_screen) {
            m_screen = new iCombatView(&m_mgr);
            m_mgr.SetMainView(m_screen);
        }
    }
    int32_t GetCurrentView() const override { return m_screen ? GV_COMBAT : GV_ADVENTURE; }

    iCombatView* Screen() const { return m_screen; }

private:
    iViewMgr& m_mgr;
    iCombatView* m_screen = nullptr;
};

iArmy SevenStacks(std::initializer_list<int32_t> types)
{
    iArmy army;
    int32_t slot = 0;
    for (int32_t type : types) {
        army.SetStack(slot, type, 10 + 7 * slot);
        ++slot;
    }
    return army;
}

void BM_CombatScreenSiegeFrame(benchmark::State& state)
{
    HeadlessScreen headless(state, ScreenMedia::Game);
    if (!headless) {
        return;
    }
    iGameData* data = &headless.Data();
    iViewMgr& mgr = headless.Mgr();
    gSettings.Set(iSettings::ShowCombatGrid, 1);
    {
        iGameWorld world(*data);
        world.InitMap(16, 16);
        uint32_t seed = 5;
        data->PrepareGame(seed);
        iPlayer* human = world.AddPlayer(PAT_ANY, 0, 0, PCT_HUMAN);
        iPlayer* computer = world.AddPlayer(PAT_ANY, 1, 1, PCT_COMPUTER);
        const iCastleTemplate* large = nullptr;
        for (uint32_t i = 0; const iCastleTemplate* tmpl = data->GetCastleTemplate(i); ++i)
            if (!large && tmpl->GetSize() == 3)
                large = tmpl;
        auto* castle = new iCastle(*large, {8, 8}, u"Harrowgate", false, world);
        castle->SetOwner(computer);
        world.AddCastle(castle);
        for (int32_t id : {52, 53, 54, 55, 63})
            castle->Buildings().Find(id)->SetState(BS_BUILT);
        castle->Garrison() = SevenStacks({30, 31, 32, 33, 34, 35, 38});
        iHero* hero = world.AddHero(data->TakeHero(0), human, {2, 2}, 0, false);
        // One-cell creatures: the flyers' and walkers' reach differ, and every group stands apart.
        hero->Army() = SevenStacks({1, 2, 3, 16, 20, 26, 27});
        BenchHost host(mgr, world);
        {
            iInteractiveBattle battle(mgr);
            battle.Start(iBattleInfo(world, *hero, *castle));
            iCombatView& screen = *host.Screen();
            // Played until the human's archers take their turn.
            for (int32_t i = 0; i < 600 && !(screen.IsInputEnabled() && !battle.Battle().CurrentAction()); ++i)
                screen.Process(6554);
            screen.AddCellText(u"-12", {10, 5});
            screen.Process(20000);
            const iPoint target = battle.Battle().Defenders().Groups()[0]->Pos();
            const iPoint box = combatlayout::CellBox(target);
            screen.PenDown(iPoint(box.x + 10, box.y + 9));
            for (auto _ : state) {
                screen.Invalidate();
                ComposeFrame(mgr);
            }
            state.counters["groups"] =
                battle.Battle().Attackers().Groups().GetSize() + battle.Battle().Defenders().Groups().GetSize();
            iBattleInfo sides = battle.Battle().Sides();
            mgr.SetMainView(nullptr);
            sides.DeleteSides();
        }
        world.Clear();
        data->ReleaseHeroPool();
    }
}
BENCHMARK(BM_CombatScreenSiegeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
