// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the palette of the manifest.
#include "tools/spritebuild/Palette.h"

#include "tools/support/ContentContext.h"

#include <charconv>
#include <stdexcept>

namespace {

// "#rrggbb" as 0xRRGGBB; none for any other text.
std::optional<uint32_t> ParseHex(const std::string& s)
{
    uint32_t value = 0;
    // The length is fixed before parsing, so there are exactly six characters to read and the
    // value cannot overflow 32 bits.
    if (s.size() != 7 || s[0] != '#') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "#12345g" parses as
    // five digits; comparing the end rejects it.
    if (error != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// "player0" to "player5": 0 to 5; -1 for any other name.
int PlayerIndex(const std::string& name)
{
    // The length test leaves room for one digit only, so "player10" fails on length and "player6"
    // on range.
    return name.size() == 7 && name.rfind("player", 0) == 0 && name[6] >= '0' && name[6] <= '5' ? name[6] - '0' : -1;
}

uint32_t HexAt(const ContentContext& ctx, const nlohmann::json& value, const std::string& what)
{
    const std::optional<uint32_t> rgb = ParseHex(ctx.StringValue(value, what));
    if (!rgb) {
        ctx.Fail(what + " must be a colour \"#rrggbb\"");
    }
    return *rgb;
}

// The order of the list is the meaning: mid, highlight, shadow. The array test comes first because
// the size alone would not rule out an object with three members.
TeamColour ParseTeam(const ContentContext& ctx, const nlohmann::json& j, const std::string& what)
{
    if (!j.is_array() || j.size() != 3) {
        ctx.Fail(what + " must list three colours: mid, highlight, shadow");
    }
    return {HexAt(ctx, j[0], what), HexAt(ctx, j[1], what), HexAt(ctx, j[2], what)};
}

} // namespace

Palette Palette::FromJson(const nlohmann::json& j, const ContentContext& ctx)
{
    Palette p;
    // Asks for as many entries as the array holds, because the loop indexes every one of them.
    const nlohmann::json& players = ctx.List(j, "players", p.players.size());
    for (size_t i = 0; i < p.players.size(); ++i) {
        // A context for each player, so that an error in the shades says which player they belong
        // to.
        const ContentContext player = ctx.Within("player " + std::to_string(i));
        p.players[i] = ParseTeam(player, player.Array(players[i], "shades"), "\"shades\"");
    }
    p.neutral = ParseTeam(ctx, ctx.Array(j, "neutral"), "\"neutral\"");
    for (auto& [name, shades] : ctx.Object(j, "teams").items()) {
        p.teams[name] = ParseTeam(ctx, shades, "team \"" + name + "\"");
    }
    for (auto& [name, hex] : ctx.Object(j, "interface").items()) {
        p.colours[name] = HexAt(ctx, hex, "colour \"" + name + "\"");
    }
    return p;
}

// Tries hex text, then players and neutral, then interface colours, so an interface colour called
// "player0" or "neutral" would never be reached. Names from "teams" are left out on purpose of the
// condition below; those need FindTeam.
std::optional<Rgba> Palette::Find(const std::string& name, float alpha) const
{
    if (const std::optional<uint32_t> rgb = ParseHex(name)) {
        return Rgba::Hex(*rgb, alpha);
    }
    if (const TeamColour* team = name == "neutral" || PlayerIndex(name) >= 0 ? FindTeam(name) : nullptr) {
        return Rgba::Hex(team->mid, alpha);
    }
    const auto it = colours.find(name);
    if (it == colours.end()) {
        return std::nullopt;
    }
    return Rgba::Hex(it->second, alpha);
}

// Neutral and the players come before the named teams. The pointer leads into this palette and is
// valid only as long as it lives; null means an unknown name.
const TeamColour* Palette::FindTeam(const std::string& name) const
{
    if (name == "neutral") {
        return &neutral;
    }
    if (const int player = PlayerIndex(name); player >= 0) {
        return &players[static_cast<size_t>(player)];
    }
    const auto it = teams.find(name);
    return it == teams.end() ? nullptr : &it->second;
}

// The error carries no manifest context, so it suits names fixed in the code; names read from an
// entry are better looked up with Find.
Rgba Palette::Colour(const std::string& name, float alpha) const
{
    const std::optional<Rgba> colour = Find(name, alpha);
    if (!colour) {
        throw std::runtime_error("the palette has no colour \"" + name + "\"");
    }
    return *colour;
}
