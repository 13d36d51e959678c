// SPDX-License-Identifier: GPL-3.0-or-later
// iIconButton and iFramedIconButton: drawing sprite buttons.
#include "dialogs/iIconButton.h"

#include "dialogs/FrameDraw.h"
#include "kdmlib/iViewMgr.h"

// Draws two kinds of sprite button that differ only in the drawing function their Paint calls.
// Each keeps the sprite given at construction and leaves rectangle, id and flags to iButton. The
// look is worked out from the button anew at every paint, not stored.
iIconButton::iIconButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite, uint32_t id,
                         uint32_t flags)
    : iButton(viewMgr, listener, rect, id, flags), m_sprite(sprite)
{
}

void iIconButton::Paint()
{
    DrawIconButton(m_viewMgr->GetSurface(), GetScreenRect(), ButtonLook(*this), m_sprite);
}

iFramedIconButton::iFramedIconButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite,
                                     uint32_t id, uint32_t flags)
    : iButton(viewMgr, listener, rect, id, flags), m_sprite(sprite)
{
}

void iFramedIconButton::Paint()
{
    DrawFramedIconButton(m_viewMgr->GetSurface(), GetScreenRect(), ButtonLook(*this), m_sprite);
}
