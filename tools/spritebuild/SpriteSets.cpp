// SPDX-License-Identifier: GPL-3.0-or-later
// Making the generated sets of sprites.
#include "tools/spritebuild/SpriteSets.h"

#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/Terrain.h"
#include "tools/spritebuild/Treatments.h"

#include <algorithm>
#include <stdexcept>

using nlohmann::json;

void AddTerrain(const json& g, BuildContext& ctx, std::vector<BuildJob>& jobs)
{
    const uint32_t tiles = g.at("tiles"), masks = g.at("masks"), fog = g.at("fog");
    for (const json& t : g.at("types")) {
        for (int v = 0; v < 4; ++v) {
            jobs.push_back([&t, &ctx, tiles, v](BuildOutput& out) {
                const json& sources = t.at("sources");
                const Image& texture = ctx.sources.Get(sources.at(static_cast<size_t>(v) % sources.size()));
                const Image tile = TerrainTile(texture, v, t.value("brightness", 1.0f));
                out.emplace_back(tiles + 4 * t.at("type").get<uint32_t>() + static_cast<uint32_t>(v), EncodeRaw(tile));
            });
        }
    }
    // Corner masks 1-14 (15, the full diamond, is the first beach tile below), fog shapes 1-15.
    jobs.push_back([masks, fog](BuildOutput& out) {
        for (int m = 1; m <= 14; ++m) {
            out.emplace_back(masks + static_cast<uint32_t>(m), EncodeCoded(CornerMask(m), 0, 0));
        }
        for (int m = 1; m <= 15; ++m) {
            out.emplace_back(fog + static_cast<uint32_t>(m), EncodeCoded(FogShape(m), 0, 0));
        }
    });
    const json& beach = g.at("beach");
    jobs.push_back([&beach, &g, &ctx](BuildOutput& out) {
        auto tileOf = [&](int type) {
            for (const json& t : g.at("types")) {
                if (t.at("type") == type) {
                    return TerrainTile(ctx.sources.Get(t.at("sources").at(0)), 0, t.value("brightness", 1.0f));
                }
            }
            throw std::runtime_error("beach names a missing terrain type");
        };
        const Image water = tileOf(beach.at("water")), sand = tileOf(beach.at("sand"));
        const uint32_t first = beach.at("first");
        for (int u = 1; u <= 14; ++u) {
            out.emplace_back(first + static_cast<uint32_t>(u), EncodeCoded(BeachWater(water, sand, u), 0, 0));
        }
    });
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

} // namespace

void AddHeroes(const json& g, BuildContext& ctx, std::vector<BuildJob>& jobs)
{
    const uint32_t first = g.at("first");
    const json& feet = g.at("feet");
    for (const json& c : g.at("classes")) {
        for (int d = 0; d < 8; ++d) {
            jobs.push_back([&c, &ctx, &feet, first, d](BuildOutput& out) {
                // Directions 0-7: up-left, up, up-right, right, down-right, down, down-left, left. Art faces
                // right (side view) with optional north views; left-facing directions are mirrored.
                static const char* cView[8] = {"north", "north", "north", "east", "east", "east", "east", "east"};
                static const bool cMirror[8] = {true, false, false, false, false, false, true, true};
                const std::string view = c.contains(cView[d]) ? cView[d] : "east";
                auto figure = [&](const std::string& source) {
                    Image img = ctx.sources.Get(source);
                    Recolour(img, ctx.palette.Team(c.value("team", std::string("neutral"))));
                    StripSoftShadow(img);
                    img = FitHeight(img, c.at("height"), c.value("maxWidth", 46));
                    HardenEdges(img);
                    return cMirror[d] ? img.Mirrored() : img;
                };
                const Image stand = figure(c.at(view));
                // The walk alternates the standing picture with the moving one, where the art has one.
                const Image moving = view == "east" && c.contains("moving") ? figure(c.at("moving")) : stand;
                for (int f = 0; f < 9; ++f) {
                    const Image frame = WalkFrame(f % 2 ? moving : stand, f);
                    const int ox = feet.at(0).get<int>() - frame.Width() / 2;
                    const int oy = feet.at(1).get<int>() - frame.Height() + (f ? 2 : 0);
                    out.emplace_back(first + 72 * c.at("class").get<uint32_t>() + 9 * static_cast<uint32_t>(d) +
                                         static_cast<uint32_t>(f),
                                     EncodeCoded(frame, ox, oy, SpriteFile::ShadowCast));
                }
            });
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

} // namespace

void AddCreatures(const json& g, BuildContext& ctx, std::vector<BuildJob>& jobs)
{
    const uint32_t right = g.at("right"), left = g.at("left"), mini = g.at("mini");
    const int count = g.at("count");
    const json& feet = g.at("feet");
    const Rgba outline = ctx.palette.Colour(g.at("outline"));
    const int miniW = g.at("miniSize").at(0), miniH = g.at("miniSize").at(1);
    for (const json& c : g.at("creatures")) {
        jobs.push_back([&c, &ctx, &feet, right, left, mini, count, outline, miniW, miniH](BuildOutput& out) {
            const uint32_t type = c.at("type");
            const std::string team = c.value("team", std::string("neutral"));
            auto load = [&](const std::string& source) {
                Image img = ctx.sources.Get(source);
                if (c.value("maskedHalf", false)) {
                    img = ApplyMaskHalf(img, ctx.palette.Team(team));
                }
                Recolour(img, ctx.palette.Team(team));
                return img;
            };
            auto figure = [&](const char* pose) {
                Image img = load(c.contains(pose) ? c.at(pose) : c.at("stand"));
                StripSoftShadow(img);
                img = FitHeight(img, c.at("height"), c.value("maxWidth", 44));
                HardenEdges(img);
                ApplyColourTreatments(c, img);
                return c.value("facesLeft", false) ? img.Mirrored() : img;
            };
            const Image stand = figure("stand");
            // Art without its own poses still shows them: a lunge forward for the strike, a red flash for a hit.
            // A lean widens the picture; it stays within the width the creature's boxes allow.
            const int maxWidth = c.value("maxWidth", 44);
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
            const Image poses[5] = {stand, strike, hit, Corpse(stand), Outline(stand, outline)};
            for (int pose = 0; pose < 5; ++pose) {
                for (int side = 0; side < 2; ++side) {
                    const Image img = side ? poses[pose].Mirrored() : poses[pose];
                    const int ox = feet.at(0).get<int>() - img.Width() / 2;
                    const int oy = feet.at(1).get<int>() - img.Height() + (pose == 4 ? 1 : 0);
                    // Corpses lie flat and outlines go over the standing figure: neither casts a shadow.
                    const uint8_t shadow = pose < 3 ? SpriteFile::ShadowCast : SpriteFile::ShadowNone;
                    out.emplace_back((side ? left : right) + type + static_cast<uint32_t>(count * pose),
                                     EncodeCoded(img, ox, oy, shadow));
                }
            }
            Image small = load(c.contains("mini") ? c.at("mini") : c.at("stand"));
            StripSoftShadow(small);
            small = FitBox(small, miniW, miniH, 4);
            HardenEdges(small);
            ApplyColourTreatments(c, small);
            out.emplace_back(mini + type, EncodeCoded(c.value("facesLeft", false) ? small.Mirrored() : small, 0, 0));
        });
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

} // namespace

void AddPaths(const json& kinds, BuildContext& ctx, std::vector<BuildJob>& jobs)
{
    for (const json& k : kinds) {
        jobs.push_back([&k, &ctx](BuildOutput& out) {
            const Image& texture = ctx.sources.Get(k.at("source"));
            const Rgba edge = ctx.palette.Colour(k.at("edge"));
            for (int mask = 0; mask < 16; ++mask) {
                out.emplace_back(k.at("first").get<uint32_t>() + static_cast<uint32_t>(mask),
                                 EncodeCoded(PathCell(texture, mask, k.at("width"), edge), 0, 0));
            }
        });
    }
}
