// SPDX-License-Identifier: GPL-3.0-or-later
// Builds font file images in memory for the font tests.
#pragma once

#include "kdmlib/iFontFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A font file image. Glyph i's cell has ink down its first glyph column on the rows where bit r of (i + 1)
// is set (row r + 1 of the cell) and a shadow pixel right of each ink pixel, so a drawn glyph tells its index.
struct FontTestImage
{
    uint8_t height = 8;
    uint8_t baseline = 7;
    std::vector<uint8_t> widths;

    explicit FontTestImage(uint32_t count = cFontGlyphCount)
    {
        for (uint32_t i = 0; i < count; ++i) {
            widths.push_back(static_cast<uint8_t>(3 + i % 4));
        }
    }

    std::vector<uint8_t> Bytes() const
    {
        const uint32_t count = static_cast<uint32_t>(widths.size());
        std::vector<uint8_t> bytes{'K', 'D', 'M', 'F'};
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(count >> shift));
        }
        bytes.push_back(height);
        bytes.push_back(baseline);
        bytes.insert(bytes.end(), widths.begin(), widths.end());
        uint32_t sheetWidth = 0;
        for (uint8_t w : widths) {
            sheetWidth += w + 2u;
        }
        std::vector<uint8_t> sheet(static_cast<size_t>(sheetWidth) * (height + 2u), cFontTransparent);
        uint32_t x = 0;
        for (uint32_t i = 0; i < count; ++i) {
            for (uint32_t r = 0; widths[i] >= 2 && r < height && r < 16; ++r) {
                if ((i + 1) >> r & 1) {
                    sheet[(r + 1) * sheetWidth + x + 1] = cFontInk;
                    sheet[(r + 1) * sheetWidth + x + 2] = cFontShadow;
                }
            }
            x += widths[i] + 2u;
        }
        bytes.insert(bytes.end(), sheet.begin(), sheet.end());
        return bytes;
    }
};
