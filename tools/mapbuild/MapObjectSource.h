// SPDX-License-Identifier: GPL-3.0-or-later
// Compiling the objects of a scenario source: constructions, heroes, pick-up items, monsters and events.
#pragma once

#include "shell/iGrid2D.h"
#include "tools/mapbuild/MapSource.h"

#include <nlohmann/json.hpp>

class iGameData;
class iGameWorld;

// Adds the source's objects to the world. Every object must stand on a cell that a hero can enter, one object
// to a cell; constructions cover only land that nothing else takes, and their entrances, like every other
// object, must be reachable from the first object over free land (blocked: 1 where a hero cannot go). Gates
// come in pairs. Throws MapSourceError.
void CompileObjects(const nlohmann::json& source, const GameDataNames& names, iGameData& data, iGameWorld& world,
                    iGrid2D<uint8_t>& blocked);
