// SPDX-License-Identifier: GPL-3.0-or-later
// The manifest's groups turned into sprites: pictures from the art packages, drawn art and generated sets.
#include "tools/spritebuild/Builder.h"

#include "tools/spritebuild/Lettering.h"
#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/Painters.h"
#include "tools/spritebuild/Palette.h"
#include "tools/spritebuild/TarMember.h"
#include "tools/spritebuild/Terrain.h"
#include "tools/spritebuild/Treatments.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

using nlohmann::json;

namespace {

using Output = std::vector<std::pair<uint32_t, Sprite>>;
using Job = std::function<void(Output&)>;

// Source pictures by name ("wesnoth:units/x.png"), each decoded once.
class Sources
{
public:
    explicit Sources(const json& roots)
    {
        for (auto& [name, folder] : roots.items()) {
            roots_[name] = folder;
        }
    }

    // The file a source name stands for.
    std::string Path(const std::string& name) const
    {
        const size_t colon = name.find(':');
        auto root = colon == std::string::npos ? roots_.end() : roots_.find(name.substr(0, colon));
        if (root == roots_.end()) {
            throw std::runtime_error("source without a known root: " + name);
        }
        return root->second + "/" + name.substr(colon + 1);
    }

    const Image& Get(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = cache_.find(name);
        if (it != cache_.end()) {
            return it->second;
        }
        // "root:archive.tar#member.png" names a picture inside a tar archive.
        Image image;
        const size_t hash = name.find('#');
        std::vector<uint8_t> bytes;
        if (hash != std::string::npos) {
            if (!ReadTarMember(Path(name.substr(0, hash)), name.substr(hash + 1), bytes) ||
                !image.LoadPngFromMemory(bytes, name)) {
                throw std::runtime_error("cannot load " + name);
            }
        } else if (!image.LoadPng(Path(name))) {
            throw std::runtime_error("cannot load " + name);
        }
        return cache_.emplace(name, std::move(image)).first->second;
    }

private:
    std::map<std::string, std::string> roots_;
    std::map<std::string, Image> cache_;
    std::mutex mutex_;
};

struct Context
{
    Sources& sources;
    const Palette& palette;
};

uint8_t ShadowKind(const std::string& s)
{
    if (s == "cast")
        return SpriteFile::ShadowCast;
    if (s == "drop")
        return SpriteFile::ShadowDrop;
    return SpriteFile::ShadowNone;
}

// "desaturate" (0..1) and then "tint" (a factor per channel): for creatures that the art shows in another colour.
void ApplyColourTreatments(const json& e, Image& img)
{
    if (e.contains("desaturate")) {
        Desaturate(img, e.at("desaturate"));
    }
    if (e.contains("tint")) {
        const json& t = e.at("tint");
        Tint(img, t.at(0), t.at(1), t.at(2));
    }
}

// The picture of a plain entry, before encoding.
Image MakePicture(const json& e, Context& ctx, bool& hadShadow)
{
    Image img;
    hadShadow = false;
    if (e.contains("lettering")) {
        const json& size = e.at("size");
        img = Lettering(ctx.sources.Path(e.at("font")), e.at("lettering"), size.at(0), size.at(1),
                        ctx.palette.Colour(e.value("top", std::string("gold"))),
                        ctx.palette.Colour(e.value("bottom", std::string("bronze"))), ctx.palette.Colour("ink"),
                        e.value("align", std::string("centre")));
    } else if (e.contains("draw")) {
        img = Paint(e, ctx.palette);
    } else {
        img = ctx.sources.Get(e.at("source"));
        if (e.contains("crop")) {
            const json& c = e.at("crop");
            img = img.Crop(c.at(0), c.at(1), c.at(2), c.at(3));
        } else if (e.contains("cropRel")) { // a part given in fractions of the source, for pictures of any size
            const json& c = e.at("cropRel");
            auto part = [](float f, int n) { return static_cast<int>(std::lround(f * static_cast<float>(n))); };
            img = img.Crop(part(c.at(0), img.Width()), part(c.at(1), img.Height()), part(c.at(2), img.Width()),
                           part(c.at(3), img.Height()));
        }
        if (e.contains("team")) {
            Recolour(img, ctx.palette.Team(e.at("team")));
        }
        hadShadow = StripSoftShadow(img);
        if (e.contains("fit")) {
            img = FitBox(img, e.at("fit").at(0), e.at("fit").at(1), e.value("upscale", 1.0f));
        } else if (e.contains("height")) {
            img = FitHeight(img, e.at("height"), e.value("maxWidth", 1000));
        } else if (e.contains("size")) {
            img = img.Resized(e.at("size").at(0), e.at("size").at(1));
        }
        if (e.contains("background")) {
            Image under(img.Width(), img.Height(), ctx.palette.Colour(e.at("background")));
            under.Draw(img, 0, 0);
            img = under;
        } else if (!e.value("raw", false) && e.value("harden", true)) {
            HardenEdges(img);
        }
    }
    if (e.contains("keepColumns")) { // only a band of columns (fractions of the width) stays opaque
        const float from = e.at("keepColumns").at(0), to = e.at("keepColumns").at(1);
        for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) {
                const float f = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.Width());
                if (f < from || f > to) {
                    img.At(x, y) = {};
                }
            }
        }
    }
    if (e.value("mirror", false)) {
        img = img.Mirrored();
    }
    ApplyColourTreatments(e, img);
    if (e.contains("outline")) {
        img = Outlined(img, ctx.palette.Colour(e.at("outline")));
    }
    return img;
}

Sprite Encode(const json& e, const Image& img, bool hadShadow)
{
    if (e.value("raw", false)) {
        return EncodeRaw(img);
    }
    int ox = 0, oy = 0;
    if (e.contains("origin")) {
        if (e.at("origin") == "centre") {
            ox = -img.Width() / 2;
            oy = -img.Height() / 2;
        } else {
            ox = e.at("origin").at(0);
            oy = e.at("origin").at(1);
        }
    } else if (e.contains("feet")) { // the bottom centre of the picture stands at this point
        ox = e.at("feet").at(0).get<int>() - img.Width() / 2;
        oy = e.at("feet").at(1).get<int>() - img.Height();
    }
    std::string shadow = e.value("shadow", std::string("none"));
    if (shadow == "auto") {
        shadow = hadShadow ? "cast" : "none";
    }
    return EncodeCoded(img, ox, oy, ShadowKind(shadow));
}

void AddPlain(const json& e, Context& ctx, std::vector<Job>& jobs)
{
    jobs.push_back([&e, &ctx](Output& out) {
        bool hadShadow = false;
        const Image img = MakePicture(e, ctx, hadShadow);
        out.emplace_back(e.at("id").get<uint32_t>(), Encode(e, img, hadShadow));
    });
}

void AddTerrain(const json& g, Context& ctx, std::vector<Job>& jobs)
{
    const uint32_t tiles = g.at("tiles"), masks = g.at("masks"), fog = g.at("fog");
    for (const json& t : g.at("types")) {
        for (int v = 0; v < 4; ++v) {
            jobs.push_back([&t, &ctx, tiles, v](Output& out) {
                const json& sources = t.at("sources");
                const Image& texture = ctx.sources.Get(sources.at(static_cast<size_t>(v) % sources.size()));
                const Image tile = TerrainTile(texture, v, t.value("brightness", 1.0f));
                out.emplace_back(tiles + 4 * t.at("type").get<uint32_t>() + static_cast<uint32_t>(v), EncodeRaw(tile));
            });
        }
    }
    // Corner masks 1-14 (15, the full diamond, is the first beach tile below), fog shapes 1-15.
    jobs.push_back([masks, fog](Output& out) {
        for (int m = 1; m <= 14; ++m) {
            out.emplace_back(masks + static_cast<uint32_t>(m), EncodeCoded(CornerMask(m), 0, 0));
        }
        for (int m = 1; m <= 15; ++m) {
            out.emplace_back(fog + static_cast<uint32_t>(m), EncodeCoded(FogShape(m), 0, 0));
        }
    });
    const json& beach = g.at("beach");
    jobs.push_back([&beach, &g, &ctx, tiles](Output& out) {
        auto tileOf = [&](int type) {
            for (const json& t : g.at("types")) {
                if (t.at("type") == type) {
                    return TerrainTile(ctx.sources.Get(t.at("sources").at(0)), 0, t.value("brightness", 1.0f));
                }
            }
            throw std::runtime_error("beach names a missing terrain type");
        };
        (void)tiles;
        const Image water = tileOf(beach.at("water")), sand = tileOf(beach.at("sand"));
        const uint32_t first = beach.at("first");
        for (int u = 1; u <= 14; ++u) {
            out.emplace_back(first + static_cast<uint32_t>(u), EncodeCoded(BeachWater(water, sand, u), 0, 0));
        }
    });
}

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

void AddHeroes(const json& g, Context& ctx, std::vector<Job>& jobs)
{
    const uint32_t first = g.at("first");
    const json& feet = g.at("feet");
    for (const json& c : g.at("classes")) {
        for (int d = 0; d < 8; ++d) {
            jobs.push_back([&c, &ctx, &feet, first, d](Output& out) {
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

// The corpse: the figure laid on its side, darkened, standing on the same feet.
Image Corpse(const Image& figure)
{
    Image lying = figure.Rotated90();
    lying = lying.Resized(std::max(1, lying.Width()), std::max(1, lying.Height() * 2 / 3));
    Tint(lying, 0.55f, 0.5f, 0.5f);
    return lying;
}

void AddCreatures(const json& g, Context& ctx, std::vector<Job>& jobs)
{
    const uint32_t right = g.at("right"), left = g.at("left"), mini = g.at("mini");
    const int count = g.at("count");
    const json& feet = g.at("feet");
    const Rgba outline = ctx.palette.Colour(g.at("outline"));
    const int miniW = g.at("miniSize").at(0), miniH = g.at("miniSize").at(1);
    for (const json& c : g.at("creatures")) {
        jobs.push_back([&c, &ctx, &feet, right, left, mini, count, outline, miniW, miniH](Output& out) {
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
            const Image poses[5] = {stand, figure("strike"), figure("hit"), Corpse(stand), Outline(stand, outline)};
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

void AddPaths(const json& kinds, Context& ctx, std::vector<Job>& jobs)
{
    for (const json& k : kinds) {
        jobs.push_back([&k, &ctx](Output& out) {
            const Image& texture = ctx.sources.Get(k.at("source"));
            const Rgba edge = ctx.palette.Colour(k.at("edge"));
            for (int mask = 0; mask < 16; ++mask) {
                out.emplace_back(k.at("first").get<uint32_t>() + static_cast<uint32_t>(mask),
                                 EncodeCoded(PathCell(texture, mask, k.at("width"), edge), 0, 0));
            }
        });
    }
}

// A coded sprite whose rows hold no opaque pixel: a source that the treatments made vanish.
bool IsBlank(const Sprite& sprite)
{
    if (!sprite.desc.IsCoded()) {
        return sprite.words.empty();
    }
    size_t pos = 1;
    while (pos < sprite.words.size()) {
        const unsigned n = SpriteFile::RunCount(sprite.words[pos]);
        if (n > 0) {
            return false;
        }
        pos += 1 + n;
    }
    return true;
}

} // namespace

bool Builder::Build(GfxWriter& out, unsigned threads)
{
    try {
        Sources sources(manifest_.at("roots"));
        const Palette palette = Palette::FromJson(manifest_.at("palette"));
        Context ctx{sources, palette};
        std::vector<Job> jobs;
        for (const json& g : manifest_.at("groups")) {
            if (g.contains("sprites")) {
                for (const json& e : g.at("sprites")) {
                    AddPlain(e, ctx, jobs);
                }
            }
            if (g.contains("terrain")) {
                AddTerrain(g.at("terrain"), ctx, jobs);
            }
            if (g.contains("heroes")) {
                AddHeroes(g.at("heroes"), ctx, jobs);
            }
            if (g.contains("paths")) {
                AddPaths(g.at("paths"), ctx, jobs);
            }
            if (g.contains("creatures")) {
                AddCreatures(g.at("creatures"), ctx, jobs);
            }
        }

        std::vector<Output> results(jobs.size());
        std::vector<std::string> errors(jobs.size());
        std::atomic<size_t> next{0};
        auto worker = [&] {
            for (size_t i; (i = next++) < jobs.size();) {
                try {
                    jobs[i](results[i]);
                } catch (const std::exception& ex) {
                    errors[i] = ex.what();
                }
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(worker);
        }
        for (std::thread& t : pool) {
            t.join();
        }

        bool ok = true;
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (!errors[i].empty()) {
                std::fprintf(stderr, "gfxbuild: %s\n", errors[i].c_str());
                ok = false;
            }
            for (auto& [id, sprite] : results[i]) {
                if (sprite.words.empty()) {
                    std::fprintf(stderr, "gfxbuild: sprite %u is too large to encode\n", id);
                    ok = false;
                } else if (IsBlank(sprite)) {
                    std::fprintf(stderr, "gfxbuild: sprite %u has no opaque pixel\n", id);
                    ok = false;
                } else if (!out.Set(id, std::move(sprite))) {
                    std::fprintf(stderr, "gfxbuild: sprite %u is given twice\n", id);
                    ok = false;
                }
            }
        }
        for (const json& range : manifest_.at("catalogue")) {
            for (uint32_t id = range.at(0); id <= range.at(1).get<uint32_t>(); ++id) {
                if (!out.Has(id)) {
                    std::fprintf(stderr, "gfxbuild: catalogue sprite %u has no picture\n", id);
                    ok = false;
                }
            }
        }
        return ok;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "gfxbuild: manifest: %s\n", ex.what());
        return false;
    }
}
