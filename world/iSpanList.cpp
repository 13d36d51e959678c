// SPDX-License-Identifier: GPL-3.0-or-later
// iSpanList: discs drawn with the integer midpoint circle.
#include "world/iSpanList.h"

#include <algorithm>
#include <array>
#include <memory>

// The radius is clamped before it indexes the cache, so a negative one gives the disc of radius 0,
// a single cell.
const iSpanList& iSpanList::Disc(int32_t radius)
{
    static std::array<std::unique_ptr<iSpanList>, cMaxRadius + 1> discs;
    std::unique_ptr<iSpanList>& disc = discs[static_cast<uint32_t>(std::clamp(radius, 0, cMaxRadius))];
    if (!disc) {
        disc.reset(new iSpanList(std::clamp(radius, 0, cMaxRadius)));
    }
    return *disc;
}

iSpanList::iSpanList(int32_t radius)
{
    // Each call emits one full row, mirrored about dx = 0. Radius 2 gives rows 0, -1, 1, -2, 2
    // with half widths 2, 2, 2, 1, 1.
    const auto row = [this](int32_t dy, int32_t half) {
        m_spans.PushBack({static_cast<int16_t>(dy), static_cast<int16_t>(-half), static_cast<int16_t>(half)});
    };
    int32_t x = 0;
    int32_t y = radius;
    int32_t d = 1 - radius;
    int32_t dE = 3;
    int32_t dSE = 5 - 2 * radius;
    while (x <= y) {
        row(-x, y);
        if (x != 0) {
            row(x, y);
        }
        if (d < 0) {
            d += dE;
            dE += 2;
            dSE += 2;
        } else {
            // Rows -y and y are emitted only when y is about to shrink, as x is then their widest
            // reach; at x == y the calls above have already made them.
            if (x != y) {
                row(-y, x);
                if (y != 0) {
                    row(y, x);
                }
            }
            d += dSE;
            dE += 2;
            dSE += 4;
            --y;
        }
        ++x;
    }
}
