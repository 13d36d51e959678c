// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the world's rules on the largest map: routes on open and maze-like ground, building the
// passability grid, one hero step with its fog update, and a new day for six players.
#include "LargestWorld.h"
#include "world/iHero.h"
#include "world/iPath.h"
#include "world/iRouteFinder.h"

#include <benchmark/benchmark.h>

namespace {

// A cost map of one cost everywhere.
struct OpenGround
{
    iGrid2D<int8_t> costs;

    OpenGround()
    {
        costs.Init(cLargestSide, cLargestSide);
        std::fill_n(costs.GetCells(), cLargestSide * cLargestSide, int8_t{6});
    }
};

// Walls every fourth column with a gap at the far end of each, alternating bottom and top: the route winds
// down and up the whole band.
struct Maze : OpenGround
{
    static constexpr int32_t cBand = 24;

    Maze()
    {
        for (int32_t x = 0; x < cLargestSide; ++x) {
            for (int32_t y = cBand; y < cLargestSide; ++y) {
                costs.At(x, y) = cCostBlocked;
            }
        }
        for (int32_t x = 2, wall = 0; x < cLargestSide; x += 4, ++wall) {
            for (int32_t y = 0; y < cBand - 1; ++y) {
                costs.At(x, wall % 2 == 0 ? y : y + 1) = cCostBlocked;
            }
        }
    }
};

void Route(benchmark::State& state, const iGrid2D<int8_t>& costs, iPoint start, iPoint goal, uint32_t minSteps)
{
    for (auto _ : state) {
        iPath route(start);
        iRouteFinder finder(costs);
        if (finder.Search(start, goal, route, cAnyDirection, cAnyDirection) != 1 ||
            route.Steps().GetSize() < minSteps) {
            state.SkipWithError("no route");
            break;
        }
        benchmark::DoNotOptimize(route.TotalCost());
    }
}

// The longest straight route that stays under the cost limit: across the whole map.
void BM_RouteOpenMap(benchmark::State& state)
{
    static const OpenGround ground;
    Route(state, ground.costs, {0, 128}, {255, 128}, 255);
}
BENCHMARK(BM_RouteOpenMap)->Unit(benchmark::kMicrosecond);

// A route that winds through nine walls, about 300 steps.
void BM_RouteMaze(benchmark::State& state)
{
    static const Maze maze;
    Route(state, maze.costs, {0, 0}, {38, 0}, 200);
}
BENCHMARK(BM_RouteMaze)->Unit(benchmark::kMicrosecond);

// A goal beyond the cost limit: the search gives up only after every node under the limit.
void BM_RouteBeyondTheLimit(benchmark::State& state)
{
    static const OpenGround ground;
    for (auto _ : state) {
        iPath route({0, 0});
        iRouteFinder finder(ground.costs);
        benchmark::DoNotOptimize(finder.Search({0, 0}, {255, 255}, route, cAnyDirection, cAnyDirection));
    }
}
BENCHMARK(BM_RouteBeyondTheLimit)->Unit(benchmark::kMicrosecond);

void BM_BuildPassMap(benchmark::State& state)
{
    iGameWorld world(LargestWorldData());
    BuildLargestWorld(world);
    for (auto _ : state) {
        world.BuildPassMap();
        benchmark::DoNotOptimize(world.PassMap().GetCells());
    }
}
BENCHMARK(BM_BuildPassMap)->Unit(benchmark::kMicrosecond);

// The largest world with a hero for every player, on free land near the middle.
struct PlayedWorld
{
    iGameWorld world{LargestWorldData()};

    PlayedWorld()
    {
        BuildLargestWorld(world);
        uint32_t seed = 11;
        LargestWorldData().PrepareGame(seed);
        world.BuildPassMap();
        int32_t x = 100;
        for (iPlayer& player : world.Players()) {
            iHero* hero = LargestWorldData().GetHeroPool().Back();
            LargestWorldData().TakeHero(hero->GetId());
            world.AddHero(hero, &player, FreeCellFrom({x, 130}), 0, true);
            x += 10;
        }
    }
    ~PlayedWorld() { world.Clear(); }

    iPoint FreeCellFrom(iPoint cell) const
    {
        while (!world.IsFreeLand(cell) || world.GetCellObj(cell) || !world.IsFreeLand({cell.x + 1, cell.y})) {
            ++cell.x;
        }
        return cell;
    }
};

// One step east and back: the arrival pays, moves the hero on the map, updates its owner's fog and known
// objects, and looks for an event on the cell.
void BM_HeroStepWithFog(benchmark::State& state)
{
    PlayedWorld played;
    iHero& hero = *played.world.Players().First()->Heroes().First();
    int32_t dx = 1;
    for (auto _ : state) {
        iPath step(hero.GetPos());
        const iPoint to{hero.GetPos().x + dx, hero.GetPos().y};
        step.PushFront(to, 6);
        hero.SetTravelPoints(1000);
        hero.SetRoute(step);
        hero.Step();
        if (hero.GetPos() != to) {
            state.SkipWithError("the hero did not step");
            break;
        }
        dx = -dx;
    }
}
BENCHMARK(BM_HeroStepWithFog)->Unit(benchmark::kMicrosecond);

void BM_NewDayForSixPlayers(benchmark::State& state)
{
    PlayedWorld played;
    for (auto _ : state) {
        played.world.NewDay();
    }
}
BENCHMARK(BM_NewDayForSixPlayers)->Unit(benchmark::kMicrosecond);

} // namespace
