// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangular grid of cells (map layers, fog of war, passability, danger and distance maps).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

// Cells are one block, row by row: the cell of column x and row y is cells[x + y * width]. Every Init
// fills the cells with cInitial (0 unless the instance says otherwise, e.g. -1 for a distance map), so
// no cell is ever read uninitialised. Bounds are the caller's to keep; IsValidPos tests them.
template <typename T, T cInitial = T{}> class iGrid2D
{
public:
    iGrid2D() = default;
    virtual ~iGrid2D() = default;

    iGrid2D(const iGrid2D&) = delete;
    iGrid2D& operator=(const iGrid2D&) = delete;

    // Frees the old cells and takes width x height new ones. False when the size is negative, has more
    // than 2^31 - 1 cells or cannot be allocated; width and height are stored all the same and no cells are held.
    bool Init(int32_t width, int32_t height)
    {
        Free();
        m_width = width;
        m_height = height;
        if (width < 0 || height < 0) {
            return false;
        }
        // Callers index with x + y * width in 32 bits, so the cell count must fit in an i32.
        const int64_t count = int64_t{width} * height;
        if (count > INT32_MAX) {
            return false;
        }
        m_cells.reset(new (std::nothrow) T[count]);
        if (!m_cells) {
            return false;
        }
        std::fill_n(m_cells.get(), count, cInitial);
        return true;
    }

    // Releases the cells; a grid without cells keeps its width and height.
    void Free()
    {
        if (m_cells) {
            m_cells.reset();
            m_width = m_height = 0;
        }
    }

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsValidPos(int32_t x, int32_t y) const { return m_cells && x >= 0 && y >= 0 && x < m_width && y < m_height; }

    T* GetCells() { return m_cells.get(); }
    const T* GetCells() const { return m_cells.get(); }
    T& At(int32_t x, int32_t y) { return m_cells[Index(x, y)]; }
    const T& At(int32_t x, int32_t y) const { return m_cells[Index(x, y)]; }

private:
    int32_t Index(int32_t x, int32_t y) const { return x + y * m_width; }

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::unique_ptr<T[]> m_cells;
};
