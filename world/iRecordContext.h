// SPDX-License-Identifier: GPL-3.0-or-later
// iRecordContext: what the readers of map and saved-game records check their values against and draw from.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>
#include <functional>

class iDynBuffer;

// The world that reads a body fills one context and hands it to every record reader, so a reader can reject
// a value that names nothing in this game (an owner that is not a player, a position off the map, an
// artifact the game data does not define) and draws its random choices from the world's generator.
struct iRecordContext
{
    uint32_t* random = nullptr; // the world's generator state
    int32_t width = 0;          // the map, in cells
    int32_t height = 0;
    uint32_t playerMask = 0;                             // bit p: player id p takes part
    uint32_t heroCount = 0;                              // hero template ids are below this
    std::function<bool(uint16_t)> isArtifact;            // an artifact id the game data defines
    std::function<uint16_t(int32_t)> pickRandomArtifact; // of a value (0 any); 0xFFFF when none has it
    std::function<int32_t(uint16_t)> artifactSprite;     // the map picture of an artifact id

    uint32_t& Random() const { return *random; }
    bool IsPlayer(int32_t id) const { return id >= 0 && id < 32 && (playerMask >> id & 1) != 0; }
    bool IsOnMap(const iPoint& cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height; }
    bool IsHeroId(int32_t id) const { return id >= 0 && static_cast<uint32_t>(id) < heroCount; }
    bool IsArtifact(int32_t id) const { return id >= 0 && id <= 0xFFFF && isArtifact && isArtifact(uint16_t(id)); }
    // A point record that must name a cell of the map; false, with nothing read, when the stream is short.
    bool ReadCell(iDynBuffer& stream, iPoint& cell) const;
};
