// SPDX-License-Identifier: GPL-3.0-or-later
// An army written as a list of stacks, for tests of every folder.
#pragma once

#include "world/iArmy.h"

#include <initializer_list>

// The stacks fill the army's slots from the first.
inline iArmy ArmyOf(std::initializer_list<iArmyStack> stacks)
{
    iArmy army;
    int32_t slot = 0;
    for (const iArmyStack& stack : stacks) {
        army.SetStack(slot++, stack.type, stack.count);
    }
    return army;
}
