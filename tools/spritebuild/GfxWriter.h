// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the sprites of one sprite file by index and writes the file.
#pragma once

#include "tools/spritebuild/SpriteEncoder.h"

#include <optional>
#include <string>
#include <vector>

class GfxWriter
{
public:
    // False when the index is already taken (every id has one picture).
    bool Set(uint32_t index, Sprite sprite);
    bool Has(uint32_t index) const { return index < sprites_.size() && sprites_[index].has_value(); }
    uint32_t Count() const { return static_cast<uint32_t>(sprites_.size()); }

    // Writes the file with the safe writer (the old file stays until the new one is complete); ids without a
    // picture get an empty coded sprite.
    bool Write(const std::string& path) const;

private:
    std::vector<std::optional<Sprite>> sprites_;
};
