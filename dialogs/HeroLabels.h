// SPDX-License-Identifier: GPL-3.0-or-later
// What the screens and dialogs that show a hero say of it: its header line, and its dialogs' frame colour.
#pragma once

#include "kdmlib/iString.h"

#include <cstdint>

class iHero;

// The class, the name and the level, in the mark-up of the hero screen's title, the meeting panels and the
// spell casting dialog.
iString HeroTitleText(const iHero& hero);
// The id of the hero's owner, or -1 (the neutral frame) for a hero without one.
int32_t HeroFrameColour(const iHero& hero);
