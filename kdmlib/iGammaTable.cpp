// SPDX-License-Identifier: GPL-3.0-or-later
// The gamma table.
#include "kdmlib/iGammaTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Recolours 16-bit pixels through a lookup table, so that a copy costs one read per pixel however
// the gamma was computed. Build fills the table and CopyRows reads it; the constructor builds
// gamma 1, so the table is usable at once.
iGammaTable::iGammaTable() : m_table(65536)
{
    Build(1.0f);
}

void iGammaTable::Build(float gamma)
{
    uint16_t five[32], six[64];
    const auto level = [gamma](int i, int top) {
        const double raised = std::pow(static_cast<double>(i), static_cast<double>(gamma));
        // The limit is applied while the value is still a double, as it may not fit 16 bits. With
        // gamma 1.2, level 10 gives 15.8 and becomes 15; level 31 gives 61.6 and becomes 31.
        return static_cast<uint16_t>(std::min<double>(std::floor(raised), top));
    };
    for (int i = 0; i < 32; ++i) {
        five[i] = level(i, 31);
    }
    for (int i = 0; i < 64; ++i) {
        six[i] = level(i, 63);
    }
    // Blue uses the red table.
    for (uint32_t c = 0; c < 65536; ++c) {
        m_table[c] = static_cast<uint16_t>(five[c >> 11] << 11 | six[(c >> 5) & 0x3F] << 5 | five[c & 0x1F]);
    }
}

void iGammaTable::CopyRows(const uint16_t* source, uint32_t sourceStride, uint32_t width, uint32_t height,
                           uint8_t* target, int32_t targetPitch) const
{
    const uint16_t* table = m_table.data();
    for (uint32_t y = 0; y < height; ++y) {
        const uint16_t* from = source + static_cast<size_t>(y) * sourceStride;
        // sourceStride counts pixels, targetPitch bytes; the signed cast lets a negative pitch
        // step upwards.
        uint16_t* to = reinterpret_cast<uint16_t*>(target + static_cast<std::ptrdiff_t>(y) * targetPitch);
        for (uint32_t x = 0; x < width; ++x) {
            to[x] = table[from[x]];
        }
    }
}
