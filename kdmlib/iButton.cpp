// SPDX-License-Identifier: GPL-3.0-or-later
// Push button behaviour.
#include "kdmlib/iButton.h"

#include "kdmlib/iViewMgr.h"

iButton::iButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags)
    : iCtrl(viewMgr, listener, rect, WID_BUTTON, id, flags)
{
}

void iButton::SetPressed(bool pressed)
{
    if (IsPressed() != pressed) {
        m_state ^= BTS_PRESSED;
        Invalidate();
    }
}

void iButton::PenDown(const iPoint&)
{
    m_state |= BTS_PRESSED;
    Invalidate();
}

void iButton::PenUp(const iPoint&)
{
    SetPressed(false);
}

void iButton::PenTrack(const iPoint& point)
{
    SetPressed(GetScreenRect().Contains(point));
}

void iButton::Click(const iPoint&)
{
    // A button disabled while it held the pen still gets the release: it does nothing then.
    if (!m_listener || !IsEnabledInTree()) {
        return;
    }
    const uint32_t now = m_viewMgr->TickCount();
    if (m_lastTap != 0 && m_lastTap < now && now - m_lastTap < cDoubleTapMs) {
        m_lastTap = 0;
        Notify(CMD_DOUBLE_TAP, 0);
    } else {
        m_lastTap = now;
        Notify(CMD_TAP, 0);
    }
}
