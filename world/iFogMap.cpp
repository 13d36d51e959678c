// SPDX-License-Identifier: GPL-3.0-or-later
// iFogMap: dimming, revealing discs and the corner masks the renderer and the rules read.
#include "world/iFogMap.h"

#include "world/iSpanList.h"

#include <algorithm>

namespace {

// Grid offsets of a cell's corners, in mask-bit order.
constexpr int32_t cCornerDx[4] = {0, 1, 1, 0};
constexpr int32_t cCornerDy[4] = {0, 0, 1, 1};

} // namespace

// Visits only the m_inSight rectangle instead of the whole grid. That works because RevealDisc and
// the writable GetBytes widen the rectangle whenever corners may come into sight; new code that
// writes FOG_VISIBLE must do the same, or those corners would never dim.
void iFogMap::DimVisible()
{
    if (!m_fogMode) {
        return;
    }
    // Corners hold 0, 1 or 2, and v - v / 2 turns 2 into 1 and leaves the others; the loop runs in vector lanes.
    const uint32_t width = static_cast<uint32_t>(m_grid.GetWidth());
    for (int32_t y = m_inSight.y; y < m_inSight.y + m_inSight.h; ++y) {
        uint8_t* row = m_grid.GetCells() + static_cast<uint32_t>(y) * width + m_inSight.x;
        for (int32_t x = 0; x < m_inSight.w; ++x) {
            row[x] = static_cast<uint8_t>(row[x] - (row[x] >> 1));
        }
    }
    // No visible corner is left, so the next RevealDisc starts a new rectangle instead of growing
    // the old one.
    m_inSight = {};
}

void iFogMap::RevealDisc(const iPoint& cell, int32_t radius, bool cover)
{
    const uint8_t value = cover ? FOG_UNEXPLORED : FOG_VISIBLE;
    const uint32_t width = static_cast<uint32_t>(m_grid.GetWidth());
    const uint32_t height = static_cast<uint32_t>(m_grid.GetHeight());
    // Covering puts no corner in sight, so the rectangle need not grow.
    if (!cover) {
        const int32_t r = std::clamp(radius, 0, iSpanList::cMaxRadius);
        const int32_t x1 = std::max(cell.x + cMargin - r, 0);
        const int32_t y1 = std::max(cell.y + cMargin - r, 0);
        // The end is exclusive: one step for the cell's far corner, one to pass it. Cell 5 with
        // radius 3 gives x1 = 18 and x2 = 26, grid columns 18 to 25, which are the corners of
        // cells 2 to 8.
        const int32_t x2 = std::min(cell.x + cMargin + r + 2, m_grid.GetWidth());
        const int32_t y2 = std::min(cell.y + cMargin + r + 2, m_grid.GetHeight());
        if (x1 < x2 && y1 < y2) {
            if (m_inSight.IsEmpty()) {
                m_inSight = {x1, y1, x2 - x1, y2 - y1};
            } else {
                // The bounding box of both rectangles may take in corners outside either disc;
                // dimming leaves their 0 or 1 unchanged.
                const int32_t ux = std::min(m_inSight.x, x1);
                const int32_t uy = std::min(m_inSight.y, y1);
                m_inSight = {ux, uy, std::max(m_inSight.x + m_inSight.w, x2) - ux,
                             std::max(m_inSight.y + m_inSight.h, y2) - uy};
            }
        }
    }
    uint8_t* cells = m_grid.GetCells();
    for (const iSpan& span : iSpanList::Disc(radius)) {
        // A span of cells covers the corner rows dy and dy + 1 and the corner columns x1 to x2 + 1.
        for (int32_t row = 0; row < 2; ++row) {
            // A negative coordinate becomes a huge unsigned value, so a single comparison rejects
            // both sides of the grid.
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

// In fog mode, corners visible, seen, unexplored, visible give unexplored = 4 and notVisible = 2 +
// 4 = 6. Without fog mode the seen corner counts as in sight and notVisible is 4. A cell wholly
// off the grid leaves both masks 0 and returns true.
bool iFogMap::GetCornerMasks(const iPoint& cell, uint32_t& unexplored, uint32_t& notVisible) const
{
    unexplored = 0;
    notVisible = 0;
    uint8_t corners[4];
    const uint32_t present = Corners(cell, corners);
    for (int32_t corner = 0; corner < 4; ++corner) {
        const uint32_t bit = 1u << corner;
        if ((present & bit) == 0) {
            continue;
        }
        if (corners[corner] == FOG_UNEXPLORED) {
            unexplored |= bit;
            notVisible |= bit;
        } else if (corners[corner] == FOG_SEEN && m_fogMode) {
            notVisible |= bit;
        }
    }
    return unexplored == 0 && notVisible == 0;
}

uint32_t iFogMap::Corners(const iPoint& cell, uint8_t (&corners)[4]) const
{
    const uint32_t width = static_cast<uint32_t>(m_grid.GetWidth());
    const uint32_t height = static_cast<uint32_t>(m_grid.GetHeight());
    const uint32_t gx = static_cast<uint32_t>(cell.x + cMargin);
    const uint32_t gy = static_cast<uint32_t>(cell.y + cMargin);
    uint32_t present = 0;
    for (int32_t corner = 0; corner < 4; ++corner) {
        // Unsigned wrap-around is relied on here: cell.x = -17 makes gx the largest value, and
        // adding 1 brings it to column 0, so the cell's right-hand corners still count.
        const uint32_t x = gx + static_cast<uint32_t>(cCornerDx[corner]);
        const uint32_t y = gy + static_cast<uint32_t>(cCornerDy[corner]);
        // Zero is also FOG_UNEXPLORED, so callers must consult the returned mask to tell an absent
        // corner from an unexplored one.
        corners[corner] = 0;
        if (x < width && y < height) {
            corners[corner] = m_grid.GetCells()[x + y * width];
            present |= 1u << corner;
        }
    }
    return present;
}

bool iFogMap::IsHiddenAtEdge(const iPoint& cell) const
{
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    GetCornerMasks(cell, unexplored, notVisible);
    // An absent corner sets no bit, so a cell that reaches over the edge never counts as hidden.
    return notVisible == cAllCorners;
}

bool iFogMap::IsUnexploredAtEdge(const iPoint& cell) const
{
    uint32_t unexplored = 0;
    uint32_t notVisible = 0;
    GetCornerMasks(cell, unexplored, notVisible);
    return unexplored == cAllCorners;
}
