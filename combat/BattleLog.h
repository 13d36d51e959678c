// SPDX-License-Identifier: GPL-3.0-or-later
// The mark-up of combat log lines: each line carries the colour of the side it speaks for.
#pragma once

#include "kdmlib/iString.h"

#include <cstdint>

class iBattleMember;

// "#FF99" ... "#FEE7" for player ids 0 to 5, "#FAAA" for a side without owner.
const char16_t* LogColourCode(int32_t ownerId);
// "#S0", the colour code of the side's owner, then the text.
iString SideLogLine(const iBattleMember& side, const iString& text);
