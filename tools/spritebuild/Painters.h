// SPDX-License-Identifier: GPL-3.0-or-later
// The interface art the tool draws itself: tiles, frames, buttons, icons, flags, markers and cursors.
#pragma once

#include "tools/spritebuild/Image.h"
#include "tools/spritebuild/Palette.h"

#include <nlohmann/json.hpp>

// Draws the picture that a manifest entry's "draw" names, with the entry's parameters; throws on an unknown
// painter or a missing parameter.
Image Paint(const nlohmann::json& entry, const Palette& palette);
