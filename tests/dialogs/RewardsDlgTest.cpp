// SPDX-License-Identifier: GPL-3.0-or-later
// The rewards dialog: its rows of rewards, sizes, pictures and captions of every reward type, the help each
// reward opens, and taps that come twice.
#include "DialogFixture.h"

#include "dialogs/RewardHelp.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iArtifactInfoDlg.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iMoraleLuckDlg.h"
#include "dialogs/iRewardsDlg.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactMgr.h"
#include "world/iArtifactTemplate.h"
#include "world/iReward.h"

#include <string>

namespace {

// Checks how rewards are laid out, drawn, captioned and explained, with the expected positions and
// heights worked out again from the layout's measures. Layout tests use rows of gold rewards,
// while the tests of single types go through tables with one reward per entry. Help opens as a
// modal dialog of a class that depends on the reward, so a scripted step records what is on top
// and then closes it. The fixture's hero and artifact manager serve all the dialogs.
iDynArray<iReward> Gold(uint32_t n)
{
    iDynArray<iReward> rewards;
    for (uint32_t i = 0; i < n; ++i) {
        rewards.PushBack({RIT_RESOURCE, RES_GOLD, 100 * int32_t(i + 1)});
    }
    return rewards;
}

class Rewards : public DialogTest
{
protected:
    const iArtifactMgr& artifacts = BuiltGameData().GetArtifacts();
    // Must be declared before the hero, because members are initialised in order of declaration
    // and the hero is made for this player.
    iPlayer& player = MakePlayer(5);
    iHero& hero = MakeHero(&player);
};

TEST_F(Rewards, RowsHoldUpToFourAndTheSecondRowTheRest)
{
    // Indexed by the number of rewards: first the items in the upper row, then the number of rows.
    // Up to four share one row; above that the upper row takes the larger half, so 5 splits into 3
    // and 2, and 7 into 4 and 3.
    const int32_t layout[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {3, 2}, {3, 2}, {4, 2}, {4, 2}};
    for (uint32_t n = 0; n <= 8; ++n) {
        EXPECT_EQ(iRewardsDlg::FirstRowCount(n), layout[n][0]) << n;
        EXPECT_EQ(iRewardsDlg::RowCount(n), layout[n][1]) << n;
    }
}

TEST_F(Rewards, ItemsAreCentredInTheirRows)
{
    struct Case
    {
        uint32_t given;
        uint32_t shown;
        int32_t width;
    };
    // The width is 54 for each item of the upper row plus 20, but at least 180: three items give
    // 182, four give 236, and one gives 180. Of eleven rewards eight are shown.
    for (const Case& c : {Case{5, 5, 182}, Case{8, 8, 236}, Case{1, 1, 180}, Case{11, 8, 236}}) {
        const iDynArray<iReward> rewards = Gold(c.given);
        iRewardsDlg dialog(&mgr, u"", u"", hero, rewards, artifacts);
        const int32_t first = iRewardsDlg::FirstRowCount(c.shown), rows = iRewardsDlg::RowCount(c.shown);
        EXPECT_EQ(dialog.GetContentSize(), iSize(c.width, rows * 54 + 25));
        Script({Check([&] {
                    const iRect client = dialog.GetClientRect();
                    const int32_t centre = client.x + client.w / 2;
                    // Measured from the bottom, where 25 pixels lie below the rows, so a title or
                    // a text above would not move the result.
                    const int32_t top = client.y + client.h - rows * 54 - 25;
                    for (uint32_t i = 0; i < c.shown; ++i) {
                        const bool upper = int32_t(i) < first;
                        const int32_t inRow = upper ? first : int32_t(c.shown) - first;
                        const int32_t index = upper ? int32_t(i) : int32_t(i) - first;
                        // Each item takes 52 pixels, 48 of its own and 2 on either side, and a row
                        // begins 26 pixels per item left of the centre. The fifth of five rewards
                        // is index 1 in a row of two: centre - 52 + 52 + 2, just right of the
                        // centre.
                        const iRect expected(centre - inRow * 26 + index * 52 + 2, top + (upper ? 0 : 54), 48, 40);
                        iWidget* item = dialog.GetChildById(iRewardsDlg::cFirstItem + i);
                        ASSERT_NE(item, nullptr);
                        EXPECT_EQ(item->GetRect(), expected) << c.given << " rewards, item " << i;
                    }
                    // No item may follow the last one shown, which for eleven rewards proves that
                    // the other three are dropped.
                    EXPECT_EQ(dialog.GetChildById(iRewardsDlg::cFirstItem + c.shown), nullptr);
                }),
                TapOn(DRC_OK)});
        EXPECT_EQ(dialog.DoModal(), DRC_OK);
    }
}

TEST_F(Rewards, TitleAndTextAddTheirHeightsOnlyWhenGiven)
{
    const iDynArray<iReward> none;
    const iString title = u"Warriors' Tomb";
    const iString text = GameText(469);
    // Measured at 180, the content width of a dialog without rewards, so the lines wrap as they do
    // in the dialogs below.
    const int32_t titleHeight = WrappedHeight(title, 180, style::Title);
    const int32_t textHeight = WrappedHeight(text, 180, style::Text);
    EXPECT_EQ(iRewardsDlg(&mgr, u"", u"", hero, none, artifacts).GetContentSize(), iSize(180, 25));
    // A title or a text brings its own height and 10 pixels of space; when it is empty, the space
    // goes too.
    EXPECT_EQ(iRewardsDlg(&mgr, title, u"", hero, none, artifacts).GetContentSize().h, titleHeight + 10 + 25);
    EXPECT_EQ(iRewardsDlg(&mgr, u"", text, hero, none, artifacts).GetContentSize().h, textHeight + 10 + 25);
    EXPECT_EQ(iRewardsDlg(&mgr, title, text, hero, none, artifacts).GetContentSize().h,
              titleHeight + 10 + textHeight + 10 + 25);
    EXPECT_EQ(iRewardsDlg(&mgr, title, text, hero, none, artifacts).GetFrameColour(), 5);

    // A message from a map too long for the screen is cut so that the dialog fits.
    iString endless;
    // A single word of 3000 letters without a blank, so the cut cannot depend on finding a place
    // to break between words.
    endless.Fill(u'w', 3000);
    const iDynArray<iReward> eight = Gold(8);
    EXPECT_LE(iRewardsDlg(&mgr, title, endless, hero, eight, artifacts).GetSize().h, iGameDlg::cMaxHeight);
}

TEST_F(Rewards, EachTypeHasItsPictureAndCaption)
{
    const uint16_t artifact = 14;
    struct Case
    {
        iReward reward;
        int32_t sprite;
        const char* caption;
    };
    // Morale and luck have three pictures each, chosen by the sign of the amount: 107, 108 and 109
    // for good, neutral and bad morale. Resources, primary skills, spells and creatures add their
    // own number to a base, as skill 3 does to reach 120. A creature count has no plus sign,
    // artifacts and spells have no caption, and an unknown type gets a picture and a caption of
    // its own.
    const Case cases[] = {
        {{RIT_RESOURCE, RES_GEMS, 3}, 1353 + RES_GEMS, "+3"},
        {{RIT_RESOURCE, RES_GOLD, -500}, 1353, "-500"},
        {{RIT_EXPERIENCE, 0, 150000}, 116, "+150K"},
        {{RIT_SPELL_POINTS, 0, 10}, 113, "+10"},
        {{RIT_TRAVEL_POINTS, 0, -2}, 114, "-2"},
        {{RIT_MORALE, 0, 1}, 107, "+1"},
        {{RIT_MORALE, 0, 0}, 108, "0"},
        {{RIT_MORALE, 0, -2}, 109, "-2"},
        {{RIT_LUCK, 0, 2}, 110, "+2"},
        {{RIT_LUCK, 0, 0}, 111, "0"},
        {{RIT_LUCK, 0, -1}, 112, "-1"},
        {{RIT_PRIMARY_SKILL, 3, 2}, 120, "+2"},
        {{RIT_ARTIFACT, artifact, 0}, artifacts.GetArtifact(artifact)->GetSprite(), ""},
        {{RIT_SPELL, 28, 0}, 768 + 28, ""},
        {{RIT_CREATURES, 12, 40}, 844 + 12, "40"},
        {{42, 0, 7}, 64, "Invalid Entry"},
    };
    for (const Case& c : cases) {
        iRewardItem item(&mgr, iRect(0, 0, 48, 40), 200, &c.reward, artifacts);
        EXPECT_EQ(item.GetSprite(), c.sprite) << c.reward.type << " " << c.reward.amount;
        EXPECT_EQ(item.GetCaption().ToUtf8(), c.caption) << c.reward.type << " " << c.reward.amount;
    }
}

TEST_F(Rewards, EveryTypeOpensItsHelp)
{
    struct Case
    {
        iReward reward;
        std::string title; // of a picture message; empty for the other dialogs
    };
    const Case cases[] = {
        {{RIT_RESOURCE, RES_ORE, 5}, "Ore"},
        {{RIT_EXPERIENCE, 0, 500}, "Experience"},
        {{RIT_SPELL_POINTS, 0, 5}, "Mana"},
        {{RIT_TRAVEL_POINTS, 0, 5}, "Travel Points"},
        {{RIT_PRIMARY_SKILL, 1, 1}, "Defense Skill"},
        {{RIT_SPELL, 5, 0}, iString(GameText(SpellNameText(5))).ToUtf8()},
        {{RIT_MORALE, 0, -1}, ""},
        {{RIT_LUCK, 0, 1}, ""},
        {{RIT_ARTIFACT, 3, 0}, ""},
        {{RIT_CREATURES, 7, 12}, ""},
    };
    for (const Case& c : cases) {
        std::string seen;
        // Queued before ShowRewardHelp, which returns after the help dialog has been closed by the
        // tap on Ok, so the name recorded here is complete when it is compared.
        Script({Check([&] {
                    iDialog* top = mgr.TopModal();
                    if (auto* picture = dynamic_cast<iPictureMsgDlg*>(top)) {
                        seen = picture->GetTitle().ToUtf8();
                    } else if (auto* moraleLuck = dynamic_cast<iMoraleLuckDlg*>(top)) {
                        // One dialog class serves both morale and luck, so the label is taken from
                        // the reward's type.
                        seen = c.reward.type == RIT_LUCK ? "luck" : "morale";
                        // The -1 passed to ShowRewardHelp below arrives as the frame colour.
                        EXPECT_EQ(moraleLuck->GetFrameColour(), -1);
                    } else if (dynamic_cast<iArtifactInfoDlg*>(top)) {
                        seen = "artifact";
                    } else if (dynamic_cast<iCreatureInfoDlg*>(top)) {
                        seen = "creature";
                        EXPECT_EQ(top->GetChildById(iCreatureInfoDlg::cDismiss), nullptr) << "nothing to dismiss";
                    }
                }),
                TapOn(DRC_OK)});
        ShowRewardHelp(&mgr, c.reward, -1, artifacts);
        // A title in the table stands for a picture message; without one, the type decides which
        // dialog is expected, and creatures are what remains.
        const std::string expected = !c.title.empty()                ? c.title
                                     : c.reward.type == RIT_MORALE   ? "morale"
                                     : c.reward.type == RIT_LUCK     ? "luck"
                                     : c.reward.type == RIT_ARTIFACT ? "artifact"
                                                                     : "creature";
        EXPECT_EQ(seen, expected) << c.reward.type;
    }
    // A type the game does not know shows nothing.
    ShowRewardHelp(&mgr, iReward{42, 0, 0}, -1, artifacts);
    // Nothing was scripted for this call, so it has to return by itself without leaving a dialog
    // open.
    EXPECT_FALSE(mgr.HasModal());
}

TEST_F(Rewards, ATapOnARewardExplainsItAndItsSecondTapDoesNot)
{
    iDynArray<iReward> rewards;
    rewards.PushBack({RIT_EXPERIENCE, 0, 750});
    iRewardsDlg dialog(&mgr, u"Tree of Knowledge", u"", hero, rewards, artifacts);
    int helps = 0;
    // Adds 1 when a help message is on top and 0 when the rewards dialog itself is, since the cast
    // then gives null.
    auto countHelp = [&] { helps += dynamic_cast<iPictureMsgDlg*>(mgr.TopModal()) != nullptr; };
    // The first tap opens the help, and its Ok closes it. The second comes too soon and opens
    // nothing, so the count stays at 1. After 600 ms the third tap counts as a new one and brings
    // it to 2. The last two taps on Ok close the help and then the rewards dialog.
    Script({TapOn(iRewardsDlg::cFirstItem), Check(countHelp), TapOn(DRC_OK), Wait(0),
            // The item's second tap within half a second is a double tap, which the item ignores.
            TapOn(iRewardsDlg::cFirstItem), Check(countHelp), Wait(600), TapOn(iRewardsDlg::cFirstItem),
            Check(countHelp), TapOn(DRC_OK), Wait(600), TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_EQ(helps, 2);
}

} // namespace
