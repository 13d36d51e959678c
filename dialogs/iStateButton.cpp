// SPDX-License-Identifier: GPL-3.0-or-later
// iStateButton: the state that taps invert, and its reports.
#include "dialogs/iStateButton.h"

#include "dialogs/FrameDraw.h"

// Puts an inner listener between the button and its owner, so that a tap inverts the state before
// the owner hears of it. The base gets no listener at first, because m_inner is constructed only
// after it.
iStateButton::iStateButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags,
                           bool on, bool forwardState)
    : iButton(viewMgr, nullptr, rect, id, flags), m_outer(listener), m_on(on), m_forwardState(forwardState)
{
    SetListener(&m_inner);
}

void iStateButton::SetState(bool on, bool notify)
{
    m_on = on;
    if (notify && m_outer) {
        m_outer->OnCommand(this, CMD_STATE_CHANGED, m_on ? 1 : 0);
    }
}

uint32_t iStateButton::StateLook() const
{
    return ButtonLook(*this) | (m_on ? BLOOK_HIGHLIGHTED : 0u);
}

void iStateButton::iInnerListener::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    if (code == CMD_TAP) {
        m_button.SetState(!m_button.m_on, true);
        m_button.Invalidate();
    }
    // After a tap m_on is already inverted, so a forwarded state is the new one.
    if (m_button.m_outer) {
        m_button.m_outer->OnCommand(sender, code, m_button.m_forwardState ? (m_button.m_on ? 1 : 0) : param);
    }
}
