// SPDX-License-Identifier: GPL-3.0-or-later
// Movement range and approach: a group's distance wave, the cell it heads for beyond its reach, and the chain
// of move and turn actions that walks it to a cell.
#pragma once

#include "combat/iBattleAct.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iBattleGroup;

// Resets the group's distance map and runs its wave from its cells, marking the cells it reaches this turn
// in its passability map. wholeField lets the wave run past the group's speed (a goal beyond this turn);
// then a walker pays 20 steps more for leaving a moat cell, where it otherwise stops.
void ComputeDistances(iBattleGroup& group, bool wholeField);

// For a goal whose distance lies beyond this turn (after a whole-field wave): the cell and facing the group
// moves to this turn on its way there. A flyer takes the reachable cell closest to the goal; a walker walks
// its path back until the rest fits its speed. Unchanged when the goal is within reach or no cell qualifies.
void FindApproachCell(const iBattleGroup& group, iPoint& cell, int32_t& facing);

// Inserts at the front of the list the moves and turns that walk the group along its wave's shortest path to
// the target head cell, arriving with the facing; a two-cell group that can only arrive turned the other way
// turns at the end when endTurned is set. False, with nothing inserted, when the wave never reached the target.
bool BuildMovePath(iBattleGroup& group, const iPoint& target, int32_t facing, bool endTurned, iBattleActList& list);
