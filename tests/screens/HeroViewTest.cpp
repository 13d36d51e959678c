// SPDX-License-Identifier: GPL-3.0-or-later
// The hero screen: its parts, dismiss and when it is offered, the pages and the keys that walk them, the
// previous and next hero, close, the hero list, and the primary skills' explanations.
#include "HeroScreenFixture.h"

#include "dialogs/iIconButton.h"
#include "dialogs/iKingdomListPopups.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellBookCtrl.h"
#include "dialogs/iSpriteButton.h"
#include "screens/iHeroBottomBar.h"
#include "screens/iHeroPage.h"
#include "screens/iHeroSpellsPage.h"
#include "screens/iHeroTitleBar.h"
#include "screens/iPrimSkillBar.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"

#include <memory>

namespace herotest {
namespace {

class HeroView : public HeroScreenTest
{
protected:
    // A hero screen opened from the view given, made the main view.
    iHeroView& Open(int32_t from = GV_ADVENTURE)
    {
        m_view = std::make_unique<iHeroView>(&mgr, from);
        mgr.SetMainView(m_view.get());
        gameSink.heroView = m_view.get();
        return *m_view;
    }
    void TearDown() override
    {
        gameSink.heroView = nullptr;
        mgr.SetMainView(nullptr);
        m_view.reset();
        HeroScreenTest::TearDown();
    }
    iCastle& AddCastle(iPlayer& owner, iPoint cell)
    {
        auto* castle = new iCastle(*data.GetCastleTemplate(0), cell, u"Harrowgate", false, world);
        castle->SetOwner(&owner);
        world.AddCastle(castle);
        return *castle;
    }
    bool DismissEnabled() const { return m_view->BottomBar().DismissButton().IsEnabled(); }

    std::unique_ptr<iHeroView> m_view;
};

TEST_F(HeroView, ItsPartsStandWhereTheScreenHasThem)
{
    iHero& hero = AddHero(red, 12, {5, 5});
    Start();
    iHeroView& view = Open();
    EXPECT_EQ(view.GetHero(), &hero) << "the current player's current hero";
    EXPECT_EQ(view.GetPage(), iHeroView::cSkillsPage);
    for (int32_t page = 0; page < iHeroView::cPageCount; ++page) {
        EXPECT_EQ(view.Page(page).GetRect(), iRect(57, 22, 263, 197));
        EXPECT_EQ(view.Page(page).IsVisible(), page == iHeroView::cSkillsPage);
        EXPECT_EQ(view.Page(page).GetHero(), &hero);
    }
    EXPECT_EQ(view.SkillBar().GetRect(), iRect(0, 22, 56, 197));
    EXPECT_EQ(view.TitleBar().GetRect(), iRect(0, 0, 320, 22));
    EXPECT_EQ(view.BottomBar().GetRect(), iRect(0, 219, 320, 21));
    for (int32_t skill = 0; skill < 4; ++skill) {
        EXPECT_EQ(view.SkillBar().Cell(skill).GetRect(), iRect(1, 55 + 35 * skill, 54, 35));
    }
    EXPECT_EQ(view.TitleBar().GetChildById(iHeroTitleBar::cPrevHero)->GetRect(), iRect(0, 1, 32, 20));
    EXPECT_EQ(view.TitleBar().GetChildById(iHeroTitleBar::cNextHero)->GetRect(), iRect(288, 1, 32, 20));
    const iHeroBottomBar& bar = view.BottomBar();
    EXPECT_EQ(bar.Portrait().GetRect(), iRect(0, 1, 32, 20));
    EXPECT_EQ(bar.Portrait().GetHero(), &hero);
    EXPECT_EQ(bar.Tabs().GetRect(), iRect(33, 1, 96, 20));
    EXPECT_EQ(bar.Tabs().GetSelected(), 0);
    EXPECT_EQ(bar.DismissButton().GetRect(), iRect(259, 1, 30, 20));
    EXPECT_EQ(bar.GetChildById(iHeroBottomBar::cClose)->GetRect(), iRect(290, 1, 30, 20));
    Compose();
    EXPECT_NE(PixelAt(30, 30), PixelAt(300, 230)) << "the portrait is drawn";
}

TEST_F(HeroView, DismissIsOfferedOnlyFromTheMapForAHeroWhoseOwnerKeepsSomething)
{
    AddHero(red, 12, {5, 5});
    Start();
    Open();
    EXPECT_FALSE(DismissEnabled()) << "the last hero of a player without castles";
    AddCastle(*red, {12, 12});
    Open();
    EXPECT_TRUE(DismissEnabled()) << "a player with a castle";
    for (int32_t from : {GV_CASTLE, GV_MEETING}) {
        Open(from);
        EXPECT_FALSE(DismissEnabled()) << "opened from view " << from;
    }
    iPlayer* green = world.AddPlayer(PAT_ANY, 1, 1, PCT_HUMAN);
    AddHero(green, 0, {2, 2});
    AddHero(green, 1, {3, 2});
    world.SetCurPlayer(green);
    Open();
    EXPECT_TRUE(DismissEnabled()) << "a second hero";
}

TEST_F(HeroView, ADismissedHeroLeavesAndTheNextOneShows)
{
    iHero& first = AddHero(red, 12, {5, 5});
    iHero& second = AddHero(red, 13, {6, 5});
    Start();
    iHeroView& view = Open();
    ASSERT_EQ(view.GetHero(), &first);
    Script({Check([&] {
                auto* question = dynamic_cast<iQuestionDlg*>(mgr.TopModal());
                ASSERT_NE(question, nullptr);
                EXPECT_EQ(question->GetTitle(), first.GetName());
                EXPECT_EQ(question->GetText(), iString(GameText(134)));
                EXPECT_EQ(question->GetFrameColour(), 0);
            }),
            TapOn(DRC_NO)});
    TapWidget(view.BottomBar().DismissButton());
    EXPECT_EQ(red->Heroes().GetCount(), 2) << "No keeps the hero";

    Script({TapOn(DRC_YES)});
    platform.Time().Advance(1000);
    TapWidget(view.BottomBar().DismissButton());
    EXPECT_EQ(red->Heroes().GetCount(), 1);
    EXPECT_EQ(first.GetOwner(), nullptr) << "back in the pool";
    EXPECT_EQ(view.GetHero(), &second);
    EXPECT_FALSE(DismissEnabled()) << "now the last hero of a player without castles";
    EXPECT_TRUE(host.returns.empty());

    // The last hero of a player with a castle goes too, and the screen is left.
    AddCastle(*red, {12, 12});
    view.SetHero(&second);
    Script({TapOn(DRC_YES)});
    platform.Time().Advance(1000);
    TapWidget(view.BottomBar().DismissButton());
    EXPECT_TRUE(red->Heroes().IsEmpty());
    EXPECT_EQ(host.returns, (std::vector<int32_t>{GV_HERO}));
}

TEST_F(HeroView, TabsAndTheSideKeysWalkThePagesWithoutWrapping)
{
    AddHero(red, 12, {5, 5});
    Start();
    iHeroView& view = Open();
    const iRect tabs = view.BottomBar().Tabs().GetScreenRect();
    Tap(tabs.x + 32 * 2 + 16, tabs.y + 10);
    EXPECT_EQ(view.GetPage(), iHeroView::cSpellsPage);
    EXPECT_TRUE(view.Page(iHeroView::cSpellsPage).IsVisible());
    EXPECT_FALSE(view.Page(iHeroView::cSkillsPage).IsVisible());

    const struct
    {
        int32_t key;
        int32_t page;
    } walk[] = {{KEY_RIGHT, 2}, {KEY_LEFT, 1}, {KEY_LEFT, 0}, {KEY_LEFT, 0}, {KEY_RIGHT, 1}};
    for (const auto& step : walk) {
        EXPECT_TRUE(view.KeyDown(step.key));
        EXPECT_EQ(view.GetPage(), step.page);
        EXPECT_EQ(view.BottomBar().Tabs().GetSelected(), step.page);
    }
    EXPECT_FALSE(view.KeyDown(KEY_BUTTON1)) << "other keys go on to the game";
}

TEST_F(HeroView, UpAndDownAreTakenOnEveryPageAndMoveTheSpellList)
{
    iHero& hero = AddHero(red, 12, {5, 5});
    for (uint16_t spell : {2, 5, 28}) {
        hero.SpellBook().AddKnown(spell);
    }
    Start();
    iHeroView& view = Open();
    const iSpellBookCtrl& book = static_cast<iHeroSpellsPage&>(view.Page(iHeroView::cSpellsPage)).Book();
    const int32_t first = book.GetSpell();
    EXPECT_TRUE(view.KeyDown(KEY_DOWN));
    EXPECT_TRUE(view.KeyDown(KEY_UP));
    view.ShowPage(iHeroView::cArtifactsPage);
    EXPECT_TRUE(view.KeyDown(KEY_DOWN));
    EXPECT_EQ(book.GetSpell(), first) << "not on the other pages";
    view.ShowPage(iHeroView::cSpellsPage);
    EXPECT_TRUE(view.KeyDown(KEY_DOWN));
    EXPECT_NE(book.GetSpell(), first);
    EXPECT_TRUE(view.KeyDown(KEY_UP));
    EXPECT_EQ(book.GetSpell(), first);
}

TEST_F(HeroView, PreviousAndNextShowTheOwnersOtherHeroes)
{
    iHero& first = AddHero(red, 12, {5, 5});
    Start();
    iHeroView& view = Open();
    view.ShowPage(iHeroView::cArtifactsPage);
    TapWidget(*view.TitleBar().GetChildById(iHeroTitleBar::cNextHero));
    EXPECT_EQ(view.GetHero(), &first) << "a single hero shows again";
    iHero& second = AddHero(red, 24, {6, 5});
    iHero& third = AddHero(red, 0, {7, 5});
    platform.Time().Advance(1000);
    TapWidget(*view.TitleBar().GetChildById(iHeroTitleBar::cNextHero));
    EXPECT_EQ(view.GetHero(), &second);
    EXPECT_EQ(red->GetCurHero(), &second);
    EXPECT_EQ(view.GetPage(), iHeroView::cArtifactsPage) << "the page stays";
    platform.Time().Advance(1000);
    TapWidget(*view.TitleBar().GetChildById(iHeroTitleBar::cPrevHero));
    platform.Time().Advance(1000);
    TapWidget(*view.TitleBar().GetChildById(iHeroTitleBar::cPrevHero));
    EXPECT_EQ(view.GetHero(), &third) << "wraps";
    for (int32_t page = 0; page < iHeroView::cPageCount; ++page) {
        EXPECT_EQ(view.Page(page).GetHero(), &third);
    }
}

TEST_F(HeroView, CloseReturnsAndThePortraitOpensTheHeroListAboveItWhereAHeroIsChosen)
{
    AddHero(red, 12, {5, 5});
    Start();
    iHeroView& view = Open(GV_CASTLE);
    EXPECT_EQ(view.GetReturnView(), GV_CASTLE);
    TapWidget(*view.BottomBar().GetChildById(iHeroBottomBar::cClose));
    EXPECT_EQ(host.returns, (std::vector<int32_t>{GV_HERO}));

    const iRect portrait = view.BottomBar().Portrait().GetScreenRect();
    TapWidget(view.BottomBar().Portrait());
    auto* list = dynamic_cast<iHeroListPopup*>(mgr.GetPopup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetScreenRect().x, portrait.x);
    EXPECT_EQ(list->GetScreenRect().y + list->GetScreenRect().h, portrait.y);
    TapWidget(view.BottomBar().Portrait()); // outside the list: closes it, and the portrait hears nothing
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    EXPECT_FALSE(mgr.HasModal());

    // A hero chosen in the list is shown.
    iHero& second = AddHero(red, 24, {6, 5});
    platform.Time().Advance(1000);
    TapWidget(view.BottomBar().Portrait());
    ASSERT_NE(mgr.GetPopup(), nullptr);
    const iRect rows = mgr.GetPopup()->GetScreenRect();
    Tap(rows.x + 40, rows.y + 1 + 26 + 13); // the second row
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    EXPECT_EQ(red->GetCurHero(), &second);
    EXPECT_EQ(view.GetHero(), &second);

    // The second tap of a double tap opens no list.
    view.OnCommand(&view.BottomBar().Portrait(), CMD_DOUBLE_TAP, 0);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
}

TEST_F(HeroView, APrimarySkillExplainsItself)
{
    AddHero(red, 12, {5, 5});
    Start();
    iHeroView& view = Open();
    for (int32_t skill = 0; skill < 4; ++skill) {
        iString title, text;
        Script({Check([&] {
                    if (auto* message = dynamic_cast<iPictureMsgDlg*>(mgr.TopModal())) {
                        title = message->GetTitle();
                        text = message->GetText();
                        EXPECT_EQ(message->GetFrameColour(), 0);
                    }
                }),
                TapOn(DRC_OK)});
        platform.Time().Advance(1000);
        TapWidget(view.SkillBar().Cell(skill));
        EXPECT_EQ(title, iString(GameText(PrimarySkillText(skill))));
        EXPECT_EQ(text, iString(GameText(PrimarySkillHelpText(skill))));
    }
}

TEST_F(HeroView, WithoutAHeroTheBarsDrawTheirBackgroundOnly)
{
    Start();
    iHeroView& view = Open();
    EXPECT_EQ(view.GetHero(), nullptr);
    EXPECT_FALSE(DismissEnabled());
    EXPECT_EQ(view.BottomBar().Portrait().GetHero(), nullptr);
    Compose();
    TapWidget(view.SkillBar().Cell(0));
    EXPECT_FALSE(mgr.HasModal());
}

} // namespace
} // namespace herotest
