// SPDX-License-Identifier: GPL-3.0-or-later
// iRecordContext: the checks record readers share.
#include "world/iRecordContext.h"

#include "shell/iDynBuffer.h"
#include "world/iArtifactMgr.h"

// Checks record values against the map and the artifact data. An off-map cell has already been
// read and stored when ReadCell returns false.
bool iRecordContext::ReadCell(iDynBuffer& stream, iPoint& cell) const
{
    if (stream.GetRemaining() < 4) {
        return false;
    }
    cell = stream.ReadPoint();
    return IsOnMap(cell);
}

bool iRecordContext::IsArtifact(int32_t id) const
{
    // The range test comes before the cast, which would turn 65536 into id 0.
    return id >= 0 && id <= 0xFFFF && artifacts && artifacts->IsValid(static_cast<uint16_t>(id));
}
