// SPDX-License-Identifier: GPL-3.0-or-later
// The settings opened from the combat screen.
#include "screens/CombatScreenDialogs.h"

// STAND-IN until the settings dialog (issue 24) is in main: it then runs here modally.
void ShowCombatSettings(iViewMgr*) {}
