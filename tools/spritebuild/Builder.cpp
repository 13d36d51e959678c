// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the manifest's groups into jobs, running them on a pool of threads and collecting the sprites.
#include "tools/spritebuild/Builder.h"

#include "tools/spritebuild/BuildContext.h"
#include "tools/spritebuild/PlainSprites.h"
#include "tools/spritebuild/SpriteSets.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>

using nlohmann::json;

namespace {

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
        BuildContext ctx{sources, palette};
        std::vector<BuildJob> jobs;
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

        std::vector<BuildOutput> results(jobs.size());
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
