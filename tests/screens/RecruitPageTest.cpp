// SPDX-License-Identifier: GPL-3.0-or-later
// The recruit and army page: the dwelling buttons, buying through the recruit dialog, stacks between the
// garrison and the visiting hero, and the hero's portrait.
#include "CastleFixture.h"

#include "dialogs/iArmySlotBar.h"
#include "dialogs/iRecruitDlg.h"
#include "dialogs/iSpriteButton.h"
#include "screens/iDwellingBar.h"
#include "screens/iDwellingButton.h"
#include "screens/iRecruitPage.h"
#include "world/GameTables.h"
#include "world/iBldDwelling.h"

namespace {

// Drives the castle view with keys and pen events, then checks the page's widgets together with
// the castle, heroes and player behind them. Each test first puts its castle, armies and heroes
// into the world, then calls Show(), which opens the view and steps to the page under test. Taps
// and drags go to positions taken from the widgets themselves. Where a tap opens a dialog, the
// script that answers it has to be set before the tap.
class RecruitPage : public CastleTest
{
protected:
    iRecruitPage& Page() { return PageOf<iRecruitPage>(iCastleView::PAGE_RECRUIT); }
    iDwellingButton& Button(int32_t k) { return Page().Dwellings().Button(k); }
    iRecruitPage& Show()
    {
        OpenView();
        // One step to the right must lead from the page the view opens on to this one; the
        // expectation below reports a changed page order.
        KeyDown(KEY_RIGHT);
        EXPECT_EQ(View().GetCurrentPage(), iCastleView::PAGE_RECRUIT);
        return Page();
    }
    static iPoint Centre(const iArmySlotBar& bar, int32_t cell)
    {
        const iRect r = bar.CellRect(cell);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Drag(const iArmySlotBar& from, int32_t fromCell, const iArmySlotBar& to, int32_t toCell)
    {
        const iPoint a = Centre(from, fromCell), b = Centre(to, toCell);
        Down(a.x, a.y);
        // A short move near the pressed cell comes first, so the bar sees the pen moving before it
        // jumps to the target.
        Move(a.x + 8, a.y);
        Move(b.x, b.y);
        Up(b.x, b.y);
    }
    static iBldDwelling& Dwelling(iCastle& castle, int32_t id)
    {
        // The id must belong to a dwelling in the castle's list, as the result is dereferenced at
        // once.
        return *DynamicCast<iBldDwelling>(castle.Buildings().Find(id));
    }
};

TEST_F(RecruitPage, BuiltDwellingsFillTheButtonsInListOrder)
{
    // Citadel dwellings 0 to 5; 2 stands unbuilt between the built ones.
    AddCastle(red, NATION_CITADEL, 3, {4, 6}, {BLD_TAVERN, 0, 1, 3, BLD_MAGE_GUILD_1});
    Show();
    const int32_t creatures[] = {
        Dwelling(*View().GetCastle(), 0).GetCreature(),
        Dwelling(*View().GetCastle(), 1).GetCreature(),
        Dwelling(*View().GetCastle(), 3).GetCreature(),
    };
    // The gap closes up: button 2 shows dwelling 3, and the buttons from 3 on are disabled and
    // hold no dwelling, which -1 stands for on both sides.
    for (int32_t k = 0; k < iDwellingBar::cButtons; ++k) {
        EXPECT_EQ(Button(k).GetId(), uint32_t(50 + k));
        EXPECT_EQ(Button(k).IsEnabled(), k < 3) << k;
        EXPECT_EQ(Button(k).GetDwelling() ? Button(k).GetDwelling()->GetCreature() : -1, k < 3 ? creatures[k] : -1);
    }
    Frame();
}

TEST_F(RecruitPage, TheRecruitDialogBuysIntoTheGarrison)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN, 0, 1});
    iBldDwelling& archers = Dwelling(castle, 1);
    archers.SetAvailable(12);
    const iResourceSet& cost = gCreatureDesc[archers.GetCreature()].cost;
    // Gold for five and a half creatures, fewer than the 12 available, so gold sets the maximum:
    // at a price of 100, 550 buys five, leaving 50 gold and 7 creatures.
    red->Resources() = {{5 * cost[RES_GOLD] + cost[RES_GOLD] / 2, 3, 3, 3, 3, 3, 3}};
    Show();

    // Cancelled, nothing changes.
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_CANCEL)});
    // The scripted dialog has run and closed by the time the tap returns, so the results can be
    // checked directly.
    TapWidget(Button(1));
    EXPECT_EQ(archers.GetAvailable(), 12);
    EXPECT_TRUE(castle.Garrison().IsEmpty());

    // The most the gold pays for.
    Script({TapOn(iRecruitDlg::cMaximum), TapOn(DRC_OK)});
    TapWidget(Button(1));
    EXPECT_EQ(archers.GetAvailable(), 7);
    EXPECT_EQ(castle.Garrison()[0].type, archers.GetCreature());
    EXPECT_EQ(castle.Garrison()[0].count, 5);
    EXPECT_EQ(red->Resources()[RES_GOLD], cost[RES_GOLD] / 2);
    Frame();
}

TEST_F(RecruitPage, StacksMoveBetweenTheGarrisonAndTheVisitingHero)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    castle.Garrison().SetStack(0, 1, 30);
    iHero& hero = AddHero(*red, 0, castle.GetPos());
    // Leaves the stack set next as the hero's only one, which the last-stack check below relies
    // on.
    hero.Army().Clear();
    hero.Army().SetStack(0, 4, 6);
    iRecruitPage& page = Show();
    EXPECT_EQ(page.Portrait().GetHero(), &hero);
    EXPECT_EQ(page.HeroBar().GetArmy(), &hero.Army());

    // The garrison may be emptied; the hero keeps at least one stack.
    Drag(page.GarrisonBar(), 0, page.HeroBar(), 2);
    EXPECT_TRUE(castle.Garrison().IsEmpty());
    EXPECT_EQ(hero.Army()[2], (iArmyStack{1, 30}));
    // The hero now has stacks in cells 0 and 2. The first may go, but that makes cell 2 the last
    // one, so the second drag must change nothing.
    Drag(page.HeroBar(), 0, page.GarrisonBar(), 5);
    Drag(page.HeroBar(), 2, page.GarrisonBar(), 6);
    EXPECT_EQ(castle.Garrison()[5], (iArmyStack{4, 6}));
    EXPECT_TRUE(castle.Garrison()[6].IsEmpty());
    EXPECT_EQ(hero.Army()[2], (iArmyStack{1, 30}));
}

TEST_F(RecruitPage, ThePortraitOpensTheHeroScreenForTheVisitingHero)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_TAVERN});
    iHero& visitor = AddHero(*red, 0, castle.GetPos());
    iHero& other = AddHero(*red, 0, {10, 12});
    // With the other hero selected beforehand, the check after the tap proves that the portrait
    // changed the selection.
    red->SelectHero(other);
    iRecruitPage& page = Show();
    TapWidget(page.Portrait());
    EXPECT_EQ(red->GetCurHero(), &visitor);
    EXPECT_EQ(host.switches, std::vector<int32_t>{GV_HERO});

    // A hero who has left is gone from the page when it is shown again.
    world.MoveHero(castle.GetPos(), {8, 12});
    // Leaving the page and coming back makes it look up the visitor anew.
    View().ShowPage(iCastleView::PAGE_CONSTRUCT);
    View().ShowPage(iCastleView::PAGE_RECRUIT);
    EXPECT_EQ(page.Portrait().GetHero(), nullptr);
    EXPECT_FALSE(page.Portrait().IsEnabled());
    EXPECT_EQ(page.HeroBar().GetArmy(), nullptr);
    TapWidget(page.Portrait());
    // Still the one switch from the first tap: the disabled portrait added none.
    EXPECT_EQ(host.switches.size(), 1u);
}

} // namespace
