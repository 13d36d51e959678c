// SPDX-License-Identifier: GPL-3.0-or-later
// iToggleButton: an icon button that stays on (tinted) or off, inverted by each tap.
#pragma once

#include "dialogs/iStateButton.h"

class iToggleButton : public iStateButton
{
public:
    iToggleButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite, uint32_t id,
                  uint32_t flags, bool on);

    void Paint() override;

private:
    int32_t m_sprite;
};
