// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the art the tool draws: player colours and the interface's own, read from the manifest.
#pragma once

#include "tools/spritebuild/Image.h"
#include "tools/spritebuild/Treatments.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

struct Palette
{
    std::array<TeamColour, 6> players{}; // red, green, blue, cyan, purple, yellow
    TeamColour neutral{};
    std::map<std::string, TeamColour> teams; // named team colours for unit art
    std::map<std::string, uint32_t> colours; // named interface colours

    static Palette FromJson(const nlohmann::json& j);
    // A named interface colour, a player ("player0".."player5", "neutral") or a hex string "#rrggbb".
    Rgba Colour(const std::string& name, float alpha = 1) const;
    const TeamColour& Team(const std::string& name) const;
    // Player k's colour, k = -1 for neutral.
    const TeamColour& Player(int k) const { return k < 0 ? neutral : players[static_cast<size_t>(k)]; }
};
