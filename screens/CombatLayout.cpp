// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's cell under a point and the sector the pen points at.
#include "screens/CombatLayout.h"

#include <cstdlib>

namespace combatlayout {

iPoint CellUnderPoint(const iPoint& point)
{
    // The row comes first because its parity decides the sideways shift. Point (50, 60) gives row
    // 29 / 17 = 1, which is odd, and column (26 + 11) / 22 = 1.
    const int32_t y = (point.y - cGridOrigin.y) / cRowStep;
    const int32_t x = (point.x - cGridOrigin.x + (y & 1) * cCellWidth / 2) / cCellWidth;
    return {x, y};
}

int32_t AttackDirection(const iPoint& pen, const iPoint& target, uint16_t mask)
{
    const iPoint box = CellBox(target);
    const int32_t dx = pen.x - (box.x + 10), dy = pen.y - (box.y + 9);
    const int32_t ax = std::abs(dx), ay = std::abs(dy);
    const auto offers = [mask](int32_t sector) { return (mask >> sector & 1) != 0; };
    int32_t d;
    if (ax > cAttackReach || ay > cAttackReach) {
        return -1;
    }
    // The side sectors are tried first, and only if the mask offers one of the pair.
    if ((offers(9) || offers(11)) && dx <= 0 && ay < -dx) {
        d = dy < 0 ? 11 : 9;
    } else if ((offers(3) || offers(5)) && dx > 0 && ay < dx) {
        d = dy < 0 ? 3 : 5;
    } else if (offers(1) && dy <= 0 && 3 * ax < -dy) {
        // The straight-up sector is a narrow wedge: dx 4, dy -15 passes as 12 < 15, while dx 6
        // falls through to sector 2.
        d = 1;
    } else if (dx <= 0 && dy <= 0 && -dx < -dy) {
        d = 0;
    } else if (dx > 0 && dy <= 0 && dx < -dy) {
        d = 2;
    } else if (offers(7) && dy > 0 && 3 * ax < dy) {
        d = 7;
    } else if (dx <= 0) {
        d = dy > 0 && -dx < dy ? 8 : 10;
    } else {
        d = dy > 0 && dx < dy ? 6 : 4;
    }
    // The branches above may pick a sector the mask lacks, which then counts as none.
    return offers(d) ? d : -1;
}

} // namespace combatlayout
