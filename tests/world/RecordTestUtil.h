// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixture of the record tests: a small world context and byte helpers.
#pragma once

#include "shell/iDynBuffer.h"
#include "world/iRecordContext.h"

#include <cstdint>
#include <vector>

namespace recordtest {

// A 10 x 8 map with players 0 and 2, four heroes and the artifacts 0 to 9 and the crown; a random artifact
// of any value is 3, of another value there is none.
struct Context
{
    uint32_t random = 12345;
    iRecordContext context;

    Context()
    {
        context.random = &random;
        context.width = 10;
        context.height = 8;
        context.playerMask = 0b101;
        context.heroCount = 4;
        context.isArtifact = [](uint16_t id) { return id < 10 || id == 0xF00; };
        context.pickRandomArtifact = [](int32_t value) -> uint16_t { return value == 0 ? 3 : 0xFFFF; };
        context.artifactSprite = [](uint16_t id) { return 2000 + id; };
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
