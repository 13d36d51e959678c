// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the manifest's groups into jobs, running them on a pool of threads and collecting the sprites.
#include "tools/spritebuild/Builder.h"

#include "tools/spritebuild/BuildContext.h"
#include "tools/spritebuild/PlainSprites.h"
#include "tools/spritebuild/SpriteSets.h"

#include <atomic>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

using nlohmann::json;

namespace {

// Makes the sprites of a manifest and puts them into a GfxWriter. Build first turns the groups
// into a list of jobs and checks the catalogue ranges, then lets the threads work through the
// list, and after joining them merges the results on the calling thread, where IsBlank helps to
// refuse pictures with nothing to show. A ContentError before the threads start ends the build at
// once, while faults of single jobs are collected so that one run reports them all.
bool IsBlank(const Sprite& sprite)
{
    // A sprite that is not coded has no runs to walk, so it counts as blank only without any
    // words.
    if (!sprite.desc.IsCoded()) {
        return sprite.words.empty();
    }
    // The walk starts after word 0, which is not read as a run. Each run is a header word followed
    // by RunCount words; the first count above 0 settles the answer, so a blank sprite is one
    // whose headers all count 0.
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
        const ContentContext top(file_, "the manifest");
        if (!manifest_.is_object()) {
            top.Fail("the manifest must be a JSON object");
        }
        Sources sources(top.Object(manifest_, "roots"), ContentContext(file_, "roots"));
        const Palette palette = Palette::FromJson(top.Object(manifest_, "palette"), ContentContext(file_, "palette"));
        // Holds references to sources and palette, so it must not be used after Build returns.
        BuildContext build{file_, sources, palette};
        std::vector<BuildJob> jobs;
        const json& groups = top.Array(manifest_, "groups");
        for (size_t i = 0; i < groups.size(); ++i) {
            const json& g = groups[i];
            const ContentContext group(file_, "group " + std::to_string(i));
            if (!g.is_object()) {
                group.Fail("a group must be an object");
            }
            for (const json& e : group.ArrayOr(g, "sprites")) {
                AddPlain(e, build, jobs);
            }
            if (g.contains("terrain")) {
                AddTerrain(group.Object(g, "terrain"), build, jobs);
            }
            if (g.contains("heroes")) {
                AddHeroes(group.Object(g, "heroes"), build, jobs);
            }
            if (g.contains("paths")) {
                AddPaths(group.Array(g, "paths"), build, jobs);
            }
            if (g.contains("creatures")) {
                AddCreatures(group.Object(g, "creatures"), build, jobs);
            }
        }
        // The catalogue is checked before the work, so a bad range costs nothing.
        std::vector<std::pair<uint32_t, uint32_t>> catalogue;
        const json& ranges = top.Array(manifest_, "catalogue");
        for (size_t i = 0; i < ranges.size(); ++i) {
            const ContentContext range(file_, "catalogue range " + std::to_string(i));
            if (!ranges[i].is_array() || ranges[i].size() != 2) {
                range.Fail("a range is [first id, last id]");
            }
            const int64_t first = range.IntValue(ranges[i][0], 0, SpriteFile::cMaxSprites - 1, "the first id");
            // The first id is the lower limit for the last, so [5, 5] is a range of one sprite and
            // [5, 4] is refused.
            const int64_t last = range.IntValue(ranges[i][1], first, SpriteFile::cMaxSprites - 1, "the last id");
            catalogue.emplace_back(static_cast<uint32_t>(first), static_cast<uint32_t>(last));
        }

        // One slot for each job, sized before the threads start and not resized later. A worker
        // writes only to the slots of the job it has drawn, so neither vector needs a lock.
        std::vector<BuildOutput> results(jobs.size());
        std::vector<std::string> errors(jobs.size());
        std::atomic<size_t> next{0};
        auto worker = [&] {
            // The atomic counter hands out each index once. With 3 jobs and 2 threads, whichever
            // thread is free first takes job 2; both then draw 3 or more and stop.
            for (size_t i; (i = next++) < jobs.size();) {
                // An exception leaving a thread's function would end the whole program, so each is
                // kept as text for the calling thread to print.
                try {
                    jobs[i].make(jobs[i].ctx, results[i]);
                } catch (const ContentError& ex) {
                    errors[i] = ex.what(); // names the entry and the field
                } catch (const std::bad_alloc&) {
                    errors[i] = jobs[i].ctx.Message("not enough memory to make it");
                } catch (const std::exception& ex) {
                    errors[i] = jobs[i].ctx.Message(ex.what()); // a source, font or colour at fault
                }
            }
        };
        std::vector<std::thread> pool;
        // The calling thread only waits, so threads must be at least 1 for any job to run.
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(worker);
        }
        // Joining makes the workers' results visible here and must come before they are read.
        for (std::thread& t : pool) {
            t.join();
        }

        bool ok = true;
        // Merging in job order keeps the messages, and the choice of which duplicate is refused,
        // independent of how the threads were timed.
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (!errors[i].empty()) {
                std::fprintf(stderr, "gfxbuild: %s\n", errors[i].c_str());
                ok = false;
            }
            for (auto& [id, sprite] : results[i]) {
                const std::string what = "the picture of id " + std::to_string(id);
                // The order matters: empty words are tested first because IsBlank would call an
                // uncoded one blank, and Set comes last because it takes the sprite away. A faulty
                // sprite therefore never occupies its id.
                const std::string fault = sprite.words.empty() ? what + " is too large to encode"
                                          : IsBlank(sprite)    ? what + " has no opaque pixel"
                                          : !out.Set(id, std::move(sprite))
                                              ? "the id " + std::to_string(id) + " is given twice"
                                              : "";
                if (!fault.empty()) {
                    std::fprintf(stderr, "gfxbuild: %s\n", jobs[i].ctx.Message(fault).c_str());
                    ok = false;
                }
            }
        }
        for (const auto& [first, last] : catalogue) {
            for (uint32_t id = first; id <= last; ++id) {
                // An id whose sprite was refused above has no picture either, so it can be
                // reported a second time here.
                if (!out.Has(id)) {
                    std::fprintf(stderr, "gfxbuild: %s: catalogue sprite %u has no picture\n", file_.c_str(), id);
                    ok = false;
                }
            }
        }
        return ok;
    } catch (const ContentError& ex) {
        std::fprintf(stderr, "gfxbuild: %s\n", ex.what());
        return false;
    }
}
