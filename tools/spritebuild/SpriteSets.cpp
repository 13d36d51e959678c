// SPDX-License-Identifier: GPL-3.0-or-later
// Making the generated sets of sprites.
#include "tools/spritebuild/SpriteSets.h"

#include "tools/spritebuild/ManifestFields.h"
#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/Terrain.h"
#include "tools/spritebuild/Treatments.h"

#include <algorithm>
#include <string>

using nlohmann::json;

namespace {

// The id of the k-th sprite of a set that starts at `first`; the set must stay inside the sprite ids.
uint32_t SetId(const ContentContext& ctx, uint32_t first, uint32_t k)
{
    const uint32_t id = first + k;
    if (id >= SpriteFile::cMaxSprites) {
        ctx.Fail("the set reaches sprite id " + std::to_string(id) + ", past the last id " +
                 std::to_string(SpriteFile::cMaxSprites - 1));
    }
    return id;
}

// The list of source names at the key, at least one.
const json& SourceList(const ContentContext& ctx, const json& t, const char* key)
{
    const json& list = ctx.Array(t, key);
    if (list.empty()) {
        ctx.Fail(std::string("\"") + key + "\" must name at least one source");
    }
    for (const json& name : list) {
        ctx.StringValue(name, std::string("\"") + key + "\"");
    }
    return list;
}

// One terrain type's tile of variant v: 40 x 20 raw pixels resampled from one of its sources.
void MakeTerrainTile(const ContentContext& ctx, const json& t, BuildContext& build, uint32_t id, uint32_t v,
                     BuildOutput& out)
{
    const json& sources = t.at("sources");
    const Image& texture = build.sources.Get(sources.at(v % sources.size()));
    const float brightness = static_cast<float>(ctx.NumberOr(t, "brightness", 0, 4, 1.0));
    out.emplace_back(id, EncodeRaw(TerrainTile(texture, static_cast<int>(v), brightness)));
}

// Corner masks 1-14 (15, the full diamond, is the first beach tile), fog shapes 1-15.
void MakeMasksAndFog(const ContentContext& ctx, uint32_t masks, uint32_t fog, BuildOutput& out)
{
    for (uint32_t m = 1; m <= 14; ++m) {
        out.emplace_back(SetId(ctx, masks, m), EncodeCoded(CornerMask(static_cast<int>(m)), 0, 0));
    }
    for (uint32_t m = 1; m <= 15; ++m) {
        out.emplace_back(SetId(ctx, fog, m), EncodeCoded(FogShape(static_cast<int>(m)), 0, 0));
    }
}

// The water tile with sand at the corners u = 1 to 14, from the first source of each of the two types.
void MakeBeach(const ContentContext& ctx, const json& beach, const json& types, BuildContext& build, BuildOutput& out)
{
    auto tileOf = [&](const char* key) {
        const int64_t type = ctx.Int(beach, key, 0, 15);
        for (const json& t : types) {
            if (t.at("type") == type) {
                return TerrainTile(build.sources.Get(t.at("sources").at(0)), 0,
                                   static_cast<float>(ctx.NumberOr(t, "brightness", 0, 4, 1.0)));
            }
        }
        ctx.Fail(std::string("\"") + key + "\" names no terrain type of the list");
    };
    const Image water = tileOf("water"), sand = tileOf("sand");
    const uint32_t first = SpriteId(ctx, beach, "first");
    for (uint32_t u = 1; u <= 14; ++u) {
        out.emplace_back(SetId(ctx, first, u), EncodeCoded(BeachWater(water, sand, static_cast<int>(u)), 0, 0));
    }
}

} // namespace

void AddTerrain(const json& g, BuildContext& build, std::vector<BuildJob>& jobs)
{
    const ContentContext group = build.Entry("terrain");
    const uint32_t tiles = SpriteId(group, g, "tiles"), masks = SpriteId(group, g, "masks"),
                   fog = SpriteId(group, g, "fog");
    const json& types = group.Array(g, "types");
    for (size_t i = 0; i < types.size(); ++i) {
        const json& t = types[i];
        const ContentContext entry = build.Entry("terrain type entry " + std::to_string(i));
        const uint32_t type = static_cast<uint32_t>(entry.Int(t, "type", 0, 15));
        SourceList(entry, t, "sources");
        for (uint32_t v = 0; v < 4; ++v) {
            const ContentContext ctx = build.Entry("terrain type " + std::to_string(type));
            jobs.push_back(
                {ctx, [&t, &build, id = SetId(ctx, tiles, 4 * type + v), v](const ContentContext& c, BuildOutput& out) {
                     MakeTerrainTile(c, t, build, id, v, out);
                 }});
        }
    }
    jobs.push_back({build.Entry("terrain masks and fog"),
                    [masks, fog](const ContentContext& c, BuildOutput& out) { MakeMasksAndFog(c, masks, fog, out); }});
    const json& beach = group.Object(g, "beach");
    jobs.push_back({build.Entry("terrain beach"), [&beach, &types, &build](const ContentContext& c, BuildOutput& out) {
                        MakeBeach(c, beach, types, build, out);
                    }});
}

namespace {

// Walk frames: the figure bobs and sways a little with each step of an eight-frame cycle.
Image WalkFrame(const Image& figure, int frame)
{
    if (frame == 0) {
        return figure;
    }
    static const int bob[8] = {0, -1, -2, -1, 0, -1, -2, -1};
    static const int sway[8] = {0, 1, 1, 0, 0, -1, -1, 0};
    Image out(figure.Width() + 2, figure.Height() + 2);
    out.Draw(figure, 1 + sway[frame - 1], 2 + bob[frame - 1]);
    return out;
}

// Where a set of hero figures goes: its first id, and the point the figures' feet stand on.
struct HeroSet
{
    uint32_t first;
    std::pair<int, int> feet;
};

// One hero class facing direction d: the standing figure, then an eight-step walk.
void MakeHeroFacing(const ContentContext& ctx, const json& c, BuildContext& build, const HeroSet& set,
                    uint32_t heroClass, uint32_t d, BuildOutput& out)
{
    // Directions 0-7: up-left, up, up-right, right, down-right, down, down-left, left. Art faces right (side
    // view) with optional north views; left-facing directions are mirrored.
    static const char* cView[8] = {"north", "north", "north", "east", "east", "east", "east", "east"};
    static const bool cMirror[8] = {true, false, false, false, false, false, true, true};
    const char* view = c.contains(cView[d]) ? cView[d] : "east";
    const TeamColour& team = TeamAt(ctx, build.palette, c, "team", "neutral");
    auto figure = [&](const char* pose) {
        Image img = build.sources.Get(ctx.String(c, pose));
        Recolour(img, team);
        StripSoftShadow(img);
        img = FitHeight(img, Side(ctx, c, "height"), SideOr(ctx, c, "maxWidth", 46));
        HardenEdges(img);
        return cMirror[d] ? img.Mirrored() : img;
    };
    const Image stand = figure(view);
    // The walk alternates the standing picture with the moving one, where the art has one.
    const Image moving = view == std::string("east") && c.contains("moving") ? figure("moving") : stand;
    for (uint32_t f = 0; f < 9; ++f) {
        const Image frame = WalkFrame(f % 2 ? moving : stand, static_cast<int>(f));
        const int ox = set.feet.first - frame.Width() / 2;
        const int oy = set.feet.second - frame.Height() + (f ? 2 : 0);
        out.emplace_back(SetId(ctx, set.first, 72 * heroClass + 9 * d + f),
                         EncodeCoded(frame, ox, oy, SpriteFile::ShadowCast));
    }
}

} // namespace

void AddHeroes(const json& g, BuildContext& build, std::vector<BuildJob>& jobs)
{
    const ContentContext group = build.Entry("heroes");
    const HeroSet set{SpriteId(group, g, "first"), Point(group, g, "feet")};
    const json& classes = group.Array(g, "classes");
    for (size_t i = 0; i < classes.size(); ++i) {
        const json& c = classes[i];
        const auto heroClass =
            static_cast<uint32_t>(build.Entry("hero class entry " + std::to_string(i)).Int(c, "class", 0, 7));
        for (uint32_t d = 0; d < 8; ++d) {
            jobs.push_back({build.Entry("hero class " + std::to_string(heroClass)),
                            [&c, &build, set, heroClass, d](const ContentContext& ctx, BuildOutput& out) {
                                MakeHeroFacing(ctx, c, build, set, heroClass, d, out);
                            }});
        }
    }
}

namespace {

// The corpse: the figure laid on its side, darkened, standing on the same feet.
Image Corpse(const Image& figure)
{
    Image lying = figure.Rotated90();
    lying = lying.Resized(std::max(1, lying.Width()), std::max(1, lying.Height() * 2 / 3));
    Tint(lying, 0.55f, 0.5f, 0.5f);
    return lying;
}

// Where a set of creatures goes: the first ids of the right and left facings and of the mini icons, the
// creature count (the step between poses), the feet, the outline colour and the mini icons' box.
struct CreatureSet
{
    uint32_t right, left, mini, count;
    std::pair<int, int> feet;
    Rgba outline;
    std::pair<int, int> miniSize;
};

// One creature: five poses each facing right and left, and its mini icon.
void MakeCreature(const ContentContext& ctx, const json& c, BuildContext& build, const CreatureSet& set, uint32_t type,
                  BuildOutput& out)
{
    const TeamColour& team = TeamAt(ctx, build.palette, c, "team", "neutral");
    const bool maskedHalf = ctx.BoolOr(c, "maskedHalf", false);
    const bool facesLeft = ctx.BoolOr(c, "facesLeft", false);
    auto load = [&](const char* pose) {
        Image img = build.sources.Get(ctx.String(c, c.contains(pose) ? pose : "stand"));
        if (maskedHalf) {
            img = ApplyMaskHalf(img, team);
        }
        Recolour(img, team);
        return img;
    };
    // Art without its own poses still shows them: a lunge forward for the strike, a red flash for a hit.
    // A lean widens the picture; it stays within the width the creature's boxes allow.
    const int maxWidth = SideOr(ctx, c, "maxWidth", 44);
    auto figure = [&](const char* pose) {
        Image img = load(pose);
        StripSoftShadow(img);
        img = FitHeight(img, Side(ctx, c, "height"), maxWidth);
        HardenEdges(img);
        ApplyColourTreatments(ctx, c, img);
        return facesLeft ? img.Mirrored() : img;
    };
    const Image stand = figure("stand");
    auto lean = [&](int pixels) {
        const Image leaning = Lean(stand, pixels);
        return leaning.Width() <= maxWidth
                   ? leaning
                   : leaning.Resized(maxWidth, std::max(1, leaning.Height() * maxWidth / leaning.Width()));
    };
    const Image strike = c.contains("strike") ? figure("strike") : lean(4);
    Image hit = c.contains("hit") ? figure("hit") : lean(-2);
    if (!c.contains("hit")) {
        Tint(hit, 1.45f, 0.8f, 0.75f);
    }
    const Image poses[5] = {stand, strike, hit, Corpse(stand), Outline(stand, set.outline)};
    for (uint32_t pose = 0; pose < 5; ++pose) {
        for (int side = 0; side < 2; ++side) {
            const Image img = side ? poses[pose].Mirrored() : poses[pose];
            const int ox = set.feet.first - img.Width() / 2;
            const int oy = set.feet.second - img.Height() + (pose == 4 ? 1 : 0);
            // Corpses lie flat and outlines go over the standing figure: neither casts a shadow.
            const uint8_t shadow = pose < 3 ? SpriteFile::ShadowCast : SpriteFile::ShadowNone;
            out.emplace_back(SetId(ctx, side ? set.left : set.right, type + set.count * pose),
                             EncodeCoded(img, ox, oy, shadow));
        }
    }
    Image small = load("mini");
    StripSoftShadow(small);
    small = FitBox(small, set.miniSize.first, set.miniSize.second, 4);
    HardenEdges(small);
    ApplyColourTreatments(ctx, c, small);
    out.emplace_back(SetId(ctx, set.mini, type), EncodeCoded(facesLeft ? small.Mirrored() : small, 0, 0));
}

} // namespace

void AddCreatures(const json& g, BuildContext& build, std::vector<BuildJob>& jobs)
{
    const ContentContext group = build.Entry("creatures");
    const CreatureSet set{
        SpriteId(group, g, "right"),     SpriteId(group, g, "left"),
        SpriteId(group, g, "mini"),      static_cast<uint32_t>(group.Int(g, "count", 1, SpriteFile::cMaxSprites)),
        Point(group, g, "feet"),         ColourAt(group, build.palette, g, "outline", ""),
        Dimensions(group, g, "miniSize")};
    const json& creatures = group.Array(g, "creatures");
    for (size_t i = 0; i < creatures.size(); ++i) {
        const json& c = creatures[i];
        const auto type = static_cast<uint32_t>(
            build.Entry("creature entry " + std::to_string(i)).Int(c, "type", 0, int64_t{set.count} - 1));
        jobs.push_back({build.Entry("creature " + std::to_string(type)),
                        [&c, &build, set, type](const ContentContext& ctx, BuildOutput& out) {
                            MakeCreature(ctx, c, build, set, type, out);
                        }});
    }
}

namespace {

// A road or river cell: strips of the texture from the centre to the edges named by the neighbour mask
// (1 up-right, 2 down-right, 4 down-left, 8 up-left), or a small patch when it has no neighbour.
Image PathCell(const Image& texture, int mask, float width, Rgba edge)
{
    Image shape(cTileW, cTileH);
    const Vec2 centre{cTileW / 2.0f, cTileH / 2.0f};
    const Vec2 ends[4] = {{30, 5}, {30, 15}, {10, 15}, {10, 5}};
    FillEllipse(shape, centre.x, centre.y, width * 0.8f, width * 0.45f, Rgba::Opaque(1, 1, 1));
    for (int k = 0; k < 4; ++k) {
        if (mask & (1 << k)) {
            // Strips reach a little past the edge midpoint so that neighbouring cells join without a gap.
            const Vec2 end{centre.x + (ends[k].x - centre.x) * 1.1f, centre.y + (ends[k].y - centre.y) * 1.1f};
            StrokeLine(shape, centre, end, width * 0.8f, Rgba::Opaque(1, 1, 1));
        }
    }
    const Image tile = TerrainTile(texture, 0);
    Image out(cTileW, cTileH);
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            const float a = shape.At(x, y).a;
            if (a >= 0.5f) {
                out.At(x, y) = a < 0.9f ? Mix(tile.At(x, y), edge, 0.6f) : tile.At(x, y);
            }
        }
    }
    return out;
}

// One kind of road or river: sixteen cells.
void MakePathKind(const ContentContext& ctx, const json& k, BuildContext& build, BuildOutput& out)
{
    const Image& texture = build.sources.Get(ctx.String(k, "source"));
    const Rgba edge = ColourAt(ctx, build.palette, k, "edge", "");
    const uint32_t first = SpriteId(ctx, k, "first");
    const float width = static_cast<float>(ctx.Number(k, "width", 1, 20));
    for (uint32_t mask = 0; mask < 16; ++mask) {
        out.emplace_back(SetId(ctx, first, mask),
                         EncodeCoded(PathCell(texture, static_cast<int>(mask), width, edge), 0, 0));
    }
}

} // namespace

void AddPaths(const json& kinds, BuildContext& build, std::vector<BuildJob>& jobs)
{
    for (size_t i = 0; i < kinds.size(); ++i) {
        const json& k = kinds[i];
        jobs.push_back(
            {build.Entry("path kind " + std::to_string(i)),
             [&k, &build](const ContentContext& ctx, BuildOutput& out) { MakePathKind(ctx, k, build, out); }});
    }
}
