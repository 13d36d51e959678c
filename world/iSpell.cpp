// SPDX-License-Identifier: GPL-3.0-or-later
// The spell factory.
#include "world/iSpell.h"

std::unique_ptr<iSpell> CreateSpell(uint16_t id)
{
    return std::make_unique<iSpell>(id);
}
