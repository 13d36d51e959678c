// SPDX-License-Identifier: GPL-3.0-or-later
// Source pictures and the colour treatments shared by every kind of manifest entry.
#include "tools/spritebuild/BuildContext.h"

#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/TarMember.h"
#include "tools/spritebuild/Treatments.h"

#include <stdexcept>

using nlohmann::json;

Sources::Sources(const json& roots)
{
    for (auto& [name, folder] : roots.items()) {
        roots_[name] = folder;
    }
}

std::string Sources::Path(const std::string& name) const
{
    const size_t colon = name.find(':');
    auto root = colon == std::string::npos ? roots_.end() : roots_.find(name.substr(0, colon));
    if (root == roots_.end()) {
        throw std::runtime_error("source without a known root: " + name);
    }
    return root->second + "/" + name.substr(colon + 1);
}

const Image& Sources::Get(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = cache_.find(name);
    if (it != cache_.end()) {
        return it->second;
    }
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
