// SPDX-License-Identifier: GPL-3.0-or-later
// Creature pictures and army cells.
#include "dialogs/ArmyDraw.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/iArmy.h"

#include <algorithm>

namespace {

// The creature, the darkened strip at the bottom and the count in it.
void DrawStackContent(iDib& surface, const iRect& r, int32_t type, int32_t count, int32_t mode)
{
    // The callers have already drawn the cell's bevel, so the picture is pulled in by 2 to keep
    // the creature off it.
    iRect picture = r;
    picture.Deflate(2);
    DrawCreatureInRect(surface, picture, type, false);
    // Darkened after the creature is drawn, so the feet show dimmed behind the count. In a cell 40
    // high the strip covers rows 29 to 39.
    const iRect strip(r.x, r.y + r.h - 11, r.w, 11);
    surface.DarkenRect(strip);
    const iTextStyle countStyle{mode == ACM_WORDS ? style::SmallFont : style::StandardFont, clr::CountText, clr::Black,
                                255};
    const iString text = gTextComposer.Ellipsize(FormatArmySize(count, mode), countStyle, strip.w);
    gTextComposer.DrawText(countStyle, surface, strip.Point(), text, strip, AlignCenter);
}

} // namespace

void DrawCreatureInRect(iDib& surface, const iRect& r, int32_t type, bool otherFacing)
{
    // The type is added to the first id of its facing, so type 3 facing right is 844 + 3 = 847. An
    // empty slot's -1 must be filtered out by the caller, since it would land on the id before the
    // range.
    const uint32_t sprite = static_cast<uint32_t>((otherFacing ? spr::CreatureLeft : spr::CreatureRight) + type);
    const iSize size = gSpriteMgr.GetSize(sprite);
    const iPoint origin = gSpriteMgr.GetOrigin(sprite);
    // A creature taller than the rectangle loses its bottom rows, not its head.
    const int32_t height = std::min(size.h, r.h);
    const int32_t d = r.w / 2 - size.w / 2;
    if (d > 0) {
        gSpriteMgr.DrawPart(sprite, surface, iRect(0, 0, size.w, height), iPoint(r.x + d, r.y) - origin);
    } else {
        // For a 50 wide sprite in a 30 wide rectangle, facing right shows columns 20 to 49 and the
        // other facing 0 to 29. The max matters when the halves round to the same number: widths
        // 30 and 31 give d = 0, and the difference would be -1.
        const int32_t sourceX = otherFacing ? 0 : std::max(size.w - r.w, 0);
        gSpriteMgr.DrawPart(sprite, surface, iRect(sourceX, 0, r.w, height), iPoint(r.x, r.y) - origin);
    }
}

void DrawStackCell(iDib& surface, const iRect& r, int32_t type, int32_t count, int32_t mode)
{
    surface.FillRect(r, type == -1 ? clr::Black : clr::StackFill, clr::StackFillAlpha);
    DrawBevel(surface, r, 0);
    if (type != -1) {
        DrawStackContent(surface, r, type, count, mode);
    }
}

void DrawArmyCell(iDib& surface, const iRect& r, int32_t type, int32_t count, int32_t mode, uint32_t bevel,
                  bool dragSource, bool dropTarget)
{
    if (type == -1) {
        surface.ShadeRect(r);
    } else {
        surface.FillRect(r, clr::StackFill, clr::StackFillAlpha);
    }
    DrawBevel(surface, r, bevel);
    // A dragged stack leaves its cell's ground and bevel in place.
    if (type != -1 && !dragSource) {
        DrawStackContent(surface, r, type, count, mode);
    }
    if (dragSource) {
        surface.FrameRect(r, clr::DragSource, clr::CellOutlineAlpha);
    }
    // Both outlines use the same rectangle and come last, over the stack and its strip; a cell
    // with both flags gets this one on top.
    if (dropTarget) {
        surface.FrameRect(r, clr::DropTarget, clr::CellOutlineAlpha);
    }
}

void DrawArmyRow(iDib& surface, const iPoint& origin, const iSize& cell, const iArmy& army, int32_t mode)
{
    // The column step is fixed at 31, so a cell 30 wide leaves a one-pixel gap. Three columns are
    // 31 narrower than four, and the offset of 15 centres the upper row: slot 2 lies at origin.x +
    // 77, slot 3 at origin.x.
    for (int32_t i = 0; i < ARMY_SLOTS; ++i) {
        const iPoint at =
            i < 3 ? iPoint(origin.x + 15 + 31 * i, origin.y) : iPoint(origin.x + 31 * (i - 3), origin.y + cell.h + 1);
        DrawStackCell(surface, iRect(at, cell), army[i].type, army[i].count, mode);
    }
}
