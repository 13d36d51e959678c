// SPDX-License-Identifier: GPL-3.0-or-later
// The spell book and the settings opened from the combat screen.
#include "screens/CombatScreenDialogs.h"

// STAND-IN until the spell casting dialog (issue 27) is in main: the book then opens here in its battle mode.
int32_t ChooseBattleSpell(iViewMgr*, iHero&)
{
    return -1;
}

// STAND-IN until the settings dialog (issue 24) is in main: it then runs here modally.
void ShowCombatSettings(iViewMgr*) {}
