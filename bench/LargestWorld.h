// SPDX-License-Identifier: GPL-3.0-or-later
// The largest world the benchmarks measure: 256 x 256 cells of varied terrain and decorations, six players
// with their fog, and 5,000 objects (constructions, items, monsters and events).
#pragma once

#include "shell/RandomUpTo.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iOwnTemplate.h"
#include "world/iVisitTemplate.h"

// Fills a world with a repeatable mix of terrain, players and objects, derived from coordinates,
// running numbers and a fixed random seed, so that runs measure the same map. The object templates
// come from one shared set of game data, loaded on first use. The map is sized first, then players
// and objects are added to it.
inline constexpr int32_t cLargestSide = 256;
inline constexpr int32_t cLargestObjects = 5000;

inline iGameData& LargestWorldData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    // The static's initialiser does the loading, once; the cast only marks the variable as used.
    static_cast<void>(loaded);
    return data;
}

inline void BuildLargestWorld(iGameWorld& world)
{
    iGameData& data = LargestWorldData();
    world.InitMap(cLargestSide, cLargestSide);
    uint32_t random = 7;
    for (int32_t y = 0; y < cLargestSide; ++y) {
        for (int32_t x = 0; x < cLargestSide; ++x) {
            // Terrain comes in blocks of 16 x 16 cells that repeat along diagonals: cell (40, 20)
            // gives 2 + 1 = 3.
            const int32_t t = (x / 16 + y / 16) % 10;
            // The second random step is taken only when the first picks the cell for a decoration,
            // about one in eight.
            const uint16_t decoration = RandomStep(random) % 8 == 0
                                            ? static_cast<uint16_t>(RandomStep(random) % data.AvatarCount())
                                            : cNoDecoration;
            world.At(x, y) = MakeCell(t, t, (t + 1) % 10, t, decoration);
        }
    }
    for (int32_t id = 0; id < PLAYER_COUNT; ++id) {
        iPlayer* player = world.AddPlayer(PAT_ANY, id, 1 + id, id == 0 ? PCT_HUMAN : PCT_COMPUTER);
        for (uint32_t i = 0; i < player->Fog().GetByteCount(); i += 3)
            player->Fog().GetBytes()[i] = FOG_SEEN;
    }
    // Objects on a grid of cells three apart, so constructions' covered cells never meet.
    int32_t placed = 0;
    // A full row holds 85 objects, at x = 2 to 254, so the 5,000th lands in the row y = 176 and
    // the rows below stay empty.
    for (int32_t y = 2; y < cLargestSide && placed < cLargestObjects; y += 3) {
        for (int32_t x = 2; x < cLargestSide && placed < cLargestObjects; x += 3, ++placed) {
            const iPoint cell{x, y};
            // Gives 1,000 objects of each kind. As 85 is a multiple of 5, a kind keeps to the same
            // columns in every row.
            switch (placed % 5) {
            case 0:
                // The second remainder limits the choice to templates 0 to 25, however many there
                // are.
                world.AddVisitable(data.GetVisitTemplate(placed % data.VisitTemplateCount() % 26)
                                       ->CreateInstance(world, cell)
                                       .release());
                break;
            case 1: {
                auto ownable = data.GetOwnTemplate(placed % data.OwnTemplateCount())->CreateInstance(cell);
                // Since 45 is a multiple of 5, this case yields just the nine values 1, 6, 11 and
                // so on up to 41.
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
}
