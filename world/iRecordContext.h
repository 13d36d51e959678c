// SPDX-License-Identifier: GPL-3.0-or-later
// iRecordContext: what the readers of map and saved-game records check their values against and draw from.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>
#include <functional>

class iArtifactMgr;
class iDynBuffer;
class iPlayer;

// The world that reads a body fills one context and hands it to every record reader, so a reader can reject
// a value that names nothing in this game (an owner that is not a player, a position off the map, an
// artifact the game data does not define) and draws its random choices from the world's generator.
struct iRecordContext
{
    uint32_t* random = nullptr; // the world's generator state
    int32_t width = 0;          // the map, in cells
    int32_t height = 0;
    uint32_t playerMask = 0;                     // bit p: player id p takes part
    uint32_t heroCount = 0;                      // hero template ids are below this
    const iArtifactMgr* artifacts = nullptr;     // the game data's artifact definitions
    std::function<iPlayer*(int32_t)> findPlayer; // the player of an id in playerMask

    uint32_t& Random() const { return *random; }
    bool IsPlayer(int32_t id) const { return id >= 0 && id < 32 && (playerMask >> id & 1) != 0; }
    bool IsOnMap(const iPoint& cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height; }
    bool IsHeroId(int32_t id) const { return id >= 0 && static_cast<uint32_t>(id) < heroCount; }
    // An artifact id the game data defines, or the crown.
    bool IsArtifact(int32_t id) const;
    // The player of an id that passes IsPlayer; null otherwise.
    iPlayer* FindPlayer(int32_t id) const { return IsPlayer(id) && findPlayer ? findPlayer(id) : nullptr; }
    // A point record that must name a cell of the map; false, with nothing read, when the stream is short.
    bool ReadCell(iDynBuffer& stream, iPoint& cell) const;
};
