// SPDX-License-Identifier: GPL-3.0-or-later
// iMeetHeroPanel: one hero on the meeting screen: its header, its portrait (which opens its hero screen), its
// backpack and its army with a split toggle that always agrees with the other panel's.
// iMeetPortraitButton: the portrait.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iCmdListener.h"

class iArmySlotBar;
class iArtListCtrl;
class iHero;
class iToggleButton;
struct iArtDropList;

class iMeetPortraitButton final : public iButton
{
public:
    iMeetPortraitButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // Enabled exactly while it has a hero (not owned).
    void SetHero(const iHero* hero);

    void Paint() override;

private:
    const iHero* m_hero = nullptr;
};

class iMeetHeroPanel final : public iWidget, public iCmdListener
{
public:
    static constexpr uint32_t cId = 200;
    static constexpr uint32_t cPortrait = 201;
    static constexpr uint32_t cArmy = 110;
    static constexpr uint32_t cBackpack = 120;
    static constexpr uint32_t cSplit = 140;

    // The backpack joins the screen's drop list, which outlives the panel.
    iMeetHeroPanel(iViewMgr* viewMgr, const iPoint& pos, iArtDropList& drops);

    // Stacks are dragged between the two panels' armies, and the split toggles follow each other.
    void Pair(iMeetHeroPanel& other);
    void SetHero(iHero* hero);
    iHero* GetHero() const { return m_hero; }

    iArmySlotBar& Army() const { return *m_army; }
    iArtListCtrl& Backpack() const { return *m_backpack; }
    iToggleButton& SplitToggle() const { return *m_split; }
    iMeetPortraitButton& Portrait() const { return *m_portrait; }

    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iMeetPortraitButton* m_portrait;
    iArtListCtrl* m_backpack;
    iToggleButton* m_split;
    iArmySlotBar* m_army;
    iHero* m_hero = nullptr;
    iMeetHeroPanel* m_other = nullptr;
};
