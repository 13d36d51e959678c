// SPDX-License-Identifier: GPL-3.0-or-later
// iArtListPager: the geometry, paging and drawing shared by the artifact lists (the backpack list and the
// view-only strip): a circular list of artifact ids shown in a row or column of cells between two arrows.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iArtifactMgr;
class iCmdListener;
class iDib;
class iViewMgr;
class iWidget;

class iArtListPager
{
public:
    static constexpr int32_t cHorizontal = 1; // flags bit; a column without it
    static constexpr uint32_t cBack = 101;    // ids of the arrow buttons
    static constexpr uint32_t cForward = 102;

    iArtListPager(const iSize& cellSize, int32_t visibleCells, int32_t flags);

    // The list's size: the cells one pixel apart with a 15-pixel arrow at each end.
    iSize ListSize() const;
    // Adds the two arrow buttons to the list widget, reporting to the listener.
    void AddArrows(iViewMgr* viewMgr, iWidget& list, iCmdListener* listener) const;

    void SetItems(const iDynArray<uint16_t>* items) { m_items = items; }
    int32_t ItemCount() const { return m_items ? static_cast<int32_t>(m_items->GetSize()) : 0; }
    int32_t GetTop() const { return m_top; }
    // The index of the item a cell shows: (cell + top) mod count; -1 without items, for cell -1 or a cell
    // past the item count.
    int32_t ItemAt(int32_t cell) const;
    // The id a cell shows, or cNoArtifact.
    uint16_t IdAt(int32_t cell) const;
    // The cell under a screen point, -1 over the arrows; listPos is the list's screen position.
    int32_t CellAt(const iPoint& listPos, const iPoint& point) const;
    iRect CellRect(const iPoint& listPos, int32_t cell) const;
    // One step back or forward around the circle; nothing while every item shows at once.
    void Page(bool forward);
    // The outlines of the arrows and every cell, the pressed one pressed.
    void Paint(iDib& surface, const iRect& list, int32_t pressedCell, const iArtifactMgr& artifacts) const;

private:
    bool Horizontal() const { return (m_flags & cHorizontal) != 0; }

    int32_t m_top = 0;
    int32_t m_flags;
    int32_t m_visible;
    iSize m_cellSize;
    const iDynArray<uint16_t>* m_items = nullptr;
};
