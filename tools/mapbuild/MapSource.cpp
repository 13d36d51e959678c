// SPDX-License-Identifier: GPL-3.0-or-later
// Compiling a scenario source: header texts, players, corner terrain, decorations, roads and the ultimate artifact.
#include "tools/mapbuild/MapSource.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "tools/mapbuild/MapObjectSource.h"
#include "tools/mapbuild/SourceFields.h"
#include "tools/support/ContentFiles.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

#include <algorithm>
#include <vector>

using nlohmann::json;

namespace {

// One letter per terrain type, in type order: water, beach, dirt, grass, swamp, lava, wasteland, desert,
// snow and the second desert.
constexpr std::string_view cTerrainLetters = "wbdgslxenr";
constexpr std::string_view cNations[] = {"citadel",  "stronghold", "tower", "dungeon",
                                         "fortress", "necropolis", "random"};
constexpr std::string_view cControls[] = {"human", "computer", "any"};

// Reads each record of the list at the key of a game data source; a fault names the file and the record.
template <class Read> void ForEachRecord(const std::string& folder, const char* file, const char* key, Read read)
{
    const json source = ReadJsonFile(folder + "/" + file);
    try {
        Member(source, key);
        ForEachEntry(source, key, read);
    } catch (const MapSourceError& e) {
        Fail(std::string(file) + ": " + e.what());
    }
}

// Size class by the longer side: small up to 36 cells, medium up to 72, large up to 108, else extra large.
int32_t SizeClass(int32_t width, int32_t height)
{
    const int32_t side = std::max(width, height);
    return side <= 36 ? 0 : side <= 72 ? 1 : side <= 108 ? 2 : 3;
}

// The terrain is given as corner points: height + 1 rows of width + 1 letters.
std::vector<std::vector<int32_t>> ReadCorners(const json& rows)
{
    if (!rows.is_array() || rows.size() < 2 || rows.size() > MAP_MAX_SIZE + 1) {
        Fail("\"terrain\" must be 2 to 257 rows of corner letters");
    }
    std::vector<std::vector<int32_t>> corners;
    size_t columns = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        if (!rows[y].is_string()) {
            Fail("terrain rows must be strings");
        }
        const std::string row = rows[y].get<std::string>();
        if (y == 0) {
            columns = row.size();
            if (columns < 2 || columns > MAP_MAX_SIZE + 1) {
                Fail("terrain rows must hold 2 to 257 corner letters");
            }
        } else if (row.size() != columns) {
            Fail("terrain row " + std::to_string(y) + " has " + std::to_string(row.size()) + " letters, row 0 has " +
                 std::to_string(columns));
        }
        corners.emplace_back();
        for (char letter : row) {
            const size_t type = cTerrainLetters.find(letter);
            if (type == std::string_view::npos) {
                Fail("terrain row " + std::to_string(y) + ": unknown letter '" + letter + "'");
            }
            corners.back().push_back(static_cast<int32_t>(type));
        }
    }
    return corners;
}

void ReadPlayers(const json& source, iMapInfo& info)
{
    const json& players = Member(source, "players");
    if (!players.is_array() || players.empty() || players.size() > PLAYER_COUNT) {
        Fail("\"players\" must list 1 to 6 players");
    }
    uint32_t seen = 0;
    bool mayBeHuman = false;
    ForEachEntry(source, "players", [&](const json& player) {
        iPlayerSetup setup;
        const std::string colour = Text(player, "colour");
        setup.id = IndexOf(cColours, colour, "player colour");
        if (seen & (1u << setup.id)) {
            Fail("player " + colour + " is listed twice");
        }
        seen |= 1u << setup.id;
        setup.nation = IndexOf(cNations, Text(player, "nation"), "nation of player " + colour);
        setup.allowed = IndexOf(cControls, Text(player, "control"), "control of player " + colour);
        mayBeHuman = mayBeHuman || setup.allowed != PAT_COMPUTER;
        info.players.PushBack(setup);
    });
    if (!mayBeHuman) {
        Fail("no player may be human");
    }
    // A player only a human may play starts as a human, so a map for two at one table starts as a hot-seat game;
    // beside such players the others start as computers, as the game would make them. Without one the game
    // decides when it reads the map (the first that may be human is human).
    const bool humanOnly = std::any_of(info.players.begin(), info.players.end(),
                                       [](const iPlayerSetup& setup) { return setup.allowed == PAT_HUMAN; });
    if (humanOnly) {
        for (iPlayerSetup& setup : info.players) {
            setup.controller = setup.allowed == PAT_HUMAN ? PCT_HUMAN : PCT_COMPUTER;
        }
    }
}

// Decorations: {"avatar": id, "cells": [[x, y], ...]}; their blocking cells leave the passability grid.
void PlaceDecorations(const json& source, const GameDataNames& names, iGameWorld& world, iGrid2D<uint8_t>& blocked)
{
    ForEachEntry(source, "decorations", [&](const json& entry) {
        const std::string id = Text(entry, "avatar");
        const auto avatar = names.avatars.find(id);
        if (avatar == names.avatars.end()) {
            Fail("decoration: unknown avatar \"" + id + "\"");
        }
        Member(entry, "cells");
        ForEachEntry(entry, "cells", [&](const json& at) {
            const iPoint cell = Cell(at, "decoration " + id, world.GetWidth(), world.GetHeight());
            uint32_t& word = world.At(cell.x, cell.y);
            if (CellDecoration(word) != cNoDecoration) {
                Fail("decoration " + id + ": cell [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                     "] is decorated twice");
            }
            word = (word & 0xFFFF) | uint32_t{avatar->second.index} << 16;
            for (const auto& [dx, dy, value] : avatar->second.cells) {
                if (value < 0 && blocked.IsValidPos(cell.x + dx, cell.y + dy)) {
                    blocked.At(cell.x + dx, cell.y + dy) = 1;
                }
            }
        });
    });
}

// Roads and rivers: {"kind": name, "path": [[x, y], ...]}, straight runs between the listed cells.
void PlacePaths(const json& source, const GameDataNames& names, iGameWorld& world)
{
    ForEachEntry(source, "paths", [&](const json& entry) {
        const std::string kindName = Text(entry, "kind");
        const auto kind = names.paths.find(kindName);
        if (kind == names.paths.end()) {
            Fail("path: unknown kind \"" + kindName + "\"");
        }
        const json& points = Member(entry, "path");
        if (!points.is_array() || points.empty()) {
            Fail("path " + kindName + ": \"path\" must list cells");
        }
        iPoint at = Cell(points[0], "path " + kindName, world.GetWidth(), world.GetHeight());
        const auto mark = [&](const iPoint& cell) {
            uint32_t& word = world.At(cell.x, cell.y);
            word = (word & 0xFFFF) | uint32_t(cPathDecorationBase + kind->second) << 16;
        };
        mark(at);
        for (size_t i = 1; i < points.size(); ++i) {
            const iPoint to = Cell(points[i], "path " + kindName, world.GetWidth(), world.GetHeight());
            if (to.x != at.x && to.y != at.y) {
                Fail("path " + kindName + ": runs must be straight (same row or column)");
            }
            while (at != to) {
                at.x += (to.x > at.x) - (to.x < at.x);
                at.y += (to.y > at.y) - (to.y < at.y);
                mark(at);
            }
        }
    });
}

} // namespace

GameDataNames GameDataNames::Read(const std::string& folder)
{
    GameDataNames names;
    uint16_t index = 0;
    ForEachRecord(folder, "avatars.json", "avatars", [&](const json& avatar) {
        Avatar entry{index++, {}};
        ForEachEntry(avatar, "cells", [&](const json& c) {
            if (!c.is_array() || c.size() != 3) {
                Fail("a cell is [dx, dy, passability]");
            }
            entry.cells.push_back({Integer(c[0], "cell dx", -64, 64), Integer(c[1], "cell dy", -64, 64),
                                   Integer(c[2], "cell passability", INT8_MIN, INT8_MAX)});
        });
        names.avatars.emplace(Text(avatar, "id"), std::move(entry));
    });
    index = 0;
    ForEachRecord(folder, "paths.json", "kinds",
                  [&](const json& kind) { names.paths.emplace(Text(kind, "sprite"), index++); });
    index = 0;
    ForEachRecord(folder, "artifacts.json", "artifacts", [&](const json& artifact) {
        const int32_t text = Integer(Member(artifact, "name"), "artifact name", 0, TEXT_COUNT - 1);
        names.artifacts.emplace(iString(GameText(text)).ToUtf8(), index++);
    });
    for (const auto& templates :
         {std::pair{"visitables.json", &names.visitables}, std::pair{"ownables.json", &names.ownables},
          std::pair{"castles.json", &names.castles}}) {
        std::map<std::string, uint16_t>& ids = *templates.second;
        index = 0;
        ForEachRecord(folder, templates.first, "templates",
                      [&](const json& entry) { ids.emplace(Text(entry, "id"), index++); });
    }
    return names;
}

void CompileMap(const json& source, const GameDataNames& names, iGameData& data, iDynBuffer& image)
{
    // A misspelt key would otherwise leave its objects out without a word.
    constexpr std::string_view cKeys[] = {"name",       "description", "author",      "difficulty", "seed",
                                          "players",    "terrain",     "decorations", "paths",      "ultimate",
                                          "visitables", "ownables",    "castles",     "heroes",     "items",
                                          "monsters",   "events",      "timed events"};
    if (!source.is_object()) {
        Fail("the source must be a JSON object");
    }
    for (const auto& [key, value] : source.items()) {
        IndexOf(cKeys, key, "top-level key");
    }
    iMapInfo info;
    info.kind = MAP_KIND_MAP;
    info.name = iString::FromUtf8(Text(source, "name"));
    info.description = iString::FromUtf8(Text(source, "description"));
    info.author = iString::FromUtf8(Text(source, "author"));
    info.difficulty = OptionalInteger(source, "difficulty", -1, 4, -1);
    info.seed = static_cast<uint32_t>(OptionalInteger(source, "seed", 0, INT32_MAX, 0));
    if (info.name.Empty()) {
        Fail("the map needs a name");
    }

    const std::vector<std::vector<int32_t>> corners = ReadCorners(Member(source, "terrain"));
    info.width = static_cast<int32_t>(corners[0].size()) - 1;
    info.height = static_cast<int32_t>(corners.size()) - 1;
    info.sizeClass = SizeClass(info.width, info.height);
    ReadPlayers(source, info);

    // The world the body is written from, with the game data's templates and heroes.
    iGameWorld world(data);
    iGrid2D<uint8_t> blocked;
    if (!world.InitMap(info.width, info.height) || !blocked.Init(info.width, info.height)) {
        Fail("the map cannot be allocated");
    }
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) {
            world.At(x, y) = MakeCell(corners[y][x], corners[y][x + 1], corners[y + 1][x + 1], corners[y + 1][x]);
            // A cell with any water corner is sea or coast: no hero walks there.
            const bool water =
                corners[y][x] == 0 || corners[y][x + 1] == 0 || corners[y + 1][x + 1] == 0 || corners[y + 1][x] == 0;
            blocked.At(x, y) = water ? 1 : 0;
        }
    }
    PlaceDecorations(source, names, world, blocked);
    PlacePaths(source, names, world);
    for (const iPlayerSetup& setup : info.players) {
        // Stand-ins for the player blocks; the game makes the players from the header.
        world.AddPlayer(setup.allowed, setup.id, 1, PCT_COMPUTER);
    }

    if (source.contains("ultimate")) {
        const json& u = source.at("ultimate");
        const iPoint cell = Cell(Member(u, "cell"), "\"ultimate\".\"cell\"", info.width, info.height);
        // A hero must be able to dig there.
        if (blocked.At(cell.x, cell.y)) {
            Fail("the ultimate artifact's cell must be free land");
        }
        world.SetUltimateArea(cell, static_cast<uint8_t>(OptionalInteger(u, "radius", 0, 255, 0)));
    }

    CompileObjects(source, names, data, world, blocked);
    // Only a player who loses every castle and hero is defeated: one who starts with neither stays to the end,
    // and nobody could win the map.
    for (const iPlayer& player : world.Players()) {
        if (player.Castles().IsEmpty() && player.Heroes().IsEmpty()) {
            Fail("player " + std::string(cColours[player.GetId()]) +
                 " starts with neither a castle nor a hero, so nobody could win the map");
        }
    }

    iDynBuffer body;
    if (!world.WriteBody(body, true) || !PackMapImage(info, body, image)) {
        Fail("the map is too large to pack");
    }
}
