// SPDX-License-Identifier: GPL-3.0-or-later
// Compiling the objects of a scenario source: pick-up items, monsters, map events and timed events.
#pragma once

#include "shell/iGrid2D.h"
#include "tools/mapbuild/MapSource.h"

#include <nlohmann/json.hpp>

class iGameWorld;

// Adds the source's objects to the world. Every object must stand on a cell that a hero can enter, one object
// to a cell, and all of them must be reachable from each other over such cells (blocked: 1 where a hero
// cannot go). Throws MapSourceError.
void CompileObjects(const nlohmann::json& source, const GameDataNames& names, iGameWorld& world,
                    const iGrid2D<uint8_t>& blocked);
