// SPDX-License-Identifier: GPL-3.0-or-later
// The hero screen's pages: the skills page's cells and the explanations they open, the army, the paper doll
// with equipping and unequipping by drag, and the spells page's book.
#include "HeroScreenFixture.h"

#include "dialogs/iArmySlotBar.h"
#include "dialogs/iArtCellCtrl.h"
#include "dialogs/iArtListCtrl.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iMoraleLuckDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSkillInfoDlg.h"
#include "dialogs/iSpellBookCtrl.h"
#include "screens/iHeroArtifactsPage.h"
#include "screens/iHeroCells.h"
#include "screens/iHeroSkillsPage.h"
#include "screens/iHeroSpellsPage.h"
#include "shell/iTextMgr.h"
#include "world/HeroLevels.h"

#include <memory>

namespace herotest {
namespace {

class HeroPages : public HeroScreenTest
{
protected:
    void SetUp() override
    {
        HeroScreenTest::SetUp();
        hero = &AddHero(red, 12, {5, 5}); // a wizard with basic wisdom and air magic
        Start();
        view = std::make_unique<iHeroView>(&mgr, GV_ADVENTURE);
        mgr.SetMainView(view.get());
    }
    void TearDown() override
    {
        mgr.SetMainView(nullptr);
        view.reset();
        HeroScreenTest::TearDown();
    }
    iHeroSkillsPage& Skills() { return static_cast<iHeroSkillsPage&>(view->Page(iHeroView::cSkillsPage)); }
    iHeroArtifactsPage& Artifacts() { return static_cast<iHeroArtifactsPage&>(view->Page(iHeroView::cArtifactsPage)); }
    iSpellBookCtrl& Book() { return static_cast<iHeroSpellsPage&>(view->Page(iHeroView::cSpellsPage)).Book(); }
    // Runs the tap and gives the dialog it opened to the check, then closes it.
    template <class Dialog> void ExpectDialog(const iWidget& cell, std::function<void(Dialog&)> check)
    {
        bool opened = false;
        Script({Check([&] {
                    auto* dialog = dynamic_cast<Dialog*>(mgr.TopModal());
                    ASSERT_NE(dialog, nullptr);
                    opened = true;
                    check(*dialog);
                }),
                TapOn(DRC_OK)});
        platform.Time().Advance(1000);
        TapWidget(cell);
        EXPECT_TRUE(opened);
    }

    iHero* hero = nullptr;
    std::unique_ptr<iHeroView> view;
};

TEST_F(HeroPages, SkillCellsFollowTheHerosListAndEmptyOnesAreInert)
{
    hero->Skills().Add(16, 2); // a third skill: expert logistics
    view->SetHero(hero);
    const struct
    {
        int32_t skill;
        int32_t level;
        iRect rect;
    } shown[] = {{8, 0, {0, 37, 131, 30}}, {4, 0, {132, 37, 131, 30}}, {16, 2, {0, 67, 131, 30}}};
    for (int32_t k = 0; k < 3; ++k) {
        const iSecSkillCell& cell = Skills().SkillCell(k);
        ASSERT_NE(cell.GetSkill(), nullptr) << k;
        EXPECT_EQ(cell.GetSkill()->skill, shown[k].skill);
        EXPECT_EQ(cell.GetSkill()->level, shown[k].level);
        EXPECT_EQ(cell.GetRect(), shown[k].rect);
    }
    for (int32_t k = 3; k < iHeroSkillsPage::cSkillCells; ++k) {
        EXPECT_EQ(Skills().SkillCell(k).GetSkill(), nullptr) << k;
        TapWidget(Skills().SkillCell(k));
        EXPECT_FALSE(mgr.HasModal()) << "an empty cell opens nothing";
    }
    EXPECT_EQ(Skills().SkillCell(7).GetRect(), iRect(132, 127, 131, 30));
    hero->Skills().Add(10, 0); // learnt while the page shows: the list grows and may move
    ASSERT_NE(Skills().SkillCell(3).GetSkill(), nullptr);
    EXPECT_EQ(Skills().SkillCell(3).GetSkill()->skill, 10);
    EXPECT_EQ(Skills().SkillCell(2).GetSkill(), &hero->Skills().List()[2]);
    ExpectDialog<iSkillInfoDlg>(Skills().SkillCell(2), [&](iSkillInfoDlg& info) {
        EXPECT_EQ(info.GetFrameColour(), 0);
        EXPECT_EQ(info.GetContentSize(), iSkillInfoDlg(&mgr, 16, 2, 0).GetContentSize());
    });
}

TEST_F(HeroPages, TopCellsShowTheirValuesAsTheyAre)
{
    hero->SetSpellPoints(hero->MaxSpellPoints() + 10); // after a mana vortex
    hero->SetTravelPoints(7);
    const auto& mana = static_cast<const iHeroPointsCell&>(Skills().TopCell(1));
    const auto& travel = static_cast<const iHeroPointsCell&>(Skills().TopCell(2));
    const auto& experience = static_cast<const iHeroPointsCell&>(Skills().TopCell(0));
    EXPECT_EQ(mana.ValueText(*hero), iString(u"%d/%d", hero->MaxSpellPoints() + 10, hero->MaxSpellPoints()));
    EXPECT_EQ(travel.ValueText(*hero), iString(u"7/%d", hero->MaxTravelPoints()));
    iHero& unowned = *data.TakeHero(30); // gains no levels, so that its experience can be anything
    unowned.AddExperience(150000 - unowned.GetExperience());
    EXPECT_EQ(experience.ValueText(unowned), iString(u"150K"));
    data.ReturnHero(&unowned);
    const iRect cells[] = {{0, 0, 53, 36}, {53, 0, 53, 36}, {106, 0, 53, 36}, {159, 0, 52, 36}, {211, 0, 52, 36}};
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(Skills().TopCell(k).GetRect(), cells[k]);
    }
    Compose();
}

TEST_F(HeroPages, TopCellsExplainWhatTheyShow)
{
    hero->AddExperience(int32_t(ExpForLevel(hero->GetLevel() + 1) - 120) - hero->GetExperience());
    ExpectDialog<iPictureMsgDlg>(Skills().TopCell(0), [&](iPictureMsgDlg& message) {
        EXPECT_EQ(message.GetTitle(), iString(u"%s %d", GameText(53), hero->GetLevel()));
        EXPECT_EQ(message.GetText(), iString(u"%s\n\n#FEE8%s", GameText(174), iString(GameText(143), 120)))
            << "120 points short of the next level";
    });
    ExpectDialog<iPictureMsgDlg>(Skills().TopCell(1),
                                 [](iPictureMsgDlg& message) { EXPECT_EQ(message.GetTitle(), iString(GameText(52))); });
    ExpectDialog<iPictureMsgDlg>(Skills().TopCell(2),
                                 [](iPictureMsgDlg& message) { EXPECT_EQ(message.GetTitle(), iString(GameText(55))); });
    hero->GetBaseStats()[STAT_MORALE] = 2;
    hero->GetBaseStats()[STAT_LUCK] = -1;
    ExpectDialog<iMoraleLuckDlg>(Skills().TopCell(3), [](iMoraleLuckDlg& morale) {
        EXPECT_EQ(morale.GetTitle().ToUtf8(), iMoraleLuckDlg(morale.GetViewMgr(), false, 2, 0).GetTitle().ToUtf8());
    });
    ExpectDialog<iMoraleLuckDlg>(Skills().TopCell(4), [](iMoraleLuckDlg& luck) {
        EXPECT_EQ(luck.GetText(), iMoraleLuckDlg(luck.GetViewMgr(), true, -1, 0).GetText());
    });
}

TEST_F(HeroPages, TheArmyBarShowsTheHerosArmyAndKeepsItsLastStack)
{
    hero->Army().Clear();
    hero->Army().SetStack(0, 12, 20);
    view->SetHero(hero);
    iArmySlotBar& army = Skills().Army();
    EXPECT_EQ(army.GetArmy(), &hero->Army());
    EXPECT_EQ(army.GetPos(), iPoint(0, 158));
    EXPECT_EQ(army.CellRect(0).Size(), iSize(34, 39));
    EXPECT_EQ(Skills().GetChildById(iHeroSkillsPage::cSplit)->GetRect(), iRect(245, 158, 18, 39));
    const iRect cell = army.CellRect(0);
    Drag({cell.x + 17, cell.y + 19}, {cell.x + 17 + 3 * 35, cell.y + 19});
    EXPECT_EQ(hero->Army()[3], (iArmyStack{12, 20})) << "it moves within the bar";
    EXPECT_TRUE(hero->Army()[0].IsEmpty());
}

TEST_F(HeroPages, TheDollTakesArtifactsOfItsSlotsKindAndTheHerosStatsFollow)
{
    view->ShowPage(iHeroView::cArtifactsPage);
    const iPoint doll[ART_SLOT_COUNT] = {{139, 3},   {139, 34},  {139, 65},  {59, 28}, {174, 96}, {59, 59},  {207, 96},
                                         {174, 127}, {141, 130}, {141, 167}, {92, 70}, {92, 101}, {92, 132}, {92, 163}};
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        EXPECT_EQ(Artifacts().SlotCell(slot).GetRect(), iRect(doll[slot], iSize(30, 28))) << slot;
    }
    EXPECT_EQ(Artifacts().Backpack().GetPos(), iPoint(10, 10));
    hero->Artifacts().AddToBackpack(3);  // a helmet: attack and defence +3
    hero->Artifacts().AddToBackpack(14); // a robe that needs level 5
    const int32_t attack = hero->GetStat(STAT_ATTACK);
    const iArtListCtrl& backpack = Artifacts().Backpack();
    const iRect first = backpack.Pager().CellRect(backpack.GetScreenPos(), 0);
    const iPoint firstCell(first.x + first.w / 2, first.y + first.h / 2);

    Drag(firstCell, Centre(Artifacts().SlotCell(2))); // a helmet on the torso: refused
    EXPECT_EQ(hero->Artifacts().GetEquipped(2), cNoArtifact);
    EXPECT_EQ(hero->Artifacts().Backpack().GetSize(), 2u);

    Drag(firstCell, Centre(Artifacts().SlotCell(0)));
    EXPECT_EQ(hero->Artifacts().GetEquipped(0), 3);
    EXPECT_EQ(hero->GetStat(STAT_ATTACK), attack + 3) << "worn, it adds its bonus";
    ASSERT_EQ(hero->Artifacts().Backpack().GetSize(), 1u);

    ASSERT_LT(hero->GetLevel(), 5);
    Drag(firstCell, Centre(Artifacts().SlotCell(2))); // the robe on a hero below level 5: refused
    EXPECT_EQ(hero->Artifacts().GetEquipped(2), cNoArtifact);

    Drag(Centre(Artifacts().SlotCell(0)), Centre(backpack));
    EXPECT_EQ(hero->Artifacts().GetEquipped(0), cNoArtifact);
    EXPECT_EQ(hero->GetStat(STAT_ATTACK), attack) << "taken off, the bonus goes";
    EXPECT_EQ(hero->Artifacts().Backpack().GetSize(), 2u);
    Compose();
}

TEST_F(HeroPages, TheSpellsPageShowsTheWholeBookOnTheHerosTab)
{
    const iRect rect = Book().GetRect();
    EXPECT_EQ(rect, iRect(5, 8, 253, 181));
    EXPECT_EQ(Book().TabCount(), 5);
    hero->SpellBook().AddKnown(15); // a map spell
    hero->SetSpellBookPage(2);
    view->SetHero(hero);
    EXPECT_EQ(Book().Tabs().GetSelected(), 2);
    EXPECT_EQ(Book().GetSpell(), 15) << "map spells are in the hero screen's book";
    EXPECT_EQ(Book().GetHero(), hero);
}

} // namespace
} // namespace herotest
