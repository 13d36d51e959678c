// SPDX-License-Identifier: GPL-3.0-or-later
// The mage guild page: the shelves of the built guild levels and a spell's message.
#include "CastleFixture.h"

#include "dialogs/iMessageDlg.h"
#include "dialogs/iSpellButton.h"
#include "screens/iMageGuildPage.h"
#include "shell/iTextMgr.h"
#include "world/iBldMageGuild.h"

namespace {

using MageGuildPage = CastleTest;

TEST_F(MageGuildPage, TheButtonsSitInRowsCentredOnThePage)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6});
    OpenView();
    auto& page = PageOf<iMageGuildPage>(iCastleView::PAGE_MAGE_GUILD);
    // One row per guild level, from the bottom of the page up: each higher level starts 32 pixels
    // further right and 36 higher, exactly a button's height, so the rows touch.
    const struct
    {
        int32_t level;
        int32_t first;
        iPoint at;
    } rows[] = {{1, 0, {2, 145}}, {2, 5, {34, 109}}, {3, 9, {66, 73}}, {4, 12, {98, 37}}, {5, 14, {130, 1}}};
    for (const auto& row : rows) {
        EXPECT_EQ(iMageGuildPage::FirstButton(row.level), row.first);
        const iSpellButton& button = page.Button(row.first);
        EXPECT_EQ(button.GetRect(), iRect(row.at, iSize(61, 36))) << row.level;
        // Ids run on from 110 in button order across the levels, so level 3, whose first button is
        // 9, starts at id 119.
        EXPECT_EQ(button.GetId(), uint32_t(110 + row.first));
    }
}

TEST_F(MageGuildPage, BuiltLevelsShowTheirSpellsAndTheOthersStayEmpty)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_MAGE_GUILD_1, BLD_MAGE_GUILD_1 + 1});
    OpenView();
    KeyDown(KEY_RIGHT);
    KeyDown(KEY_RIGHT);
    auto& page = PageOf<iMageGuildPage>(iCastleView::PAGE_MAGE_GUILD);
    for (int32_t level = 1; level <= iMageGuildPage::cLevels; ++level) {
        const auto* guild = DynamicCast<iBldMageGuild>(castle.Buildings().FindBuilt(BLD_MAGE_GUILD_1 + level - 1));
        EXPECT_EQ(guild != nullptr, level <= 2);
        // A level has 6 - level buttons: five on level 1, down to one on level 5.
        for (int32_t j = 0; j < 6 - level; ++j) {
            const iSpellButton& button = page.Button(iMageGuildPage::FirstButton(level) + j);
            // An unbuilt level gives a null guild, and a built one may hold fewer spells than its
            // row has buttons; either way the button must hold -1 and be disabled.
            const bool stocked = guild && uint32_t(j) < guild->Spells().GetSize();
            EXPECT_EQ(button.GetSpell(), stocked ? guild->Spells()[uint32_t(j)] : -1) << level << " " << j;
            EXPECT_EQ(button.IsEnabled(), stocked);
        }
    }
    // Without this, a guild that holds no spells would pass the loop above.
    EXPECT_GE(page.Button(0).GetSpell(), 0);
    Frame();
}

TEST_F(MageGuildPage, ATapShowsTheSpellsNameDescriptionAndPicture)
{
    AddCastle(red, NATION_CITADEL, 2, {4, 6}, {BLD_MAGE_GUILD_1});
    OpenView();
    View().ShowPage(iCastleView::PAGE_MAGE_GUILD);
    const iSpellButton& button = PageOf<iMageGuildPage>(iCastleView::PAGE_MAGE_GUILD).Button(0);
    const int32_t spell = button.GetSpell();
    // Stops here on an empty button, as -1 would shift both text ids below.
    ASSERT_GE(spell, 0);
    bool shown = false;
    // Queued before the tap, because the dialog must have been checked and closed by the time
    // TapWidget returns.
    Script({Check([&] {
                const auto* dialog = dynamic_cast<const iPictureMsgDlg*>(mgr.TopModal());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetTitle(), GameText(1205 + spell));
                // Names are one id apart but descriptions four: spell 3 has texts 1208 and 1262.
                EXPECT_EQ(dialog->GetText(), GameText(1250 + 4 * spell));
                EXPECT_EQ(dialog->GetFrameColour(), red->GetId());
                shown = true;
            }),
            TapOn(DRC_OK)});
    TapWidget(button);
    // A failed ASSERT leaves only the lambda, so the flag also proves that the check ran to its
    // end.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(mgr.HasModal());
}

} // namespace
