// SPDX-License-Identifier: GPL-3.0-or-later
// What the text composer needs of the sprite manager to measure and draw in-line sprites.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

class iDib;

// In-line sprites are sprites of bank 0, named by their 16-bit index in the text.
class iTextSprites
{
public:
    virtual ~iTextSprites() = default;
    // False for an index past the bank's count: texts come from map files, so any index can reach here.
    virtual bool Has(uint16_t index) const = 0;
    virtual iSize GetSize(uint16_t index) const = 0;
    virtual void Draw(uint16_t index, iDib& surface, const iPoint& pos) const = 0;
    // Alpha 0..64, 64 opaque.
    virtual void DrawAlpha(uint16_t index, iDib& surface, const iPoint& pos, uint8_t alpha) const = 0;
};
