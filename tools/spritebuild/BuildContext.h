// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the builder shares: the source pictures, the palette and the parallel jobs.
#pragma once

#include "tools/spritebuild/Image.h"
#include "tools/spritebuild/Palette.h"
#include "tools/spritebuild/SpriteEncoder.h"

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// The sprites one job makes, by id.
using BuildOutput = std::vector<std::pair<uint32_t, Sprite>>;
using BuildJob = std::function<void(BuildOutput&)>;

// Source pictures by name ("wesnoth:units/x.png", or "root:archive.tar#member.png" for a picture inside a tar
// archive), each decoded once; safe to use from every job at once.
class Sources
{
public:
    explicit Sources(const nlohmann::json& roots);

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
    Sources& sources;
    const Palette& palette;
};

// "desaturate" (0..1) and then "tint" (a factor per channel) of a manifest entry: for art shown in another colour.
void ApplyColourTreatments(const nlohmann::json& e, Image& img);
