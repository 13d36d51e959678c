// SPDX-License-Identifier: GPL-3.0-or-later
// The level-up dialog with no, one and two skills offered, the secondary-skill information and the witch hut:
// their sizes, buttons and the choice they leave.
#include "DialogFixture.h"

#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iLevelUpDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSkillButton.h"
#include "dialogs/iSkillInfoDlg.h"
#include "dialogs/iWitchHutDlg.h"
#include "shell/iTextMgr.h"

namespace {

// Secondary skills by index. The test hero holds leadership but not logistics, so the pair covers
// both a skill to improve and a new one.
constexpr int32_t cLogistics = 16;
constexpr int32_t cLeadership = 1;

class SkillDialogs : public DialogTest
{
protected:
    // Must stay above hero: members are initialised in the order they are declared, and the hero
    // is made for this player.
    iPlayer& player = MakePlayer(4);
    iHero& hero = MakeHero(&player); // a knight with basic leadership
};

// In the offer, the second and third numbers are the skills, with -1 for none. Without a skill the
// height is a fixed 72; with one or two it is 112 plus the wrapped height of a text, a different
// text for each case.
TEST_F(SkillDialogs, LevelUpSizeFollowsTheOffer)
{
    const int32_t mayLearn = WrappedHeight(GameText(137), 160, style::SmallValue);
    const int32_t learned = WrappedHeight(GameText(138), 160, style::SmallValue);
    EXPECT_EQ(iLevelUpDlg(&mgr, hero, {1, -1, -1}).GetContentSize(), iSize(160, 72));
    EXPECT_EQ(iLevelUpDlg(&mgr, hero, {1, cLogistics, -1}).GetContentSize(), iSize(160, learned + 112));
    EXPECT_EQ(iLevelUpDlg(&mgr, hero, {1, cLogistics, cLeadership}).GetContentSize(), iSize(160, mayLearn + 112));
    // The frame takes the number of the hero's player, 4 in this fixture.
    EXPECT_EQ(iLevelUpDlg(&mgr, hero, {1, -1, -1}).GetFrameColour(), 4);
}

TEST_F(SkillDialogs, WithoutAChoiceOkTakesTheOfferedSkill)
{
    // Levels count from 0 for basic, so a held skill at 0 is offered as 1, while one the hero
    // lacks is offered as 0. The expectations below rest on this starting level.
    ASSERT_EQ(hero.Skills().GetLevel(cLeadership), 0);
    iLevelUpDlg one(&mgr, hero, {0, cLeadership, -1});
    EXPECT_EQ(one.LevelShown(cLeadership), 1) << "a skill held at basic is learnt as advanced";
    EXPECT_EQ(one.LevelShown(cLogistics), 0) << "a new skill is learnt at basic";
    // A single offer leaves nothing to choose, so there is no skill button and Ok accepts it.
    Script({Check([&] { EXPECT_EQ(one.GetChildById(iLevelUpDlg::cFirstSkill), nullptr); }), TapOn(DRC_OK)});
    EXPECT_EQ(one.DoModal(), DRC_OK);
    EXPECT_EQ(one.GetChosenSkill(), cLeadership);

    iLevelUpDlg none(&mgr, hero, {0, -1, -1});
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(none.DoModal(), DRC_OK);
    // With no skill offered, Ok still closes the dialog and the choice stays at -1.
    EXPECT_EQ(none.GetChosenSkill(), -1);
}

TEST_F(SkillDialogs, TwoSkillsAreChosenByTheirButtonsAndExplainedByTheInfoButtons)
{
    iLevelUpDlg dialog(&mgr, hero, {2, cLogistics, cLeadership});
    // Set while the script runs and checked after DoModal, as the information dialog is gone by
    // then. It stays false if the info button opened nothing.
    bool explained = false;
    Script({Check([&] {
                const iRect c = dialog.GetClientRect();
                const int32_t b = c.y + c.h;
                EXPECT_EQ(dialog.GetChildById(DRC_OK), nullptr) << "only a skill closes the choice";
                auto* first = static_cast<iSkillButton*>(dialog.GetChildById(iLevelUpDlg::cFirstSkill));
                auto* second = static_cast<iSkillButton*>(dialog.GetChildById(iLevelUpDlg::cSecondSkill));
                // The buttons are 28 high and start 62 and 29 above the bottom, which leaves 5
                // pixels between them and 1 below. They end 31 from the right edge, 1 pixel short
                // of the info button.
                EXPECT_EQ(first->GetRect(), iRect(c.x + 5, b - 62, c.w - 36, 28));
                EXPECT_EQ(second->GetRect(), iRect(c.x + 5, b - 29, c.w - 36, 28));
                // The buttons carry the level that would be learnt, not the one held: basic for
                // logistics, advanced for leadership.
                EXPECT_EQ(first->GetLevel(), 0);
                EXPECT_EQ(second->GetLevel(), 1);
                EXPECT_EQ(dialog.GetChildById(iLevelUpDlg::cInfo)->GetRect(), iRect(c.x + c.w - 30, b - 62, 25, 28));
            }),
            TapOn(iLevelUpDlg::cInfo), // the first child with that id: the first skill's
            Check([&] { explained = dynamic_cast<iSkillInfoDlg*>(mgr.TopModal()) != nullptr; }), TapOn(DRC_OK),
            Wait(600), Check([&] { EXPECT_EQ(mgr.TopModal(), &dialog) << "back to the choice"; }),
            TapOn(iLevelUpDlg::cSecondSkill)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_TRUE(explained);
    EXPECT_EQ(dialog.GetChosenSkill(), cLeadership);
}

TEST_F(SkillDialogs, SkillInformationSizeAndItsOk)
{
    // These dialogs are measured without being run. The description sets the width, to which the
    // title is wrapped too, and the height adds a fixed 82 to both texts.
    for (const auto& [skill, level] : {std::pair{cLogistics, 1}, std::pair{0, 0}, std::pair{21, 2}}) {
        const iString description = GameText(SecSkillDescText(skill, level));
        const int32_t width = iMessageDlg::ContentWidth(description);
        iSkillInfoDlg dialog(&mgr, skill, level, 2);
        EXPECT_EQ(dialog.GetContentSize(),
                  iSize(width, WrappedHeight(GameText(SecSkillNameText(skill)), width, style::Title) +
                                   WrappedHeight(description, width, style::Text) + 62 + 20))
            << skill;
    }
    iSkillInfoDlg dialog(&mgr, cLogistics, 2, 2);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(SkillDialogs, WitchHutNamesTheSkillTaught)
{
    iWitchHutDlg dialog(&mgr, 14, 3);
    EXPECT_EQ(dialog.GetText(), iString(GameText(586), GameText(SecSkillNameText(14))));
    // The width comes from the text before the skill's name is put in, so it is the same for every
    // skill. The height below uses the finished text, which the name may make longer.
    const int32_t width = iMessageDlg::ContentWidth(GameText(586));
    EXPECT_EQ(dialog.GetContentSize(), iSize(width, WrappedHeight(GameText(532), width, style::Title) +
                                                        WrappedHeight(dialog.GetText(), width, style::Text) + 70));
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

} // namespace
