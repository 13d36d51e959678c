// SPDX-License-Identifier: GPL-3.0-or-later
// iToggleButton: drawing a toggle.
#include "dialogs/iToggleButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"

// Draws the icon in the look given by the base class, which keeps the state and handles the taps.
iToggleButton::iToggleButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite, uint32_t id,
                             uint32_t flags, bool on)
    : iStateButton(viewMgr, listener, rect, id, flags, on, false), m_sprite(sprite)
{
}

void iToggleButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    iRect rect = GetScreenRect();
    DrawIconButton(surface, rect, StateLook(), m_sprite);
    // The black frame lies one pixel outside the button's own rectangle, so neighbours must leave
    // room for it.
    rect.Inflate(1);
    surface.FrameRect(rect, clr::Black);
}
