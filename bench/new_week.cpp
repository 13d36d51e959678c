// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of a new week on the largest map: 256 x 256 cells, six players, 96 castles with every building
// built and 2,000 visitable and ownable constructions, guarded ones among them.
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iVisitTemplate.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t cSide = 256;
constexpr int32_t cCastles = 96;
constexpr int32_t cConstructions = 2000;

iGameData& GameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    static_cast<void>(loaded);
    return data;
}

// The first castle template of the nation and size.
const iCastleTemplate& CastleTemplate(int32_t nation, int32_t size)
{
    for (uint32_t i = 0;; ++i) {
        const iCastleTemplate& tmpl = *GameData().GetCastleTemplate(i);
        if (tmpl.GetNation() == nation && tmpl.GetSize() == size) {
            return tmpl;
        }
    }
}

struct LargeWorld
{
    iGameWorld world{GameData()};

    LargeWorld()
    {
        iGameData& data = GameData();
        uint32_t seed = 11;
        data.PrepareGame(seed);
        world.InitMap(cSide, cSide);
        for (int32_t y = 0; y < cSide; ++y) {
            for (int32_t x = 0; x < cSide; ++x) {
                world.At(x, y) = MakeCell(3, 3, 3, 3);
            }
        }
        for (int32_t id = 0; id < PLAYER_COUNT; ++id) {
            world.AddPlayer(PAT_ANY, id, 1 + id, id == 0 ? PCT_HUMAN : PCT_COMPUTER);
            world.FindPlayer(id)->Resources()[RES_GOLD] = 100000;
        }
        // Castles on a grid four cells apart: 16 for each player, every sixth one ownerless, each with every
        // building of its nation and size and, in every other one, a hero of its owner.
        for (int32_t i = 0; i < cCastles; ++i) {
            const iPoint cell{4 + 4 * (i % 48), 4 + 4 * (i / 48)};
            iPlayer* owner = i % 6 == 5 ? nullptr : world.FindPlayer(i % PLAYER_COUNT);
            auto* castle = new iCastle(CastleTemplate(i % NATION_COUNT, 2 + i % 2), cell, iString(), false, world);
            castle->SetOwner(owner);
            world.AddCastle(castle);
            for (iBuilding* building : castle->Buildings()) {
                building->Build();
            }
            if (owner && i % 2 == 0 && !data.GetHeroPool().IsEmpty()) {
                world.AddHero(data.TakeHero(data.GetHeroPool()[0]->GetId()), owner, cell, 0, false);
            }
        }
        // The constructions below them, three cells apart: every visitable template in turn, then ownables,
        // every third one guarded and some owned.
        for (int32_t i = 0; i < cConstructions; ++i) {
            const iPoint cell{2 + 3 * (i % 84), 20 + 3 * (i / 84)};
            if (i % 2 == 0) {
                const iVisitTemplate& tmpl = *data.GetVisitTemplate(uint32_t(i / 2) % data.VisitTemplateCount());
                world.AddVisitable(tmpl.CreateInstance(world, cell).release());
            } else {
                auto ownable = data.GetOwnTemplate(uint32_t(i / 2) % data.OwnTemplateCount())->CreateInstance(cell);
                if (i % 3 == 0) {
                    ownable->Guards().SetStack(0, i % 45, 10);
                } else if (i % 5 == 0) {
                    ownable->SetOwner(world.FindPlayer(i % PLAYER_COUNT));
                }
                world.AddOwnable(ownable.release());
            }
        }
        world.BuildPassMap();
        world.SetDay(8); // a week that is not a month: no wandering monsters are spawned
    }
};

void BM_NewWeekOnTheLargestMap(benchmark::State& state)
{
    LargeWorld large;
    for (auto _ : state) {
        large.world.NewWeek();
        benchmark::DoNotOptimize(large.world.Week());
    }
}
BENCHMARK(BM_NewWeekOnTheLargestMap)->Unit(benchmark::kMillisecond);

} // namespace
