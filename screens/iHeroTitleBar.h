// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroTitleBar: the hero screen's title: the hero's class, name and level between the previous and next
// hero buttons, which report to the screen.
#pragma once

#include "kdmlib/iWidget.h"

class iCmdListener;
class iHero;

class iHeroTitleBar final : public iWidget
{
public:
    static constexpr uint32_t cId = 0x10033;
    static constexpr uint32_t cPrevHero = 201;
    static constexpr uint32_t cNextHero = 202;

    iHeroTitleBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    void SetHero(const iHero* hero);

    void Paint() override;

private:
    const iHero* m_hero = nullptr;
};
