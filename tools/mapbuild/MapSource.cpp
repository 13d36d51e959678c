// SPDX-License-Identifier: GPL-3.0-or-later
// Compiling a scenario source: header texts, players, corner terrain and the ultimate artifact's cell.
#include "tools/mapbuild/MapSource.h"

#include "kdmlib/iString.h"
#include "shell/iDynBuffer.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

using nlohmann::json;

namespace {

// One letter per terrain type, in type order: water, beach, dirt, grass, swamp, lava, wasteland, desert,
// snow and the second desert.
constexpr std::string_view cTerrainLetters = "wbdgslxenr";
constexpr std::array<std::string_view, PLAYER_COUNT> cColours = {"red", "green", "blue", "cyan", "purple", "yellow"};
constexpr std::array<std::string_view, 7> cNations = {"citadel",  "stronghold", "tower", "dungeon",
                                                      "fortress", "necropolis", "random"};
constexpr std::array<std::string_view, PAT_COUNT> cControls = {"human", "computer", "any"};
constexpr uint16_t cNoPuzzleOrder = 0xFFFF;

[[noreturn]] void Fail(const std::string& what)
{
    throw MapSourceError(what);
}

template <size_t N>
int32_t IndexOf(const std::array<std::string_view, N>& names, const std::string& name, const std::string& what)
{
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
        Fail(what + ": unknown value \"" + name + "\"");
    }
    return static_cast<int32_t>(it - names.begin());
}

const json& Member(const json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key)) {
        Fail(std::string("missing \"") + key + "\"");
    }
    return object.at(key);
}

std::string Text(const json& object, const char* key)
{
    const json& value = Member(object, key);
    if (!value.is_string()) {
        Fail(std::string("\"") + key + "\" must be a string");
    }
    return value.get<std::string>();
}

int32_t Integer(const json& value, const std::string& what, int32_t low, int32_t high)
{
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high) {
        Fail(what + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value.get<int32_t>();
}

// Size class by the longer side: small up to 36 cells, medium up to 72, large up to 108, else extra large.
int32_t SizeClass(int32_t width, int32_t height)
{
    const int32_t side = std::max(width, height);
    return side <= 36 ? 0 : side <= 72 ? 1 : side <= 108 ? 2 : 3;
}

// The terrain is given as corner points: height + 1 rows of width + 1 letters.
std::vector<uint32_t> ReadTerrain(const json& rows, int32_t& width, int32_t& height)
{
    if (!rows.is_array() || rows.size() < 2 || rows.size() > MAP_MAX_SIZE + 1) {
        Fail("\"terrain\" must be 2 to 257 rows of corner letters");
    }
    std::vector<std::string> points;
    for (const json& row : rows) {
        if (!row.is_string()) {
            Fail("terrain rows must be strings");
        }
        points.push_back(row.get<std::string>());
    }
    const size_t columns = points[0].size();
    if (columns < 2 || columns > MAP_MAX_SIZE + 1) {
        Fail("terrain rows must hold 2 to 257 corner letters");
    }
    std::vector<std::vector<int32_t>> types(points.size(), std::vector<int32_t>(columns));
    for (size_t y = 0; y < points.size(); ++y) {
        if (points[y].size() != columns) {
            Fail("terrain row " + std::to_string(y) + " has " + std::to_string(points[y].size()) +
                 " letters, row 0 has " + std::to_string(columns));
        }
        for (size_t x = 0; x < columns; ++x) {
            const size_t type = cTerrainLetters.find(points[y][x]);
            if (type == std::string_view::npos) {
                Fail("terrain row " + std::to_string(y) + ": unknown letter '" + points[y][x] + "'");
            }
            types[y][x] = static_cast<int32_t>(type);
        }
    }
    width = static_cast<int32_t>(columns) - 1;
    height = static_cast<int32_t>(points.size()) - 1;
    std::vector<uint32_t> cells;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            cells.push_back(MakeCell(types[y][x], types[y][x + 1], types[y + 1][x + 1], types[y + 1][x]));
        }
    }
    return cells;
}

void ReadPlayers(const json& players, iMapInfo& info)
{
    if (!players.is_array() || players.empty() || players.size() > PLAYER_COUNT) {
        Fail("\"players\" must list 1 to 6 players");
    }
    uint32_t seen = 0;
    bool mayBeHuman = false;
    for (const json& player : players) {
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
    }
    if (!mayBeHuman) {
        Fail("no player may be human");
    }
}

bool IsLand(uint32_t cell)
{
    for (int32_t corner = 0; corner < 4; ++corner) {
        if (CellCorner(cell, corner) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void CompileMap(const json& source, iDynBuffer& image)
{
    iMapInfo info;
    info.kind = MAP_KIND_MAP;
    info.name = iString::FromUtf8(Text(source, "name"));
    info.description = iString::FromUtf8(Text(source, "description"));
    info.author = iString::FromUtf8(Text(source, "author"));
    info.difficulty = source.contains("difficulty") ? Integer(source.at("difficulty"), "\"difficulty\"", -1, 4) : -1;
    info.seed =
        source.contains("seed") ? static_cast<uint32_t>(Integer(source.at("seed"), "\"seed\"", 0, INT32_MAX)) : 0;
    if (info.name.Empty()) {
        Fail("the map needs a name");
    }

    const std::vector<uint32_t> cells = ReadTerrain(Member(source, "terrain"), info.width, info.height);
    info.sizeClass = SizeClass(info.width, info.height);
    ReadPlayers(Member(source, "players"), info);

    iPoint ultimate{-1, -1};
    int32_t radius = 0;
    if (source.contains("ultimate")) {
        const json& u = source.at("ultimate");
        const json& cell = Member(u, "cell");
        if (!cell.is_array() || cell.size() != 2) {
            Fail("\"ultimate\".\"cell\" must be [x, y]");
        }
        ultimate = {Integer(cell[0], "ultimate x", 0, info.width - 1),
                    Integer(cell[1], "ultimate y", 0, info.height - 1)};
        radius = u.contains("radius") ? Integer(u.at("radius"), "ultimate radius", 0, 255) : 0;
        // A hero must be able to dig there.
        if (!IsLand(cells[static_cast<size_t>(ultimate.x + ultimate.y * info.width)])) {
            Fail("the ultimate artifact's cell must be land");
        }
    }

    iDynBuffer body;
    body.WriteValue(uint16_t{0}); // timed events
    for (uint32_t cell : cells) {
        body.WriteValue(cell);
    }
    for (uint32_t p = 0; p < info.players.GetSize(); ++p) {
        body.WriteValue(cNoPuzzleOrder); // drawn when the map is loaded
        body.WriteValue(uint32_t{0});    // no fog stored: all unexplored
    }
    for (int32_t section = 4; section <= 6; ++section) {
        body.WriteValue(uint16_t{0});
    }
    body.WriteValue(uint16_t{0}); // obelisks
    body.WritePoint(ultimate);
    body.WriteValue(static_cast<uint8_t>(radius));
    body.WriteValue(uint8_t{0});
    for (int32_t section = 8; section <= 12; ++section) {
        body.WriteValue(uint16_t{0});
    }
    if (!PackMapImage(info, body, image)) {
        Fail("the map is too large to pack");
    }
}
