// SPDX-License-Identifier: GPL-3.0-or-later
// The world's questions about a hero answered by the hero dialogs, as the game object answers them: a level
// gained, rewards of every type, an army without room, guards left at a construction, and a map spell cast
// from the book.
#include "HeroScreenFixture.h"

#include "dialogs/iArmyFullDlg.h"
#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iLeaveGuardsDlg.h"
#include "dialogs/iLevelUpDlg.h"
#include "dialogs/iRewardsDlg.h"
#include "dialogs/iSpellBookCtrl.h"
#include "dialogs/iSpellListBox.h"
#include "world/HeroLevels.h"
#include "world/iMapEvent.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iReward.h"
#include "world/iSpell.h"

#include <memory>

namespace herotest {
namespace {

// Brings a hero to a point where the world has to ask something, and checks that the dialog's
// answer reaches the hero, the player or the construction. Script queues the steps first; then a
// call such as AddExperience, Activate or Visit opens the dialog and returns once the steps have
// answered it. That is why steps can capture the test's locals by reference and the checks can
// follow directly. SetUp adds the hero to red before Start, and the tests share it.
class HeroEvents : public HeroScreenTest
{
protected:
    void SetUp() override
    {
        HeroScreenTest::SetUp();
        hero = &AddHero(red, 2, {5, 5}); // a knight
        Start();
    }

    iHero* hero = nullptr;
};

TEST_F(HeroEvents, ALevelGainedTeachesTheSkillChosenInTheDialog)
{
    const int32_t level = hero->GetLevel();
    iLevelUpOffer offer;
    int32_t shownLevel = -1;
    Script({Check([&] {
                auto* dialog = dynamic_cast<iLevelUpDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                offer = dialog->GetOffer();
                // The second skill is preferred where there is one, and -1 marks a missing offer.
                // The same choice is made again after the dialog, where -1 fails the test.
                const int32_t chosen = offer.second != -1 ? offer.second : offer.first;
                shownLevel = chosen == -1 ? -1 : dialog->LevelShown(chosen);
            }),
            [&] {
                // Worked out inside the step, because the offer is known only after the step
                // before has read it from the open dialog.
                const iPoint p = ChildCentre(offer.second != -1 ? iLevelUpDlg::cSecondSkill : uint32_t(DRC_OK));
                PostTap(p.x, p.y);
            }});
    // Exactly the experience still missing: if the next level needs 1000 and the hero has 40, it
    // gets 960. So one level is gained.
    hero->AddExperience(int32_t(ExpForLevel(level + 1)) - hero->GetExperience());
    EXPECT_EQ(hero->GetLevel(), level + 1);
    const int32_t chosen = offer.second != -1 ? offer.second : offer.first;
    ASSERT_NE(chosen, -1);
    EXPECT_EQ(hero->Skills().GetLevel(chosen), shownLevel) << "taught at the level the dialog showed";
}

TEST_F(HeroEvents, AnEventShowsEightOfItsRewardsAndGivesThemAll)
{
    iMapEvent event({6, 6});
    // Eleven rewards, three more than the dialog shows, so some are given without being seen.
    const iReward rewards[] = {
        {RIT_RESOURCE, RES_GOLD, 500}, {RIT_RESOURCE, RES_WOOD, 5}, {RIT_EXPERIENCE, 0, 10}, {RIT_SPELL_POINTS, 0, 3},
        {RIT_TRAVEL_POINTS, 0, 2},     {RIT_MORALE, 0, 1},          {RIT_LUCK, 0, -1},       {RIT_PRIMARY_SKILL, 0, 2},
        {RIT_ARTIFACT, 3, 0},          {RIT_SPELL, 0, 0},           {RIT_CREATURES, 1, 7}};
    for (const iReward& reward : rewards) {
        event.Rewards().PushBack(reward);
    }
    event.SetText(u"A chest lies open at the roadside.");
    const int32_t gold = red->Resources()[RES_GOLD];
    const int32_t attack = hero->GetStat(STAT_ATTACK);
    uint32_t items = 0;
    Script({Check([&] {
                auto* dialog = dynamic_cast<iRewardsDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetFrameColour(), 0);
                // Item ids run on from cFirstItem, and the first id without a child ends the
                // count. Eight items means offsets 0 to 7 exist and 8 does not.
                while (dialog->GetChildById(iRewardsDlg::cFirstItem + items)) {
                    ++items;
                }
            }),
            TapOn(DRC_OK)});
    EXPECT_TRUE(event.Activate(*hero, true, true));
    EXPECT_EQ(items, 8u);
    EXPECT_EQ(red->Resources()[RES_GOLD], gold + 500);
    // The primary skill reward adds 2 and artifact 3 adds 3 once equipped, so an attack of 4 would
    // become 9.
    EXPECT_EQ(hero->GetStat(STAT_ATTACK), attack + 2 + 3) << "the skill and the helmet, shown or not";
    EXPECT_TRUE(hero->SpellBook().Knows(0));
    EXPECT_TRUE(hero->Artifacts().HasEquipped(3));
}

TEST_F(HeroEvents, CreaturesWithoutRoomAskForIt)
{
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        // Creatures 10, 11, 12 and so on fill every slot, leaving no empty cell and no two stacks
        // alike.
        hero->Army().SetStack(slot, 10 + slot, 3);
    }
    hero->Army().SetStack(6, 1, 3);
    Script({Check([&] {
                auto* dialog = dynamic_cast<iArmyFullDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetOffer()[0], (iArmyStack{30, 12}));
                // The hero's wolf riders leave, and the offer takes their cell.
                hero->Army().ResetSlot(6);
            }),
            [&] {
                // The upper bar holds the offer and the lower bar the hero's army, whose cell 6
                // the step before has emptied.
                Drag(CellCentre(ModalBar(iArmyFullDlg::cUpperBar), 0),
                     CellCentre(ModalBar(iArmyFullDlg::cLowerBar), 6));
            },
            TapOn(DRC_OK)});
    hero->ApplyReward({RIT_CREATURES, 30, 12});
    EXPECT_EQ(hero->Army()[6], (iArmyStack{30, 12}));
}

TEST_F(HeroEvents, AHeroAtItsOwnConstructionLeavesGuards)
{
    std::unique_ptr<iOwnable> mine = data.GetOwnTemplate(0)->CreateInstance(iPoint(8, 8));
    mine->SetOwner(red);
    // Starts from an empty army so that slots 0 and 1 are known. Slot 0 stays with the hero while
    // slot 1 is handed over.
    hero->Army().Clear();
    hero->Army().SetStack(0, 1, 10);
    hero->Army().SetStack(1, 4, 2);
    bool opened = false;
    Script({Check([&] { opened = dynamic_cast<iLeaveGuardsDlg*>(mgr.TopModal()) != nullptr; }),
            [&] {
                // Here the hero's army is the lower bar and the guards the upper one, so the two
                // of creature 4 move from hero slot 1 to guard slot 0.
                Drag(CellCentre(ModalBar(iLeaveGuardsDlg::cLowerBar), 1),
                     CellCentre(ModalBar(iLeaveGuardsDlg::cUpperBar), 0));
            },
            TapOn(DRC_OK)});
    EXPECT_TRUE(mine->Visit(*hero, true));
    EXPECT_TRUE(opened);
    EXPECT_EQ(mine->Guards()[0], (iArmyStack{4, 2}));
    EXPECT_TRUE(hero->Army()[1].IsEmpty());
    // The test owns the construction and deletes it on return, so red gives it up first and is not
    // left with a deleted one.
    mine->SetOwner(nullptr);
}

TEST_F(HeroEvents, AMapSpellIsCastFromTheBook)
{
    constexpr uint16_t cVisions = 15;
    hero->SpellBook().AddKnown(cVisions);
    hero->SpellBook().AddKnown(28); // a combat spell, which the map's book leaves out
    hero->SetSpellPoints(30);
    const int32_t travel = hero->GetTravelPoints();
    // Asked before the cast, for this hero, so the checks hold whatever the spell costs.
    const int32_t cost = GetSpellCost(cVisions, hero);
    Script({Check([&] {
                const auto* dialog = static_cast<iCastSpellDlg*>(mgr.TopModal());
                EXPECT_EQ(dialog->GetSpell(), cVisions) << "the only map spell, selected";
            }),
            TapOn(iCastSpellDlg::cCast)});
    EXPECT_TRUE(CastMapSpellFromBook(&mgr, *hero));
    EXPECT_EQ(hero->GetSpellPoints(), 30 - cost);
    // The same cost comes off the travel points as off the spell points: at a cost of 4, 30 spell
    // points become 26 and travel also drops by 4.
    EXPECT_EQ(hero->GetTravelPoints(), travel - cost);
    int32_t radius = 0;
    EXPECT_TRUE(hero->FindMapSpell(cVisions, radius));

    // Cancelled, nothing is cast.
    Script({TapOn(DRC_CANCEL)});
    EXPECT_FALSE(CastMapSpellFromBook(&mgr, *hero));
    // Still the amount left by the first cast, so the cancelled book took nothing more.
    EXPECT_EQ(hero->GetSpellPoints(), 30 - cost);
}

} // namespace
} // namespace herotest
