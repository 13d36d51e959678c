// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of other screens that the combat screen's tool bar opens: the spell book and the settings.
#pragma once

#include <cstdint>

class iHero;
class iViewMgr;

// The spell the hero chooses from its book to cast in battle, or -1 when it cast nothing.
int32_t ChooseBattleSpell(iViewMgr* viewMgr, iHero& hero);
// The game's settings, modally.
void ShowCombatSettings(iViewMgr* viewMgr);
