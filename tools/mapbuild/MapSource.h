// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario map's readable source: parsing the JSON, checking what the rules need and writing the map file.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class iDynBuffer;
class iGameData;

// A fault in a map source, with the place it was found.
class MapSourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a map names from the game data sources (content/gamedata/): avatars, road and river kinds, artifacts.
struct GameDataNames
{
    struct Avatar
    {
        uint16_t index;
        std::vector<std::array<int32_t, 3>> cells; // dx, dy, passability (negative: blocked)
    };
    std::map<std::string, Avatar> avatars;
    std::map<std::string, uint16_t> paths;
    std::map<std::string, uint16_t> artifacts;  // by the artifact's name in the game texts
    std::map<std::string, uint16_t> visitables; // template ids
    std::map<std::string, uint16_t> ownables;
    std::map<std::string, uint16_t> castles;

    // Reads the ids and names of the folder's sources; throws MapSourceError.
    static GameDataNames Read(const std::string& folder);
};

// Compiles one source into the whole map file (header and packed, enciphered body) against the built game
// data; throws MapSourceError.
void CompileMap(const nlohmann::json& source, const GameDataNames& names, iGameData& data, iDynBuffer& image);
