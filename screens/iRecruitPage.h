// SPDX-License-Identifier: GPL-3.0-or-later
// iRecruitPage: the castle screen's recruit and army page: the castle's dwellings, the garrison and the army of
// the hero visiting the castle, between which stacks are dragged, and the hero's portrait.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "screens/iCastlePage.h"

class iArmySlotBar;
class iCastleButton;
class iDwellingBar;
class iSpriteButton;
class iToggleButton;

class iRecruitPage final : public iCastlePage, public iCmdListener
{
public:
    static constexpr uint32_t cDwellings = 101;
    static constexpr uint32_t cGarrison = 102;
    static constexpr uint32_t cHeroArmy = 103;
    static constexpr uint32_t cCastleButton = 110;
    static constexpr uint32_t cSplit = 111;
    static constexpr uint32_t cPortrait = 112;

    explicit iRecruitPage(iViewMgr* viewMgr);

    // Shows the castle's dwellings, its garrison and the hero standing in it; showing the page again rebuilds it.
    void SetCastle(iCastle* castle) override;
    void Activate() override { SetCastle(m_castle); }

    iDwellingBar& Dwellings() const { return *m_dwellings; }
    iArmySlotBar& GarrisonBar() const { return *m_garrison; }
    iArmySlotBar& HeroBar() const { return *m_heroArmy; }
    iSpriteButton& Portrait() const { return *m_portrait; }

    // The portrait opens the hero screen for the visiting hero.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iDwellingBar* m_dwellings;
    iCastleButton* m_castleButton;
    iToggleButton* m_split;
    iSpriteButton* m_portrait;
    iArmySlotBar* m_garrison;
    iArmySlotBar* m_heroArmy;
};
