// SPDX-License-Identifier: GPL-3.0-or-later
// The game's settings as the combat screen's tool bar opens them.
#pragma once

class iViewMgr;

// The game's settings, modally.
void ShowCombatSettings(iViewMgr* viewMgr);
