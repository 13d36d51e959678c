// SPDX-License-Identifier: GPL-3.0-or-later
// iAdvTopBar: the 15-pixel bar above the adventure map (and the castle screen) that shows, by turns on each
// tap, the kingdom's resources, the selected hero's army, or the date with the clock and the battery, and
// carries the game menu button.
#pragma once

#include "kdmlib/iString.h"
#include "kdmlib/iWidget.h"

#include <cstdint>

class iCmdListener;

// The game menu button's command.
inline constexpr uint32_t CMD_GAME_MENU = 0x10066;

class iAdvTopBar final : public iWidget
{
public:
    enum Mode : int32_t
    {
        MODE_RESOURCES,
        MODE_ARMY,
        MODE_DATE,
        MODE_COUNT
    };

    // The menu button reports to the listener.
    iAdvTopBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    int32_t GetMode() const { return m_mode; }
    // The month, week and day of a day counted from 1, with their names, as the date mode shows them.
    static iString DateText(int32_t day);
    // The battery's charge, or "???%" when it is not known (-1) or reads 0.
    static iString BatteryText(int32_t percent);
    void Paint() override;
    // A tap on the bar outside its button shows the next mode.
    void PenDown(const iPoint& point) override;

private:
    void DrawResources(const iRect& rect);
    void DrawArmy(const iRect& rect);
    void DrawDate(const iRect& rect);

    int32_t m_mode = MODE_RESOURCES;
};
