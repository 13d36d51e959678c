// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the sprite manifest and makes every sprite it names, in parallel.
#pragma once

#include "tools/spritebuild/GfxWriter.h"

#include <nlohmann/json.hpp>
#include <string>

class Builder
{
public:
    explicit Builder(nlohmann::json manifest) : manifest_(std::move(manifest)) {}

    // Makes every sprite; false (with messages on stderr) when a source is missing, an id is given twice
    // or an id of the manifest's catalogue has no picture.
    bool Build(GfxWriter& out, unsigned threads);

private:
    nlohmann::json manifest_;
};
