// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of loading and saving the largest map: 256 x 256 cells, six players with their fog,
// and 5,000 objects (constructions, items, monsters and events).
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iOwnTemplate.h"
#include "world/iVisitTemplate.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <vector>

namespace {

constexpr int32_t cSide = 256;

iGameData& GameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    static_cast<void>(loaded);
    return data;
}

// A saved game of the largest size, its cells a varied mix as real maps have.
iDynBuffer LargestSave()
{
    iDynBuffer body;
    iGameWorld world(GameData());
    world.InitMap(cSide, cSide);
    uint32_t random = 7;
    for (int32_t y = 0; y < cSide; ++y) {
        for (int32_t x = 0; x < cSide; ++x) {
            const int32_t t = (x / 16 + y / 16) % 10;
            const uint16_t decoration = RandomStep(random) % 8 == 0
                                            ? static_cast<uint16_t>(RandomStep(random) % GameData().AvatarCount())
                                            : cNoDecoration;
            world.At(x, y) = MakeCell(t, t, (t + 1) % 10, t, decoration);
        }
    }
    for (int32_t id = 0; id < PLAYER_COUNT; ++id) {
        iPlayer* player = world.AddPlayer(PAT_ANY, id, 1 + id, id == 0 ? PCT_HUMAN : PCT_COMPUTER);
        for (uint32_t i = 0; i < player->Fog().GetByteCount(); i += 3)
            player->Fog().GetBytes()[i] = FOG_SEEN;
    }
    // 5,000 objects on a grid of cells three apart, so constructions' covered cells never meet.
    iGameData& data = GameData();
    int32_t placed = 0;
    for (int32_t y = 2; y < cSide && placed < 5000; y += 3) {
        for (int32_t x = 2; x < cSide && placed < 5000; x += 3, ++placed) {
            const iPoint cell{x, y};
            switch (placed % 5) {
            case 0:
                world.AddVisitable(
                    data.GetVisitTemplate(placed % data.VisitTemplateCount() % 26)->CreateInstance(cell).release());
                break;
            case 1: {
                auto ownable = data.GetOwnTemplate(placed % data.OwnTemplateCount())->CreateInstance(cell);
                ownable->Guards().SetStack(0, placed % 45, 10);
                world.AddOwnable(ownable.release());
                break;
            }
            case 2:
                world.AddMapItem(new iMapItemResource(cell, placed % RES_COUNT, 100));
                break;
            case 3:
                world.AddMonster(new iMapMonster(random, cell, placed % 45, 20, 50, MD_NORMAL, false));
                break;
            default: {
                auto* event = new iMapEvent(cell);
                event->SetMessage(u"An old shrine by the road.");
                world.AddMapEvent(event);
                break;
            }
            }
        }
    }
    iDynBuffer image;
    world.SaveImage(image);
    return image;
}

void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int32_t ObjectCount(const iGameWorld& world)
{
    int32_t count = world.Visitables().GetCount() + world.OwnerlessOwnables().GetCount() + world.MapItems().GetCount() +
                    world.Monsters().GetCount() + world.MapEvents().GetCount();
    for (const iPlayer& player : world.Players())
        count += player.Ownables().GetCount();
    return count;
}

void BM_LoadLargestMap(benchmark::State& state)
{
    const iDynBuffer image = LargestSave();
    iGameWorld world(GameData());
    for (auto _ : state) {
        iDynBuffer in;
        in.Assign(image.GetData(), image.GetSize());
        iMapInfo info;
        if (info.Read(in) != MapError::None || !world.Load(info, in)) {
            state.SkipWithError("the map does not load");
            break;
        }
    }
    if (ObjectCount(world) != 5000) {
        state.SkipWithError("the map lost objects");
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_LoadLargestMap)->Unit(benchmark::kMillisecond);

void BM_SaveLargestMap(benchmark::State& state)
{
    const iDynBuffer image = LargestSave();
    iGameWorld world(GameData());
    iDynBuffer in;
    in.Assign(image.GetData(), image.GetSize());
    iMapInfo info;
    info.Read(in);
    world.Load(info, in);
    for (auto _ : state) {
        iDynBuffer out;
        if (!world.SaveImage(out)) {
            state.SkipWithError("the map does not save");
            break;
        }
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_SaveLargestMap)->Unit(benchmark::kMillisecond);

} // namespace
