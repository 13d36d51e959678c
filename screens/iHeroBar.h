// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroBar: the hero part of the adventure screen's bottom bar: the selected hero's portrait, its travel and
// spell point gauges and six command buttons.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"

#include <cstdint>

class iHero;

// Commands of the hero and castle parts.
enum iBarCommand : uint32_t
{
    CMD_BAR_SCREEN = 110, // the hero or castle screen
    CMD_BAR_CENTRE = 111,
    CMD_BAR_NEXT = 112,
    CMD_BAR_GO_ON = 113, // along the route
    CMD_BAR_CAST = 114,
    CMD_BAR_DIG = 115,
    CMD_BAR_LIST = 0x100C8, // the portrait: the list of heroes or castles
    CMD_BAR_GAUGE = 0x100C9 // nothing handles it
};

// The current player's selected hero, or null.
iHero* SelectedHero();

class iHeroBarPortrait final : public iButton
{
public:
    using iButton::iButton;
    void Paint() override;
};

class iTravelPointsGauge final : public iButton
{
public:
    using iButton::iButton;
    void Paint() override;
};

class iManaGauge final : public iButton
{
public:
    using iButton::iButton;
    void Paint() override;
};

class iHeroBar final : public iWidget, public iCmdListener
{
public:
    iHeroBar(iViewMgr* viewMgr, const iRect& rect);
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
};
