// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleButton: the castle and its icon.
#include "dialogs/iCastleButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iCastle.h"

// Draws a castle's icon as a button whose enabled state follows whether there is a castle to show.
// SetCastle is the one place that changes the castle: it sets the enabled state and asks for a
// repaint, and Paint then reads the castle's state afresh.
iCastleButton::iCastleButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_VISIBLE)
{
}

void iCastleButton::SetCastle(iCastle* castle)
{
    m_castle = castle;
    SetEnabled(castle != nullptr);
    Invalidate();
}

void iCastleButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    const int32_t icon = m_castle ? spr::CastleIcon(m_castle->GetNation(), m_castle->GetSize()) : spr::NoCastle;
    gSpriteMgr.Draw(static_cast<uint32_t>(icon), surface, rect.Point());
    // The mark lies over the icon, so it is drawn after it; an empty button has no castle to ask.
    if (m_castle && !m_castle->CanBuildToday()) {
        gSpriteMgr.Draw(spr::BuiltToday, surface, iPoint(rect.x + 23, rect.y + 11));
    }
    const uint32_t look = ButtonLook(*this);
    DrawBevel(surface, rect, look);
    if (look & BLOOK_DISABLED) {
        surface.ShadeRect(rect);
    }
}
