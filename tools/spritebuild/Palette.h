// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the art the tool draws: player colours and the interface's own, read from the manifest.
#pragma once

#include "tools/spritebuild/Image.h"
#include "tools/spritebuild/Treatments.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class ContentContext;

struct Palette
{
    std::array<TeamColour, 6> players{}; // red, green, blue, cyan, purple, yellow
    TeamColour neutral{};
    std::map<std::string, TeamColour> teams; // named team colours for unit art
    std::map<std::string, uint32_t> colours; // named interface colours

    // The manifest's "palette"; throws ContentError naming the field at fault.
    static Palette FromJson(const nlohmann::json& j, const ContentContext& ctx);
    // A named interface colour, a player ("player0".."player5", "neutral") or a hex string "#rrggbb"; none
    // when the name is none of those.
    std::optional<Rgba> Find(const std::string& name, float alpha = 1) const;
    const TeamColour* FindTeam(const std::string& name) const;
    // The same, throwing when there is none: for the colours the painters take by name.
    Rgba Colour(const std::string& name, float alpha = 1) const;
    // Player k's colour, k = -1 for neutral.
    const TeamColour& Player(int k) const { return k < 0 ? neutral : players[static_cast<size_t>(k)]; }
};
