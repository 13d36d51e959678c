// SPDX-License-Identifier: GPL-3.0-or-later
// iFogMap: a player's fog of war, one value per corner point of the map with a margin of 16 on every side.
#pragma once

#include "shell/iGrid2D.h"

#include <cstdint>

enum FogValue : uint8_t
{
    FOG_UNEXPLORED,
    FOG_SEEN,
    FOG_VISIBLE,
};

class iFogMap
{
public:
    static constexpr int32_t cMargin = 16;

    // Sizes the grid to (width + 32) x (height + 32) unexplored corners.
    bool Init(int32_t width, int32_t height, bool fogMode)
    {
        m_fogMode = fogMode;
        return m_grid.Init(width + 2 * cMargin, height + 2 * cMargin);
    }

    // The number of grid bytes, as saved games store them.
    uint32_t GetByteCount() const { return static_cast<uint32_t>(m_grid.GetWidth() * m_grid.GetHeight()); }
    uint8_t* GetBytes() { return m_grid.GetCells(); }
    const uint8_t* GetBytes() const { return m_grid.GetCells(); }
    bool IsFogMode() const { return m_fogMode; }

private:
    iGrid2D<uint8_t> m_grid;
    bool m_fogMode = true;
};
