// SPDX-License-Identifier: GPL-3.0-or-later
// iFogMap: dimming, revealing discs and the corner masks the renderer and the rules read.
#include "world/iFogMap.h"

#include "world/iSpanList.h"

namespace {

// Grid offsets of a cell's corners, in mask-bit order.
constexpr int32_t cCornerDx[4] = {0, 1, 1, 0};
constexpr int32_t cCornerDy[4] = {0, 0, 1, 1};

} // namespace

void iFogMap::DimVisible()
{
    if (!m_fogMode) {
        return;
    }
    uint8_t* cells = m_grid.GetCells();
    const uint32_t count = GetByteCount();
    for (uint32_t i = 0; i < count; ++i) {
        cells[i] = cells[i] == FOG_VISIBLE ? uint8_t{FOG_SEEN} : cells[i];
    }
}

void iFogMap::RevealDisc(const iPoint& cell, int32_t radius, bool cover)
{
    const uint8_t value = cover ? FOG_UNEXPLORED : FOG_VISIBLE;
    const uint32_t width = static_cast<uint32_t>(m_grid.GetWidth());
    const uint32_t height = static_cast<uint32_t>(m_grid.GetHeight());
    uint8_t* cells = m_grid.GetCells();
    for (const iSpan& span : iSpanList::Disc(radius)) {
        // A span of cells covers the corner rows dy and dy + 1 and the corner columns x1 to x2 + 1.
        for (int32_t row = 0; row < 2; ++row) {
            const uint32_t gy = static_cast<uint32_t>(cell.y + span.dy + row + cMargin);
            if (gy >= height) {
                continue;
            }
            uint8_t* line = cells + gy * width;
            for (int32_t dx = span.x1; dx <= span.x2 + 1; ++dx) {
                const uint32_t gx = static_cast<uint32_t>(cell.x + dx + cMargin);
                if (gx < width) {
                    line[gx] = value;
                }
            }
        }
    }
}

bool iFogMap::GetCornerMasks(const iPoint& cell, uint32_t& unexplored, uint32_t& notVisible) const
{
    unexplored = 0;
    notVisible = 0;
    const uint32_t width = static_cast<uint32_t>(m_grid.GetWidth());
    const uint32_t height = static_cast<uint32_t>(m_grid.GetHeight());
    for (int32_t corner = 0; corner < 4; ++corner) {
        const uint32_t gx = static_cast<uint32_t>(cell.x + cCornerDx[corner] + cMargin);
        const uint32_t gy = static_cast<uint32_t>(cell.y + cCornerDy[corner] + cMargin);
        if (gx >= width || gy >= height) {
            continue;
        }
        const uint32_t bit = 1u << corner;
        switch (m_grid.GetCells()[gx + gy * width]) {
        case FOG_UNEXPLORED:
            unexplored |= bit;
            notVisible |= bit;
            break;
        case FOG_SEEN:
            notVisible |= m_fogMode ? bit : 0;
            break;
        default:
            break;
        }
    }
    return unexplored == 0 && notVisible == 0;
}

bool iFogMap::IsHidden(const iPoint& cell) const
{
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    GetCornerMasks(cell, unexplored, notVisible);
    return notVisible == cAllCorners;
}

bool iFogMap::IsUnexplored(const iPoint& cell) const
{
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    GetCornerMasks(cell, unexplored, notVisible);
    return unexplored == cAllCorners;
}
