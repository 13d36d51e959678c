// SPDX-License-Identifier: GPL-3.0-or-later
// iMapInfo: the plain header of a map or saved game, which the map list and the save slots read on their own.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iResourceSet.h"

#include <cstdint>

class iDynBuffer;

inline constexpr int32_t PLAYER_COUNT = 6;   // colours red, green, blue, cyan, purple, yellow
inline constexpr int32_t MAP_MAX_SIZE = 256; // the route finder packs a cell into two bytes
inline constexpr int32_t MAP_SIZE_CLASSES = 4;
inline constexpr int32_t NATION_RANDOM_SETUP = 6; // a setup's nation drawn when the map is loaded
inline constexpr uint16_t cNoSelectedHero = 0xFFFF;
inline constexpr uint16_t cNoCurrentPlayer = 0xFFFF;

enum MapKind : uint16_t
{
    MAP_KIND_MAP = 1,
    MAP_KIND_SAVE = 2,
};

// Who may control a player slot.
enum AllowedController : int32_t
{
    PAT_HUMAN,
    PAT_COMPUTER,
    PAT_ANY,
    PAT_COUNT
};

// Who controls it; undefined only in a map's header, before the reader decides.
enum PlayerController : int32_t
{
    PCT_UNDEFINED,
    PCT_HUMAN,
    PCT_COMPUTER,
    PCT_COUNT
};

// Game mode: one human, or hot seat.
enum GameMode : int32_t
{
    GM_SINGLE = 1,
    GM_HOTSEAT = 2,
};

struct iPlayerSetup
{
    iResourceSet resources;
    int32_t id = 0;
    int32_t allowed = PAT_ANY;
    int32_t controller = PCT_UNDEFINED;
    int32_t nation = 0; // 0 to 5, or NATION_RANDOM_SETUP
    uint16_t selectedHero = cNoSelectedHero;
    uint16_t reserved = 0xFFFF; // a saved game's tavern hero; unused by maps
    uint8_t keyMask = 0;

    bool operator==(const iPlayerSetup&) const = default;
};

// Why a header or a body was rejected.
enum class MapError
{
    None,
    Open,    // the file cannot be opened or read
    Magic,   // not a map or saved game
    Version, // another format version
    Header,  // a header field out of range, or the header is cut short
    Body,    // the body cannot be deciphered or unpacked
    Section, // a body section is cut short or holds a value out of range
};
const char* MapErrorText(MapError error);

class iMapInfo
{
public:
    iMapInfo() = default;

    // Reads magic and header from the stream's position and leaves it at the body. Every field is checked:
    // kind, size class, difficulty, player ids (distinct, 0 to 5), nations, controllers, the current
    // player and the map's width and height (1 to 256). Undefined controllers are decided here. On failure
    // the record is left as it was. The new-game flag and the path are not touched.
    MapError Read(iDynBuffer& stream);
    // Appends magic and header.
    void Write(iDynBuffer& stream) const;

    // Human setups to the front, each group in its order; one human makes a single-player game.
    void ArrangePlayers();

    // The setup of a player id, or null.
    const iPlayerSetup* FindSetup(int32_t id) const;
    // The setups a human may take (allowed controller PAT_HUMAN or PAT_ANY).
    int32_t CountHumanPlayers() const;

    uint16_t kind = MAP_KIND_MAP;
    uint8_t newGame = 0;    // listed from the Maps folder: starting resources come from the difficulty
    uint32_t timeStamp = 0; // minutes since 1 January 1601, local time
    int32_t gameMode = GM_SINGLE;
    iString path;
    int32_t difficulty = 0; // 0 to 4; -1 lets the new-game dialog choose
    iDynArray<iPlayerSetup> players;
    int32_t sizeClass = 0;
    iString name;
    iString description;
    iString thirdText; // kept with the map and written back unchanged
    iString author;
    int32_t day = 1;
    int32_t currentPlayer = -1;
    uint32_t seed = 0; // 0: the tick count at the game start
    int32_t width = 0;
    int32_t height = 0;
};

// The whole file: magic and header, then the body packed and enciphered with the key of the header's kind.
// False, with the image untouched, when the body is empty or larger than a reader accepts.
bool PackMapImage(const iMapInfo& info, const iDynBuffer& body, iDynBuffer& image);
// The key word of a body of that kind.
uint32_t MapBodyKeyWord(uint16_t kind);
// Deciphers and unpacks the body that follows the header (the stream is at the body; it is left unchanged)
// into a fresh body stream at position 0.
MapError UnpackMapBody(uint16_t kind, const iDynBuffer& stream, iDynBuffer& body);

// Reads a whole map or saved-game file into the stream (position 0); false when it cannot be read or is
// larger than any valid file.
bool ReadMapImage(const iString& path, iDynBuffer& image);
