// SPDX-License-Identifier: GPL-3.0-or-later
// The gamma table: every RGB565 colour mapped to its brightened colour, applied to each pixel of a flip.
#pragma once

#include <cstdint>
#include <vector>

class iGammaTable
{
public:
    iGammaTable(); // gamma 1.0: the identity

    // Level i of a 5-bit channel becomes floor(i ^ gamma), at most 31; of the 6-bit green, at most 63.
    void Build(float gamma);
    uint16_t operator[](uint16_t colour) const { return m_table[colour]; }

    // Copies width x height pixels through the table, row by row.
    void CopyRows(const uint16_t* source, uint32_t sourceStride, uint32_t width, uint32_t height, uint8_t* target,
                  int32_t targetPitch) const;

private:
    std::vector<uint16_t> m_table; // 65536 entries, 128 KB
};
