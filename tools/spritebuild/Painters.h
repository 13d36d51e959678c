// SPDX-License-Identifier: GPL-3.0-or-later
// The interface art the tool draws itself: tiles, frames, buttons, icons, flags, markers and cursors.
#pragma once

#include "tools/spritebuild/Image.h"
#include "tools/spritebuild/Palette.h"

#include <nlohmann/json.hpp>

class ContentContext;

// Draws the picture that a manifest entry's "draw" names, with the entry's parameters; throws ContentError,
// named by ctx, on an unknown painter or a missing or bad parameter.
Image Paint(const ContentContext& ctx, const nlohmann::json& entry, const Palette& palette);
