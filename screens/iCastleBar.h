// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleBar: the castle part of the adventure screen's bottom bar: the current castle's picture and three
// command buttons.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"

class iCastle;

// The current player's current castle, or null.
iCastle* CurrentCastle();

class iCastleBarPortrait final : public iButton
{
public:
    using iButton::iButton;
    void Paint() override;
};

class iCastleBar final : public iWidget, public iCmdListener
{
public:
    iCastleBar(iViewMgr* viewMgr, const iRect& rect);
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
};
