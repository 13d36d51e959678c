// SPDX-License-Identifier: GPL-3.0-or-later
// iObjTemplate: placements and the covered cells they add.
#include "world/iObjTemplate.h"

#include "world/iAvatar.h"

#include <limits>

namespace {

// Builds a construction's placements and covered cells from avatars, refusing a shifted cell that
// would not fit in 16 bits.
bool FitsOffset(int32_t v)
{
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

} // namespace

bool iObjTemplate::AddAvatar(uint16_t index, const iAvatar& avatar, int16_t dx, int16_t dy)
{
    // All cells are checked before the first PushBack, so a refusal leaves both lists untouched.
    // The sums are wider than 16 bits: 32767 + 1 gives 32768 and is refused instead of wrapping.
    for (const iAvatarCell& cell : avatar.cells)
        if (!FitsOffset(cell.dx + dx) || !FitsOffset(cell.dy + dy))
            return false;
    m_placements.PushBack({index, dx, dy});
    for (const iAvatarCell& cell : avatar.cells)
        m_covered.PushBack({int16_t(cell.dx + dx), int16_t(cell.dy + dy)});
    return true;
}
