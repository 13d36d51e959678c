// SPDX-License-Identifier: GPL-3.0-or-later
// iRecruitPage: the layout, the armies shown and the hero screen.
#include "screens/iRecruitPage.h"

#include "dialogs/iArmySlotBar.h"
#include "dialogs/iCastleButton.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iSpriteButton.h"
#include "dialogs/iToggleButton.h"
#include "screens/iDwellingBar.h"
#include "world/iCastle.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Builds the page's six widgets once, then refills them from whichever castle SetCastle is given.
// Both army bars get the same split toggle and are linked to each other, which ties the garrison
// and the visiting army together. A click on the portrait arrives in OnCommand, which makes that
// hero the owner's current one and then switches to the hero view.
constexpr iRect cDwellingsRect{0, 0, 320, 107};
constexpr iRect cCastleButtonRect{0, 108, 32, 20};
constexpr iRect cSplitRect{0, 129, 32, 32};
constexpr int32_t cSplitSprite = 66;
constexpr iRect cPortraitRect{0, 162, 32, 20};
constexpr iPoint cGarrisonOrigin{33, 108};
constexpr iSize cGarrisonCell{40, 37};
constexpr iPoint cHeroArmyOrigin{33, 146};
constexpr iSize cHeroArmyCell{40, 36};

} // namespace

// Members are initialised in the order the class declares them, so m_split must stay declared
// before the two army bars that receive it.
iRecruitPage::iRecruitPage(iViewMgr* viewMgr)
    : iCastlePage(viewMgr), m_dwellings(new iDwellingBar(viewMgr, cDwellingsRect, cDwellings)),
      m_castleButton(new iCastleButton(viewMgr, this, cCastleButtonRect, cCastleButton)),
      m_split(new iToggleButton(viewMgr, this, cSplitRect, cSplitSprite, cSplit, WIDF_DEFAULT, false)),
      m_portrait(new iSpriteButton(viewMgr, this, cPortraitRect, cPortrait)),
      m_garrison(new iArmySlotBar(viewMgr, this, cGarrisonOrigin, m_split, cGarrisonCell, cGarrison)),
      m_heroArmy(new iArmySlotBar(viewMgr, this, cHeroArmyOrigin, m_split, cHeroArmyCell, cHeroArmy))
{
    for (iWidget* child :
         std::initializer_list<iWidget*>{m_dwellings, m_castleButton, m_split, m_portrait, m_garrison, m_heroArmy}) {
        AddChild(child);
    }
    m_garrison->Link(m_heroArmy);
    m_heroArmy->Link(m_garrison);
}

void iRecruitPage::SetCastle(iCastle* castle)
{
    iCastlePage::SetCastle(castle);
    m_dwellings->Fill(castle);
    m_castleButton->SetCastle(castle);
    // Without a castle or a visiting hero, the portrait and the lower bar are given null.
    iHero* hero = castle ? castle->GetVisitingHero() : nullptr;
    m_garrison->SetArmy(castle ? &castle->Garrison() : nullptr, nullptr, true);
    m_portrait->SetHero(hero);
    m_heroArmy->SetArmy(hero ? &hero->Army() : nullptr, hero, false);
    Invalidate();
}

void iRecruitPage::OnCommand(iWidget* sender, int32_t, int32_t)
{
    if (sender->GetId() != cPortrait) {
        return;
    }
    iHero* hero = m_portrait->GetHero();
    if (!hero) {
        return;
    }
    // The view switch below passes a view id and no hero, so the choice is handed over as the
    // owner's current hero.
    if (iPlayer* owner = hero->GetOwner(); owner && owner->GetCurHero() != hero) {
        owner->SelectHero(*hero);
    }
    GameHost().SwitchView(GV_HERO);
}
