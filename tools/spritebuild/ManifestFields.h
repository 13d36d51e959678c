// SPDX-License-Identifier: GPL-3.0-or-later
// The checked fields of sprite manifest entries that every kind of entry shares: sizes, points, ids, colours.
#pragma once

#include "tools/spritebuild/Palette.h"
#include "tools/support/ContentContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>

// The largest side of a sprite a manifest may ask for (the screen is 320 x 240).
inline constexpr int cMaxSpriteSide = 1024;

// A side at the key: 1 to cMaxSpriteSide pixels.
int Side(const ContentContext& ctx, const nlohmann::json& e, const char* key);
int SideOr(const ContentContext& ctx, const nlohmann::json& e, const char* key, int fallback);
// [width, height] at the key, each a side.
std::pair<int, int> Dimensions(const ContentContext& ctx, const nlohmann::json& e, const char* key);
// [x, y] at the key, each within cMaxSpriteSide of 0.
std::pair<int, int> Point(const ContentContext& ctx, const nlohmann::json& e, const char* key);
// A sprite id at the key: 0 to 65535.
uint32_t SpriteId(const ContentContext& ctx, const nlohmann::json& e, const char* key);
// The palette colour the key names (or the fallback when the key is absent).
Rgba ColourAt(const ContentContext& ctx, const Palette& palette, const nlohmann::json& e, const char* key,
              const char* fallback, float alpha = 1);
// The team colour the key names (or the fallback when the key is absent).
const TeamColour& TeamAt(const ContentContext& ctx, const Palette& palette, const nlohmann::json& e, const char* key,
                         const char* fallback);
