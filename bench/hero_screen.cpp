// SPDX-License-Identifier: GPL-3.0-or-later
// The hero screen drawn whole, every widget of it, on each of its three pages: a grown hero with eight
// skills, a full army, worn artifacts and a spell book of every school. Target: a full frame under 0.3 ms.
#include "HeadlessScreen.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iWorldHost.h"
#include "screens/iHeroBottomBar.h"
#include "screens/iHeroView.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <benchmark/benchmark.h>

namespace {

// The running game as the screen reaches it: a small map with one player and its hero.
class Game final
{
public:
    explicit Game(iGameData& data) : m_data(data)
    {
        uint32_t seed = 99;
        data.PrepareGame(seed);
        m_world.InitMap(16, 16);
        iPlayer* player = m_world.AddPlayer(PAT_ANY, 0, 0, PCT_HUMAN);
        hero = m_world.AddHero(data.TakeHero(12), player, iPoint(4, 4), 0, false);
        m_world.StartFirstTurn(0, true);
        for (int32_t skill : {6, 10, 11, 13, 14, 16}) {
            hero->Skills().Add(skill, 1);
        }
        for (int32_t slot = 0; slot < 7; ++slot) {
            hero->Army().SetStack(slot, 12 + slot, 10 + 7 * slot);
        }
        for (uint16_t spell : {0, 2, 5, 14, 15, 19, 22, 28, 32, 36, 37, 38, 43}) {
            hero->SpellBook().AddKnown(spell);
        }
        const iArtifactMgr& artifacts = data.GetArtifacts();
        const uint16_t worn[][2] = {{1, 0}, {6, 1}, {11, 2}, {20, 4}, {31, 5}, {16, 7}, {38, 8}, {41, 9}, {45, 10}};
        for (const auto& item : worn) {
            hero->Artifacts().Equip(artifacts, item[0], item[1]);
        }
        for (uint16_t artifact : {30, 12, 50, 62, 24}) {
            hero->Artifacts().AddToBackpack(artifact);
        }
    }
    ~Game()
    {
        m_world.Clear();
        m_data.ReleaseHeroPool();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    iHero* hero = nullptr;

private:
    iGameData& m_data;
    iGameWorld m_world{m_data};
    iWorldHost m_host{m_world};
};

void BM_HeroScreenFullFrame(benchmark::State& state)
{
    HeadlessScreen screen(state, ScreenMedia::Game);
    if (!screen) {
        return;
    }
    iViewMgr& mgr = screen.Mgr();
    Game game(screen.Data());
    iHeroView view(&mgr, GV_ADVENTURE);
    const int32_t page = static_cast<int32_t>(state.range(0));
    view.BottomBar().Tabs().SetSelected(page);
    view.ShowPage(page);
    mgr.SetMainView(&view);
    for (auto _ : state) {
        view.Invalidate();
        ComposeFrame(mgr);
    }
    mgr.SetMainView(nullptr);
}
BENCHMARK(BM_HeroScreenFullFrame)
    ->Arg(iHeroView::cSkillsPage)
    ->Arg(iHeroView::cArtifactsPage)
    ->Arg(iHeroView::cSpellsPage)
    ->Unit(benchmark::kMicrosecond);

} // namespace
