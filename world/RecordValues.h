// SPDX-License-Identifier: GPL-3.0-or-later
// Values that several records of the map and saved-game body share.
#pragma once

#include <cstdint>

class iDynBuffer;

// A u32 count that must fit the signed counts the rules keep; false on a short read or a larger value.
bool ReadCount(iDynBuffer& stream, int32_t& value);
