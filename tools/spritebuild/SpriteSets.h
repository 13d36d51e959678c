// SPDX-License-Identifier: GPL-3.0-or-later
// Generated sets of sprites: the terrain diamonds, hero figures, creatures and roads and rivers.
#pragma once

#include "tools/spritebuild/BuildContext.h"

// Terrain tiles with their variants, corner masks, beach tiles and fog shapes.
void AddTerrain(const nlohmann::json& g, BuildContext& ctx, std::vector<BuildJob>& jobs);
// Hero figures: eight facings of nine frames (standing, then an eight-step walk) per hero class.
void AddHeroes(const nlohmann::json& g, BuildContext& ctx, std::vector<BuildJob>& jobs);
// Creatures: five poses each facing right and left, and their mini icons.
void AddCreatures(const nlohmann::json& g, BuildContext& ctx, std::vector<BuildJob>& jobs);
// Roads and rivers: sixteen cells per kind, one for each set of neighbours.
void AddPaths(const nlohmann::json& kinds, BuildContext& ctx, std::vector<BuildJob>& jobs);
