// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixture of the record tests: a small world context and byte helpers.
#pragma once

#include "shell/iDynBuffer.h"
#include "world/iArtifactMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iRecordContext.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace recordtest {

// The world of a 10 x 8 map that the players of a record test belong to.
struct MapWorld
{
    iGameData worldData;
    iGameWorld world{worldData};

    MapWorld() { world.InitMap(10, 8); }
};

// A 10 x 8 map with players 0 and 2, four heroes, and the artifacts 0 to 9 (slot kind id % 9, value
// id % 4 + 1, sprite 2000 + id, attack + 1) and the crown.
struct Context : MapWorld
{
    // The world's generator, which the records and the objects they make draw from.
    uint32_t& random = world.Random();
    iArtifactMgr artifacts;
    iRecordContext context;

    Context()
    {
        random = 12345;
        iStatSet attack;
        attack[STAT_ATTACK] = 1;
        for (int32_t id = 0; id < 10; ++id)
            artifacts.Add(std::make_unique<iStatArtifact>(uint16_t(776 + id), uint16_t(0), id % 4 + 1, id % 9, 0, -1,
                                                          2000 + id, attack));
        context.artifacts = &artifacts;
        context.random = &random;
        context.width = 10;
        context.height = 8;
        context.playerMask = 0b101;
        context.heroCount = 4;
    }
};

inline std::vector<uint8_t> Written(const iDynBuffer& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetSize()};
}

// The written bytes as a stream to read from.
inline iDynBuffer ReadBack(const iDynBuffer& written)
{
    iDynBuffer stream;
    stream.Assign(written.GetData(), written.GetSize());
    return stream;
}

} // namespace recordtest
