// SPDX-License-Identifier: GPL-3.0-or-later
// iAdvBottomBar: the 21-pixel bar under the adventure map with the hero part, the castle part, the overview
// map button and the end-turn button; and iPlayerBanner, which stands in its place during another player's
// turn.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"

class iCastleBar;
class iHeroBar;

inline constexpr uint32_t CMD_OVERVIEW_MAP = 0x10065;
inline constexpr uint32_t CMD_END_TURN = 0x10067;

class iAdvBottomBar final : public iWidget, public iCmdListener
{
public:
    // The end-turn button reports to the screen's listener.
    iAdvBottomBar(iViewMgr* viewMgr, iCmdListener* screen, const iRect& rect);

    iHeroBar& HeroPart() const { return *m_heroPart; }
    iCastleBar& CastlePart() const { return *m_castlePart; }

    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iHeroBar* m_heroPart;
    iCastleBar* m_castlePart;
};

class iPlayerBanner final : public iWidget
{
public:
    // Hidden until the screen shows it.
    iPlayerBanner(iViewMgr* viewMgr, const iRect& rect);
    // The current player's colour tile with "<colour> player".
    void Paint() override;
};
