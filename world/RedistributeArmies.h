// SPDX-License-Identifier: GPL-3.0-or-later
// RedistributeArmies: pools two armies and deals their stacks out again, heaviest first.
#pragma once

#include <cstdint>

class iArmy;

// How a stack is weighed and what the second army keeps.
enum RedistributeFlags : uint32_t
{
    RF_VALUE = 0x1,    // weight = count x creature value
    RF_SPEED = 0x2,    // weight x (creature speed / 2)
    RF_KEEP_ONE = 0x4, // with a limit, the second army keeps at least one creature
};

// Stacks of one type are merged; with a limit above 0 the first army takes stacks in order of weight until
// its strength reaches the limit and the second takes the rest; with limit 0 the first takes the seven
// heaviest and the second the others. A stack that does not fit its army goes to the other one.
void RedistributeArmies(iArmy& first, iArmy& second, uint32_t flags, int64_t limit);
