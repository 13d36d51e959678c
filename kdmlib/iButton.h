// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's push button: pressed while the pen holds it, reports taps and double taps to its listener.
#pragma once

#include "kdmlib/iCtrl.h"

enum iButtonState : uint32_t
{
    BTS_PRESSED = 1,
    BTS_DISABLED = 4 // added by owner-drawn parts that are not enabled in their tree
};

class iButton : public iCtrl
{
public:
    // Two taps closer than this (by the system tick count) make a double tap.
    static constexpr uint32_t cDoubleTapMs = 500;

    iButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags);

    uint32_t GetState() const { return m_state; }
    bool IsPressed() const { return (m_state & BTS_PRESSED) != 0; }

    void PenDown(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    // CMD_TAP, or CMD_DOUBLE_TAP for a tap within 500 ms of the one that sent CMD_TAP.
    void Click(const iPoint& point) override;

private:
    void SetPressed(bool pressed);

    uint32_t m_state = 0;
    uint32_t m_lastTap = 0; // tick of the tap that sent CMD_TAP; 0 for none
};
