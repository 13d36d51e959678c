// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleTitleBar: the buttons and the name.
#include "screens/iCastleTitleBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/iCastle.h"

namespace {

// Paints the castle's name on a tiled strip between two icon buttons, which report straight to the
// listener given to the constructor. The bar does not change castles itself: it shows what
// SetCastle last stored, and SetCastle asks for the repaint.
constexpr int32_t cButtonWidth = 32;
constexpr int32_t cPrevSprite = 71;
constexpr int32_t cNextSprite = 70;
constexpr iTextStyle cNameStyle{style::BigFont, clr::White, clr::Black, 255};

} // namespace

iCastleTitleBar::iCastleTitleBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, cId, WIDF_DEFAULT)
{
    AddChild(new iIconButton(viewMgr, listener, iRect(0, 1, cButtonWidth, 20), cPrevSprite, cPrevCastle, WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, listener, iRect(rect.w - cButtonWidth, 1, cButtonWidth, 20), cNextSprite,
                             cNextCastle, WIDF_DEFAULT));
}

void iCastleTitleBar::SetCastle(iCastle* castle)
{
    m_castle = castle;
    Invalidate();
}

void iCastleTitleBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    surface.FillRect(rect, clr::Black);
    // One black pixel stays free on each side of the strip. A bar of 320 by 22 gets a strip that
    // starts at 33 and measures 254 by 20.
    const iRect strip(rect.x + cButtonWidth + 1, rect.y + 1, rect.w - 2 * (cButtonWidth + 1), rect.h - 2);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, strip);
    DrawBevel(surface, strip, 0);
    // Without a castle the strip stays blank. The name is cut to four pixels less than the strip,
    // 250 on a 320 wide bar.
    if (m_castle) {
        // Names come from maps and may be of any length.
        const iString name = gTextComposer.Ellipsize(m_castle->GetName(), cNameStyle, strip.w - 4);
        gTextComposer.DrawText(cNameStyle, surface, strip.Point(), name, strip, AlignCenter);
    }
}
