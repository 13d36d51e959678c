// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in for a fought battle until the automatic battle exists: the stronger army wins. The headless
// driver and the game's battle launcher both settle battles by it.
#pragma once

struct iBattleInfo;

// The side whose army is stronger wins (the defender on equal strength); the loser loses every creature and
// the winner none, the winner's hero gains the loser's strength as experience, and both sides take the outcome
// as a battle fought to the end. The sides are deleted afterwards.
void ResolveBattleByStrength(iBattleInfo& info);
