// SPDX-License-Identifier: GPL-3.0-or-later
// iFogMap: a player's fog of war, one value per corner point of the map with a margin of 16 on every side.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iGrid2D.h"

#include <cstdint>

enum FogValue : uint8_t
{
    FOG_UNEXPLORED,
    FOG_SEEN,
    FOG_VISIBLE,
};

// The corner point (px, py) of the map is grid entry (px + 16, py + 16). The corners of cell (x, y) are, by
// mask bit: 1 the point (x, y), 2 (x + 1, y), 4 (x + 1, y + 1), 8 (x, y + 1).
class iFogMap
{
public:
    static constexpr int32_t cMargin = 16;
    static constexpr uint32_t cAllCorners = 15;

    // Sizes the grid to (width + 32) x (height + 32) unexplored corners. fogMode: corners seen before are
    // shown dimmed (the fog-of-war setting); without it what was once in sight stays in sight.
    bool Init(int32_t width, int32_t height, bool fogMode)
    {
        m_fogMode = fogMode;
        m_inSight = {};
        return m_grid.Init(width + 2 * cMargin, height + 2 * cMargin);
    }

    // In fog mode every corner in sight becomes seen before.
    void DimVisible();
    // The corners of every cell of the disc around the cell come into sight, or become unexplored with cover.
    // Corners off the grid are skipped.
    void RevealDisc(const iPoint& cell, int32_t radius, bool cover = false);
    // The cell's corners that were never seen, and those not in sight now (seen-before corners count only in
    // fog mode); corners off the grid count in neither. True when the cell is fully in sight.
    bool GetCornerMasks(const iPoint& cell, uint32_t& unexplored, uint32_t& notVisible) const;
    // None of the cell's four corners is in sight (unexplored, or seen before in fog mode).
    bool IsHidden(const iPoint& cell) const
    {
        const uint8_t* at = Inside(cell);
        if (!at) {
            return IsHiddenAtEdge(cell);
        }
        const int32_t width = m_grid.GetWidth();
        const uint8_t limit = m_fogMode ? FOG_VISIBLE : FOG_SEEN;
        return at[0] < limit && at[1] < limit && at[width + 1] < limit && at[width] < limit;
    }
    // None of the cell's four corners was ever seen.
    bool IsUnexplored(const iPoint& cell) const
    {
        const uint8_t* at = Inside(cell);
        if (!at) {
            return IsUnexploredAtEdge(cell);
        }
        const int32_t width = m_grid.GetWidth();
        return (at[0] | at[1] | at[width + 1] | at[width]) == FOG_UNEXPLORED;
    }

    // The number of grid bytes, as saved games store them.
    uint32_t GetByteCount() const { return static_cast<uint32_t>(m_grid.GetWidth() * m_grid.GetHeight()); }
    // Whoever writes the bytes may put corners in sight anywhere.
    uint8_t* GetBytes()
    {
        m_inSight = {0, 0, m_grid.GetWidth(), m_grid.GetHeight()};
        return m_grid.GetCells();
    }
    int32_t GetGridWidth() const { return m_grid.GetWidth(); }
    const uint8_t* GetBytes() const { return m_grid.GetCells(); }
    bool IsFogMode() const { return m_fogMode; }

private:
    // The grid entry of the cell's own point when all four of its corners lie on the grid (as every map
    // cell's do), else null.
    const uint8_t* Inside(const iPoint& cell) const
    {
        const uint32_t gx = static_cast<uint32_t>(cell.x + cMargin);
        const uint32_t gy = static_cast<uint32_t>(cell.y + cMargin);
        if (gx + 1 >= static_cast<uint32_t>(m_grid.GetWidth()) || gy + 1 >= static_cast<uint32_t>(m_grid.GetHeight())) {
            return nullptr;
        }
        return m_grid.GetCells() + gx + gy * static_cast<uint32_t>(m_grid.GetWidth());
    }
    bool IsHiddenAtEdge(const iPoint& cell) const;
    bool IsUnexploredAtEdge(const iPoint& cell) const;
    // The values of the cell's corners that lie on the grid (0 for the others); returns the mask of those.
    uint32_t Corners(const iPoint& cell, uint8_t (&corners)[4]) const;

    iGrid2D<uint8_t> m_grid;
    // The grid entries outside it hold no corner in sight: what dimming has to go over.
    iRect m_inSight;
    bool m_fogMode = true;
};
