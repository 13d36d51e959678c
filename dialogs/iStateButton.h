// SPDX-License-Identifier: GPL-3.0-or-later
// iStateButton: a push button with an on/off state that each tap inverts; the base of the toggle button and
// the check box.
#pragma once

#include "kdmlib/iButton.h"

// Code of the report that the state changed; the parameter is the new state (0 or 1).
inline constexpr int32_t CMD_STATE_CHANGED = 3;

class iStateButton : public iButton
{
public:
    bool IsOn() const { return m_on; }
    // Stores the state; with notify the listener hears CMD_STATE_CHANGED. The owner repaints.
    void SetState(bool on, bool notify);

protected:
    // The button reports to an inner listener of its own, which passes every report on to the given one:
    // a tap first inverts the state and reports CMD_STATE_CHANGED, then the tap itself follows; a double tap
    // follows without inverting again. With forwardState the reports carry the state as their parameter.
    iStateButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags, bool on,
                 bool forwardState);

    // The button's look word with the highlight while it is on.
    uint32_t StateLook() const;

private:
    class iInnerListener final : public iCmdListener
    {
    public:
        explicit iInnerListener(iStateButton& button) : m_button(button) {}
        void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

    private:
        iStateButton& m_button;
    };

    iInnerListener m_inner{*this};
    iCmdListener* m_outer;
    bool m_on;
    bool m_forwardState;
};
