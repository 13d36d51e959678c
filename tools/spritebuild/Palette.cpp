// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the palette of the manifest.
#include "tools/spritebuild/Palette.h"

#include <stdexcept>

namespace {

uint32_t ParseHex(const std::string& s)
{
    if (s.size() != 7 || s[0] != '#') {
        throw std::runtime_error("bad colour " + s);
    }
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

TeamColour ParseTeam(const nlohmann::json& j)
{
    return {ParseHex(j.at(0)), ParseHex(j.at(1)), ParseHex(j.at(2))};
}

} // namespace

Palette Palette::FromJson(const nlohmann::json& j)
{
    Palette p;
    const nlohmann::json& players = j.at("players");
    for (size_t i = 0; i < p.players.size(); ++i) {
        p.players[i] = ParseTeam(players.at(i).at("shades"));
    }
    p.neutral = ParseTeam(j.at("neutral"));
    for (auto& [name, shades] : j.at("teams").items()) {
        p.teams[name] = ParseTeam(shades);
    }
    for (auto& [name, hex] : j.at("interface").items()) {
        p.colours[name] = ParseHex(hex);
    }
    return p;
}

Rgba Palette::Colour(const std::string& name, float alpha) const
{
    if (!name.empty() && name[0] == '#') {
        return Rgba::Hex(ParseHex(name), alpha);
    }
    if (name == "neutral") {
        return Rgba::Hex(neutral.mid, alpha);
    }
    if (name.rfind("player", 0) == 0) {
        return Rgba::Hex(players.at(static_cast<size_t>(std::stoi(name.substr(6)))).mid, alpha);
    }
    auto it = colours.find(name);
    if (it == colours.end()) {
        throw std::runtime_error("unknown colour " + name);
    }
    return Rgba::Hex(it->second, alpha);
}

const TeamColour& Palette::Team(const std::string& name) const
{
    if (name == "neutral") {
        return neutral;
    }
    if (name.rfind("player", 0) == 0) {
        return players.at(static_cast<size_t>(std::stoi(name.substr(6))));
    }
    auto it = teams.find(name);
    if (it == teams.end()) {
        throw std::runtime_error("unknown team colour " + name);
    }
    return it->second;
}
