// SPDX-License-Identifier: GPL-3.0-or-later
// Source pictures and the colour treatments shared by every kind of manifest entry.
#include "tools/spritebuild/BuildContext.h"

#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/TarMember.h"
#include "tools/spritebuild/Treatments.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include <stdexcept>

using nlohmann::json;

// Finds, decodes and keeps source pictures, and applies the colour changes a manifest entry asks
// for. The constructor fills the table of roots, Path uses it to turn a name into a file path, and
// Get calls Path on a cache miss before reading and decoding. The mutex guards the cache; the
// roots do not change after construction.
Sources::Sources(const json& roots, const ContentContext& ctx)
{
    for (auto& [name, folder] : roots.items()) {
        roots_[name] = ctx.StringValue(folder, "root \"" + name + "\"");
    }
}

std::string Sources::Path(const std::string& name) const
{
    // Only the first colon splits: with root a at /art, "a:b:c" gives /art/b:c. A name without a
    // colon fails like an unknown root.
    const size_t colon = name.find(':');
    auto root = colon == std::string::npos ? roots_.end() : roots_.find(name.substr(0, colon));
    if (root == roots_.end()) {
        throw std::runtime_error("source without a known root: " + name);
    }
    return root->second + "/" + name.substr(colon + 1);
}

const Image& Sources::Get(const std::string& name)
{
    // Held through reading and decoding, so two jobs cannot decode the same picture twice.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = cache_.find(name);
    if (it != cache_.end()) {
        return it->second;
    }
    Image image;
    const size_t hash = name.find('#');
    std::vector<uint8_t> bytes;
    try {
        if (hash == std::string::npos) {
            bytes = ReadContentFile(Path(name));
        } else if (!ReadTarMember(Path(name.substr(0, hash)), name.substr(hash + 1), bytes)) {
            throw std::runtime_error("cannot load " + name + ": the archive has no such member");
        }
    } catch (const ContentError& e) {
        throw std::runtime_error("cannot load " + name + ": " + e.what()); // it names the path at fault
    }
    if (!image.LoadPng(bytes, name)) {
        throw std::runtime_error("cannot load " + name);
    }
    // The reference outlives the lock because std::map does not move its elements and none are
    // erased here.
    return cache_.emplace(name, std::move(image)).first->second;
}

void ApplyColourTreatments(const ContentContext& ctx, const json& e, Image& img)
{
    if (e.contains("desaturate")) {
        Desaturate(img, static_cast<float>(ctx.Number(e, "desaturate", 0, 1)));
    }
    // Tinting comes second, or a full desaturate would remove the tint's colour again.
    if (e.contains("tint")) {
        const json& t = ctx.List(e, "tint", 3);
        const auto factor = [&](int i) { return static_cast<float>(ctx.NumberValue(t[i], 0, 16, "\"tint\"")); };
        Tint(img, factor(0), factor(1), factor(2));
    }
}
