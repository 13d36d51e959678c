// SPDX-License-Identifier: GPL-3.0-or-later
// The checked fields of sprite manifest entries.
#include "tools/spritebuild/ManifestFields.h"

#include "shell/SpriteFile.h"

using nlohmann::json;

// Reads typed values out of manifest entries, passing the permitted range or the palette lookup
// along with each key. Numbers are fetched through the ContentContext with their bounds, and
// colour names are resolved against the Palette. A name the palette lacks is reported through
// ctx.Fail under its key.
int Side(const ContentContext& ctx, const json& e, const char* key)
{
    return static_cast<int>(ctx.Int(e, key, 1, cMaxSpriteSide));
}

int SideOr(const ContentContext& ctx, const json& e, const char* key, int fallback)
{
    return static_cast<int>(ctx.IntOr(e, key, 1, cMaxSpriteSide, fallback));
}

// Asks List for two elements, since both are indexed directly; the label names the key and the
// side in question.
std::pair<int, int> Dimensions(const ContentContext& ctx, const json& e, const char* key)
{
    const json& size = ctx.List(e, key, 2);
    const std::string what = std::string("\"") + key + "\"";
    return {static_cast<int>(ctx.IntValue(size[0], 1, cMaxSpriteSide, what + " width")),
            static_cast<int>(ctx.IntValue(size[1], 1, cMaxSpriteSide, what + " height"))};
}

// Unlike a side, a coordinate may be 0 or negative, down to -1024.
std::pair<int, int> Point(const ContentContext& ctx, const json& e, const char* key)
{
    const json& point = ctx.List(e, key, 2);
    const std::string what = std::string("\"") + key + "\"";
    return {static_cast<int>(ctx.IntValue(point[0], -cMaxSpriteSide, cMaxSpriteSide, what + " x")),
            static_cast<int>(ctx.IntValue(point[1], -cMaxSpriteSide, cMaxSpriteSide, what + " y"))};
}

uint32_t SpriteId(const ContentContext& ctx, const json& e, const char* key)
{
    return static_cast<uint32_t>(ctx.Int(e, key, 0, SpriteFile::cMaxSprites - 1));
}

Rgba ColourAt(const ContentContext& ctx, const Palette& palette, const json& e, const char* key, const char* fallback,
              float alpha)
{
    const std::string name = ctx.StringOr(e, key, fallback);
    const std::optional<Rgba> colour = palette.Find(name, alpha);
    if (!colour) {
        ctx.Fail(std::string("\"") + key + "\" names no colour of the palette: \"" + name + "\"");
    }
    // Relies on ctx.Fail not returning, as an empty optional must not be dereferenced.
    return *colour;
}

// Returns a reference to the object FindTeam points at, not a copy, so it must not be used after
// that object is gone.
const TeamColour& TeamAt(const ContentContext& ctx, const Palette& palette, const json& e, const char* key,
                         const char* fallback)
{
    const std::string name = ctx.StringOr(e, key, fallback);
    const TeamColour* team = palette.FindTeam(name);
    if (!team) {
        ctx.Fail(std::string("\"") + key + "\" names no team colour of the palette: \"" + name + "\"");
    }
    return *team;
}
