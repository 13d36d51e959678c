// SPDX-License-Identifier: GPL-3.0-or-later
// Title lettering: text rasterised with FreeType and dressed as gilded capitals.
#pragma once

#include "tools/spritebuild/Image.h"

#include <string>

// Renders the text with the font file as large as fits the box, filled with a vertical gradient from `top` to
// `bottom`, with a dark outline and a drop shadow, aligned "left", "right" or "centre" in the box; throws when
// the font cannot be read.
Image Lettering(const std::string& fontPath, const std::string& text, int width, int height, Rgba top, Rgba bottom,
                Rgba outline, const std::string& align);
