// SPDX-License-Identifier: GPL-3.0-or-later
// HashCell: integer mixing of the coordinates, then a look-up in the CRC-32 table.
#include "shell/HashCell.h"

#include <array>

namespace {

// The standard CRC-32 table of the reflected polynomial 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> cCrcTable = MakeCrcTable();

} // namespace

uint32_t HashCell(const iPoint& cell, uint32_t n)
{
    // Words wrap around; the shifts of x are arithmetic, the others logical.
    const uint32_t y = static_cast<uint32_t>(cell.y);
    const int32_t x = cell.x;
    uint32_t h = ~(y << 16) + static_cast<uint32_t>(x);
    h ^= static_cast<uint32_t>(x >> 5);
    h += y << 3;
    h ^= static_cast<uint32_t>(x >> 13);
    h += ~(y << 9);
    h ^= h >> 17;
    const uint32_t t = h ^ (h >> 8);
    h ^= t >> 8;
    return cCrcTable[h & 0xFF] % n;
}
