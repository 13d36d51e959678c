// SPDX-License-Identifier: GPL-3.0-or-later
// iArtListPager: cells, arrows and paging of the artifact lists.
#include "dialogs/iArtListPager.h"

#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/IconDraw.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iDib.h"
#include "world/iArtifactTemplate.h"

#include <algorithm>

namespace {

// Lays out an artifact list as a back arrow, a run of cells and a forward arrow, and maps cells to
// items. One set of formulas serves rows and columns, with Horizontal choosing the axis. The first
// visible item is m_top, and the cells after it wrap around the end of the items. ListSize,
// AddArrows, CellAt, CellRect and Paint share the constants below and must change together.
constexpr int32_t cArrow = 15;     // arrow button length along the list
constexpr int32_t cFirstCell = 16; // where the cells start
// 15 + 1 + 15; the gap before the far arrow is already counted with the last cell.
constexpr int32_t cEnds = 31;      // both arrows with their gaps

} // namespace

iArtListPager::iArtListPager(const iSize& cellSize, int32_t visibleCells, int32_t flags)
    : m_flags(flags), m_visible(std::max(visibleCells, 0)), m_cellSize(cellSize)
{
}

iSize iArtListPager::ListSize() const
{
    if (Horizontal()) {
        return {m_visible * (m_cellSize.w + 1) + cEnds, m_cellSize.h};
    }
    // Three cells 32 high give 3 * 33 + 31 = 130, so the far arrow starts at 115, just after the
    // last cell's gap.
    return {m_cellSize.w, m_visible * (m_cellSize.h + 1) + cEnds};
}

void iArtListPager::AddArrows(iViewMgr* viewMgr, iWidget& list, iCmdListener* listener) const
{
    const iSize size = ListSize();
    if (Horizontal()) {
        list.AddChild(new iIconButton(viewMgr, listener, iRect(0, 0, cArrow, size.h), spr::ArrowLeft, cBack, 3));
        list.AddChild(new iIconButton(viewMgr, listener, iRect(size.w - cArrow, 0, cArrow, size.h), spr::ArrowRight,
                                      cForward, 3));
    } else {
        list.AddChild(new iIconButton(viewMgr, listener, iRect(0, 0, size.w, cArrow), spr::ArrowUp, cBack, 3));
        list.AddChild(
            new iIconButton(viewMgr, listener, iRect(0, size.h - cArrow, size.w, cArrow), spr::ArrowDown, cForward, 3));
    }
}

int32_t iArtListPager::ItemAt(int32_t cell) const
{
    const int32_t count = ItemCount();
    // Cells beyond the item count are empty, so the wrap below does not show an item twice.
    if (count == 0 || cell < 0 || cell >= count) {
        return -1;
    }
    // With 5 items and m_top at 4, cells 0, 1 and 2 show items 4, 0 and 1.
    return (cell + m_top) % count;
}

uint16_t iArtListPager::IdAt(int32_t cell) const
{
    const int32_t item = ItemAt(cell);
    return item == -1 ? cNoArtifact : (*m_items)[static_cast<uint32_t>(item)];
}

int32_t iArtListPager::CellAt(const iPoint& listPos, const iPoint& point) const
{
    // The sign is tested before dividing: a point over the back arrow is no cell.
    const int32_t offset =
        Horizontal() ? point.x - listPos.x - (cFirstCell - 1) : point.y - listPos.y - (cFirstCell - 1);
    if (offset < 0) {
        return -1;
    }
    // The gap before a cell belongs to it: with cells 32 wide, 47 pixels into the list is cell 0
    // and 48 is cell 1.
    const int32_t cell = offset / ((Horizontal() ? m_cellSize.w : m_cellSize.h) + 1);
    return cell < m_visible ? cell : -1;
}

iRect iArtListPager::CellRect(const iPoint& listPos, int32_t cell) const
{
    if (Horizontal()) {
        return {listPos.x + cFirstCell + cell * (m_cellSize.w + 1), listPos.y, m_cellSize.w, m_cellSize.h};
    }
    return {listPos.x, listPos.y + cFirstCell + cell * (m_cellSize.h + 1), m_cellSize.w, m_cellSize.h};
}

void iArtListPager::Page(bool forward)
{
    const int32_t count = ItemCount();
    if (count == 0) {
        m_top = 0;
        return;
    }
    // When all the items fit, paging would only rotate them.
    if (count <= m_visible) {
        return;
    }
    if (forward) {
        // Each press moves by one item and wraps: with 5 items, forward from 4 gives 0 and back
        // from 0 gives 4.
        m_top = m_top + 1 >= count ? 0 : m_top + 1;
    } else {
        m_top = m_top <= 0 ? count - 1 : m_top - 1;
    }
    // The items may have become fewer since the last call: going back from 7 with 3 left gives 6,
    // which is cut to 2.
    m_top = std::clamp(m_top, 0, count - 1);
}

void iArtListPager::Paint(iDib& surface, const iRect& list, int32_t pressedCell, const iArtifactMgr& artifacts) const
{
    const iRect arrows[2] = {
        Horizontal() ? iRect(list.x, list.y, cArrow, list.h) : iRect(list.x, list.y, list.w, cArrow),
        Horizontal() ? iRect(list.x + list.w - cArrow, list.y, cArrow, list.h)
                     : iRect(list.x, list.y + list.h - cArrow, list.w, cArrow),
    };
    // Each arrow is copied, so inflating it for the frame leaves the rectangle itself unchanged.
    for (iRect arrow : arrows) {
        arrow.Inflate(1);
        surface.FrameRect(arrow, clr::Black);
    }
    for (int32_t cell = 0; cell < m_visible; ++cell) {
        DrawArtifactCell(surface, CellRect(list.Point(), cell), IdAt(cell), cell == pressedCell, artifacts);
    }
}
