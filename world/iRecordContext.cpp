// SPDX-License-Identifier: GPL-3.0-or-later
// iRecordContext: the checks record readers share.
#include "world/iRecordContext.h"

#include "shell/iDynBuffer.h"

bool iRecordContext::ReadCell(iDynBuffer& stream, iPoint& cell) const
{
    if (stream.GetRemaining() < 4) {
        return false;
    }
    cell = stream.ReadPoint();
    return IsOnMap(cell);
}
