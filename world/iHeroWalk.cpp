// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's walk along its route and what it meets on the way.
#include "world/iHero.h"

bool iHero::Step()
{
    return false; // the walk comes with the route finder
}
