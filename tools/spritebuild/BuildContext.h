// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the builder shares: the source pictures, the palette and the parallel jobs.
#pragma once

#include "tools/spritebuild/Image.h"
#include "tools/spritebuild/Palette.h"
#include "tools/spritebuild/SpriteEncoder.h"
#include "tools/support/ContentContext.h"

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// The sprites one job makes, by id.
using BuildOutput = std::vector<std::pair<uint32_t, Sprite>>;

// One job of the build: the manifest entry it makes, which every message of the job names, and the work.
struct BuildJob
{
    ContentContext ctx;
    std::function<void(const ContentContext&, BuildOutput&)> make;
};

// Source pictures by name ("wesnoth:units/x.png", or "root:archive.tar#member.png" for a picture inside a tar
// archive), each decoded once; safe to use from every job at once.
class Sources
{
public:
    // The manifest's "roots": a folder for each root name; throws ContentError, named by ctx, for a bad one.
    Sources(const nlohmann::json& roots, const ContentContext& ctx);

    // The file a source name stands for; throws for an unknown root.
    std::string Path(const std::string& name) const;
    // The decoded picture; throws when it cannot be read.
    const Image& Get(const std::string& name);

private:
    std::map<std::string, std::string> roots_;
    std::map<std::string, Image> cache_;
    std::mutex mutex_;
};

struct BuildContext
{
    std::string file; // the manifest's name, for messages
    Sources& sources;
    const Palette& palette;

    // The place in the manifest that messages name.
    ContentContext Entry(const std::string& entry) const { return {file, entry}; }
};

// "desaturate" (0..1) and then "tint" (a factor per channel) of a manifest entry: for art shown in another colour.
void ApplyColourTreatments(const ContentContext& ctx, const nlohmann::json& e, Image& img);
