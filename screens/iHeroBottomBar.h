// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroBottomBar: the hero screen's bottom bar: the hero's portrait (the hero list), the page tabs, dismiss
// and close, all reporting to the screen.
#pragma once

#include "kdmlib/iWidget.h"

class iCmdListener;
class iHero;
class iIconButton;
class iSegmentedCtrl;
class iSpriteButton;

class iHeroBottomBar final : public iWidget
{
public:
    static constexpr uint32_t cId = 0x10032;
    static constexpr uint32_t cPortrait = 150;
    static constexpr uint32_t cTabs = 103;
    static constexpr uint32_t cDismiss = 104;
    static constexpr uint32_t cClose = 0x10132;

    iHeroBottomBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    // Dismiss is offered only on a screen opened from the adventure map, for a hero whose owner keeps a castle
    // or another hero.
    void Update(iHero* hero, bool notFromMap);

    iSegmentedCtrl& Tabs() const { return *m_tabs; }
    iIconButton& DismissButton() const { return *m_dismiss; }
    iSpriteButton& Portrait() const { return *m_portrait; }

    void Paint() override;

private:
    iSpriteButton* m_portrait;
    iSegmentedCtrl* m_tabs;
    iIconButton* m_dismiss;
};
