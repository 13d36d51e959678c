// SPDX-License-Identifier: GPL-3.0-or-later
// iSpanList: a shape on the map grid as one horizontal span of cells per row (the discs of sight).
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

// Row dy covers the cells dx = x1 to x2 inclusive.
struct iSpan
{
    int16_t dy;
    int16_t x1;
    int16_t x2;
};

class iSpanList
{
public:
    // Past this radius a disc around any map cell covers every corner of the largest fog grid, so larger
    // radii give the same reveal.
    static constexpr int32_t cMaxRadius = 512;

    // The disc of the radius (clamped to 0 .. cMaxRadius): 2 x radius + 1 symmetric spans, one for each row
    // from -radius to radius, in the order the midpoint circle produces them. Each disc is made once and kept.
    static const iSpanList& Disc(int32_t radius);

    const iSpan* begin() const { return m_spans.begin(); }
    const iSpan* end() const { return m_spans.end(); }
    uint32_t GetCount() const { return m_spans.GetSize(); }

private:
    explicit iSpanList(int32_t radius);

    iDynArray<iSpan> m_spans;
};
