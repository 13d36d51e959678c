// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's stand-in for what players do in their castles.
#pragma once

class iPlayer;

// In every castle of the player, in list order: a hero is hired when the player has none, the first building
// the castle can build is built, and every creature the player can pay for is recruited into the garrison,
// the highest dwelling first.
void WorkCastles(iPlayer& player);
