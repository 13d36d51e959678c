// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario map's readable source: parsing the JSON, checking what the rules need and writing the map file.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

class iDynBuffer;

// A fault in a map source, with the place it was found.
class MapSourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Compiles one source into the whole map file (header and packed, enciphered body); throws MapSourceError.
void CompileMap(const nlohmann::json& source, iDynBuffer& image);
