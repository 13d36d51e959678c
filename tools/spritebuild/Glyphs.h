// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's vocabulary of drawn symbols (arrows, swords, shields...) for buttons, icons and marks.
#pragma once

#include "tools/spritebuild/Image.h"

#include <string>

// Draws the named symbol filling the picture in the given colour (and a darker shade for its details);
// false for an unknown name.
bool DrawGlyph(Image& image, const std::string& name, Rgba colour, Rgba shade);
