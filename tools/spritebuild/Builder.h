// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the sprite manifest and makes every sprite it names, in parallel.
#pragma once

#include "tools/spritebuild/GfxWriter.h"

#include <nlohmann/json.hpp>
#include <string>

class Builder
{
public:
    // The manifest, and its file name, which every message names.
    Builder(nlohmann::json manifest, std::string file) : manifest_(std::move(manifest)), file_(std::move(file)) {}

    // Makes every sprite; false (with messages on stderr naming the entry and the field) when the manifest
    // breaks a rule, a source cannot be read, an id is given twice or an id of the catalogue has no picture.
    bool Build(GfxWriter& out, unsigned threads);

private:
    nlohmann::json manifest_;
    std::string file_;
};
