// SPDX-License-Identifier: GPL-3.0-or-later
// Values that several records of the map and saved-game body share.
#include "world/RecordValues.h"

#include "shell/iDynBuffer.h"

bool ReadCount(iDynBuffer& stream, int32_t& value)
{
    uint32_t raw = 0;
    if (!stream.ReadValue(raw) || raw > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(raw);
    return true;
}
