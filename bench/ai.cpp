// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the computer player: one whole turn in the middle of a game on the four-player scenario and on a
// 256 x 256 map of six players, battles included, and one hero's planning on the 256 x 256 map.
#include "LargestWorld.h"

#include "ai/iAIHeroPlanner.h"
#include "ai/iComputerPlayer.h"
#include "combat/iAutoBattle.h"
#include "shell/iDynBuffer.h"
#include "world/iCastleTemplate.h"
#include "world/iHero.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A tick of the world as the main loop runs it.
constexpr int32_t cTick = 30 * 65536 / 1000;

// What the game object does for computer players headless: battles fought at once, the current computer player
// told of heroes leaving the map; optionally no step taken beyond the first, for timing a planning alone.
class iBenchSink final : public iGameSink
{
public:
    explicit iBenchSink(iGameWorld& world, bool takeSteps = true) : m_world(&world), m_takeSteps(takeSteps) {}

    int32_t battles = 0;

    void StartBattle(iBattleInfo& info) override
    {
        ++battles;
        FightAutoBattle(info);
    }
    void OnHeroRemoved(iHero& hero) override
    {
        iPlayer* current = m_world->GetCurPlayer();
        if (current && current->GetType() == PT_COMPUTER) {
            static_cast<iAIPlayer*>(current)->OnHeroRemoved(hero);
        }
    }
    void OnHeroStep(iHero& hero, const iPathStep& step) override
    {
        if (m_takeSteps) {
            iGameSink::OnHeroStep(hero, step);
        }
    }

private:
    iGameWorld* m_world;
    bool m_takeSteps;
};

// A game in play: the world, its sink, and turns played to their end.
struct iPlayedGame
{
    iGameWorld world{LargestWorldData()};
    iBenchSink sink{world};

    iPlayedGame()
    {
        world.SetSink(&sink);
        world.SetClock({[] { return 1u; }, [] { return 0u; }});
        world.SetComputerPlayerMaker(ComputerPlayerMaker());
    }
    ~iPlayedGame() { world.Clear(); }

    // The current player's turn to its end: a human's ends at once.
    void PlayTurn()
    {
        iPlayer* player = world.GetCurPlayer();
        if (player->GetType() == PT_HUMAN) {
            world.NextPlayer();
            return;
        }
        while (world.GetCurPlayer() == player) {
            world.Process(cTick);
        }
    }
    // Turns until the day begins, and then until a computer player's turn is next.
    void PlayUntil(int32_t day)
    {
        while (world.GetDay() < day || world.GetCurPlayer()->GetType() != PT_COMPUTER) {
            PlayTurn();
        }
    }
};

// The four-player scenario as a new game of computer players.
void StartFourBanners(iPlayedGame& game)
{
    iDynBuffer image;
    ReadMapImage(iString::FromUtf8(TARNWICK_BUILT_MAPS "/four_banners.twm"), image);
    iMapInfo info;
    info.Read(image);
    info.newGame = 1;
    for (iPlayerSetup& setup : info.players) {
        setup.controller = PCT_COMPUTER;
    }
    info.ArrangePlayers();
    info.seed = 7;
    game.world.Load(info, image);
    game.world.BuildPassMap();
    game.world.PlaceUltimateArt();
    game.world.StartFirstTurn(info.currentPlayer, false);
}

// The largest world with three castles for each of its six players, a hero with an army in each, and money: a
// human at red, who plays nothing, and five computer players.
void StartLargestWorld(iPlayedGame& game)
{
    iGameData& data = LargestWorldData();
    uint32_t seed = 5;
    data.PrepareGame(seed);
    BuildLargestWorld(game.world);
    // Castle entrances on rows 1 mod 3 cover rows the objects (on rows 2 mod 3) leave free.
    int32_t index = 0;
    for (iPlayer& player : game.world.Players()) {
        player.Resources() = StartingResources(true, 2);
        for (int32_t k = 0; k < 3; ++k, ++index) {
            const iPoint cell{20 + (index % 6) * 40, 19 + (index / 6) * 81};
            const iCastleTemplate* tmpl = nullptr;
            for (uint32_t i = 0; !tmpl; ++i) {
                const iCastleTemplate* t = data.GetCastleTemplate(i);
                if (t->GetNation() == player.GetNation() - 1 && t->GetSize() == 2) {
                    tmpl = t;
                }
            }
            auto* castle = new iCastle(*tmpl, cell, iString(), false, game.world);
            castle->SetOwner(&player);
            game.world.AddCastle(castle);
            castle->Buildings().BuildDefaults();
            castle->Buildings().ActivateBuilt();
            iHero* hero = game.world.AddHero(data.TakeHero(data.GetHeroPool()[0]->GetId()), &player, cell, 0, false);
            hero->Army().SetStack(0, 6 * (player.GetNation() - 1) + 2, 40);
        }
    }
    game.world.BuildPassMap();
    game.world.PlaceUltimateArt();
    for (iPlayer& player : game.world.Players()) {
        player.NewTavernHero(nullptr);
        player.UpdateFog();
    }
    game.world.StartFirstTurn(-1, false);
}

// One computer player's whole turn, turn after turn from the day given on: its start, every hero's go and its
// hires, battles included, and its spending. Counters: battles and ticks per turn.
void TimeTurns(benchmark::State& state, iPlayedGame& game, int32_t fromDay)
{
    game.PlayUntil(fromDay);
    int64_t battles = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        iPlayer* player = game.world.GetCurPlayer();
        const int32_t before = game.sink.battles;
        while (game.world.GetCurPlayer() == player) {
            game.world.Process(cTick);
            ++ticks;
        }
        battles += game.sink.battles - before;
        state.PauseTiming();
        while (game.world.GetCurPlayer()->GetType() != PT_COMPUTER) {
            game.PlayTurn();
        }
        state.ResumeTiming();
    }
    state.counters["battles"] = benchmark::Counter(double(battles), benchmark::Counter::kAvgIterations);
    state.counters["ticks"] = benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
}

void BM_ComputerTurnFourPlayers(benchmark::State& state)
{
    auto game = std::make_unique<iPlayedGame>();
    StartFourBanners(*game);
    TimeTurns(state, *game, 30);
}
// Three weeks of the middle game: every player's turns.
BENCHMARK(BM_ComputerTurnFourPlayers)->Unit(benchmark::kMillisecond)->Iterations(84);

void BM_ComputerTurnLargestMap(benchmark::State& state)
{
    auto game = std::make_unique<iPlayedGame>();
    StartLargestWorld(*game);
    TimeTurns(state, *game, 8);
}
// Two weeks of the five computer players' turns from the second week on.
BENCHMARK(BM_ComputerTurnLargestMap)->Unit(benchmark::kMillisecond)->Iterations(70);

// One planning of a hero in the middle of the largest world, in its first week: the search, the scores of
// everything its player knows, the frontier and the route. The hero's steps are not taken.
void BM_HeroPlanningLargestMap(benchmark::State& state)
{
    auto game = std::make_unique<iPlayedGame>();
    StartLargestWorld(*game);
    iBenchSink still(game->world, false);
    game->world.SetSink(&still);
    iComputerPlayer& player = static_cast<iComputerPlayer&>(*game->world.FindPlayer(1));
    iHero& hero = *player.Heroes().First();
    game->world.MoveHero(hero.GetPos(), {128, 127});
    hero.SetPos({128, 127});
    hero.Army().SetStack(1, 6 * (player.GetNation() - 1) + 3, 30);
    player.SelectHero(hero);
    player.UpdateFog();
    player.Danger().Rebuild();
    for (auto _ : state) {
        hero.SetTravelPoints(hero.MaxTravelPoints());
        benchmark::DoNotOptimize(iAIHeroPlanner(player, hero).Act(player.KnownObjects()));
    }
    game->world.SetSink(&game->sink);
}
BENCHMARK(BM_HeroPlanningLargestMap)->Unit(benchmark::kMillisecond);

} // namespace
