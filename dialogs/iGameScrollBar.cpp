// SPDX-License-Identifier: GPL-3.0-or-later
// iGameScrollBar and iGameSlider: drawing the parts.
#include "dialogs/iGameScrollBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"

namespace {

// Track and thumb, the same in both kinds of bar.
void DrawTrackOrThumb(const iScrollBar& bar, int32_t part, const iRect& rect)
{
    iDib& surface = bar.GetViewMgr()->GetSurface();
    // Any part other than SBP_TRACK is drawn as a thumb, so DrawPart sends only these two here.
    if (part == SBP_TRACK) {
        gSpriteMgr.DrawTiled(spr::BackTile, surface, rect);
        surface.DarkenRect(rect);
    } else {
        // A bar disabled by itself or through a parent gets a thumb in the plain back tile instead
        // of the button tile.
        gSpriteMgr.DrawTiled(bar.IsEnabledInTree() ? spr::ButtonTile : spr::BackTile, surface, rect);
        DrawBevel(surface, rect, 0);
    }
    // The black line runs one pixel outside the part, so it covers a pixel of whatever adjoins the
    // track or thumb.
    iRect outline = rect;
    outline.Inflate(1);
    surface.FrameRect(outline, clr::Black);
}

// An arrow button one pixel smaller along the bar, on the side away from the track's far end.
void DrawArrow(const iScrollBar& bar, const iRect& rect, int32_t sprite, uint32_t state, bool horizontal, bool shiftIn)
{
    iRect face = rect;
    if (horizontal) {
        // The pixel given up is the one facing the track. With x 20 and width 15, a left arrow
        // covers 20 to 33 and a right arrow 21 to 34.
        face.w -= 1;
        face.x += shiftIn ? 1 : 0;
    } else {
        face.h -= 1;
        face.y += shiftIn ? 1 : 0;
    }
    DrawFramedIconButton(bar.GetViewMgr()->GetSurface(), face, state, sprite);
}

} // namespace

// Only the orientation bit of flags reaches the base class; other bits are dropped here.
iGameScrollBar::iGameScrollBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                               uint32_t flags)
    : iScrollBar(viewMgr, listener, rect, id, flags & cHorizontal)
{
}

// The state affects the arrows alone; track and thumb take their look from the part and the bar's
// enabled state.
void iGameScrollBar::DrawPart(int32_t part, const iRect& rect, uint32_t state)
{
    switch (part) {
    case SBP_TRACK:
    case SBP_THUMB:
        DrawTrackOrThumb(*this, part, rect);
        break;
    case SBP_UP:
        DrawArrow(*this, rect, spr::ArrowUp, state, false, false);
        break;
    case SBP_DOWN:
        DrawArrow(*this, rect, spr::ArrowDown, state, false, true);
        break;
    case SBP_LEFT:
        DrawArrow(*this, rect, spr::ArrowLeft, state, true, false);
        break;
    case SBP_RIGHT:
        DrawArrow(*this, rect, spr::ArrowRight, state, true, true);
        break;
    default:
        break;
    }
}

// The orientation is fixed, which is why DrawPart below has no case for up or down arrows.
iGameSlider::iGameSlider(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iScrollBar(viewMgr, listener, rect, id, cHorizontal)
{
}

void iGameSlider::DrawPart(int32_t part, const iRect& rect, uint32_t state)
{
    switch (part) {
    case SBP_TRACK:
    case SBP_THUMB:
        DrawTrackOrThumb(*this, part, rect);
        break;
    case SBP_LEFT:
        DrawArrow(*this, rect, spr::SliderLeft, state, true, false);
        break;
    case SBP_RIGHT:
        DrawArrow(*this, rect, spr::SliderRight, state, true, true);
        break;
    default:
        break;
    }
}
