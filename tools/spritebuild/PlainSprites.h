// SPDX-License-Identifier: GPL-3.0-or-later
// Plain manifest entries: one sprite each, from a source picture, lettering or a painter, with its treatments.
#pragma once

#include "tools/spritebuild/BuildContext.h"

// Adds the job that makes the entry's sprite.
void AddPlain(const nlohmann::json& e, BuildContext& ctx, std::vector<BuildJob>& jobs);
