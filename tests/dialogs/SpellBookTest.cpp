// SPDX-License-Identifier: GPL-3.0-or-later
// The spell book control and the spell casting dialog: geometry, the spells each tab lists and their order,
// the panel's explanation, the remembered tab, and Cast following what the hero can pay for.
#include "DialogFixture.h"

#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellBookCtrl.h"
#include "dialogs/iSpellInfoDlg.h"
#include "dialogs/iSpellListBox.h"
#include "shell/iTextMgr.h"

#include <vector>

namespace {

// Spells of the table: {id, level, school}.
constexpr uint16_t cMagicArrow = 0;  // 1, air
constexpr uint16_t cHaste = 2;       // 1, air
constexpr uint16_t cLightning = 5;   // 2, air
constexpr uint16_t cStoneSkin = 14;  // 1, earth
constexpr uint16_t cVisions = 15;    // 2, earth, map spell
constexpr uint16_t cFireball = 28;   // 3, fire
constexpr uint16_t cBloodlust = 22;  // 1, fire
constexpr uint16_t cArmageddon = 32; // 5, fire, 30 points
constexpr uint16_t cCure = 37;       // 1, water

// Copies the listed spells into a plain vector, so a test can compare a whole tab, contents and
// order, in one expectation.
std::vector<uint16_t> Rows(const iSpellBookCtrl& book)
{
    std::vector<uint16_t> rows;
    for (uint16_t spell : book.List().Spells()) {
        rows.push_back(spell);
    }
    return rows;
}

// Fixture of a hero who knows nine spells and a view that holds the books. The tests act on a book
// through screen taps or its own methods, then read back its rows, its selection and what it told
// the listener.
class SpellBook : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        mgr.SetMainView(&view);
        // The spells go in out of level order on purpose. Within one level the expected rows keep
        // this order of adding: Haste, Bloodlust, Magic Arrow, Stone Skin and Cure are all of
        // level 1 and are listed just as they are added here.
        for (uint16_t spell :
             {cFireball, cLightning, cHaste, cVisions, cArmageddon, cBloodlust, cMagicArrow, cStoneSkin, cCure}) {
            hero.SpellBook().AddKnown(spell);
        }
        // 20 points lie below Armageddon's 30, which is what brings up the warning in the panel
        // test.
        hero.SetSpellPoints(20);
    }
    // A book of the hero's at the top left of the screen, listening to the test.
    iSpellBookCtrl& AddBook(iSize size, bool castTab, int32_t kinds = SKM_ALL)
    {
        // 300 is the control's id: it comes back as the first number in the listener's commands
        // and is the base for the ids of the book's children.
        auto* book = new iSpellBookCtrl(&mgr, &listener, iRect(iPoint(4, 4), size), 300, &hero, castTab);
        view.AddChild(book);
        book->SetKindFilter(kinds);
        // Refresh comes after the filter so that the rows are built with it. It also selects the
        // first row and sends a command, so the listener already holds an entry when a test
        // starts.
        book->Refresh();
        return *book;
    }
    void TapTab(iSpellBookCtrl& book, int32_t tab)
    {
        // The tabs are equally wide, so the middle of tab n lies n and a half widths from the left
        // edge. Tab 0 is the one with all schools.
        const iRect r = book.Tabs().GetScreenRect();
        const int32_t w = book.Tabs().ItemWidth();
        Tap(r.x + tab * w + w / 2, r.y + r.h / 2);
    }
    void TapRow(const iSpellBookCtrl& book, int32_t row)
    {
        // Rows are counted from the top edge of the list on the screen, so the number equals the
        // index in Rows() only while the list is not scrolled. The 7 pixels put the tap inside the
        // row and not on its border.
        const iRect r = book.List().GetScreenRect();
        Tap(r.x + 20, r.y + row * iSpellListBox::cRowHeight + 7);
    }

    View view{log, &mgr};
    Listener listener;
    // Members are initialised in the order they are declared, so the player has to stand before
    // the hero that is made for it.
    iPlayer& player = MakePlayer(2);
    iHero& hero = MakeHero(&player);
};

TEST_F(SpellBook, TheListPartIsHalfOfAWideBookAndFixedInANarrowOne)
{
    struct Case
    {
        int32_t width;
        bool castTab;
        int32_t listWidth;
    };
    // The widths fit one rule: take the larger of half the book and 140, then round down to a
    // whole number of tabs. With six tabs, 310 gives 155, which is 25 pixels a tab and so 150, and
    // 281 gives 140, which is 23 a tab and so 138. With five tabs, 290 gives 145, exactly 29 a
    // tab.
    for (const Case& c : {Case{253, false, 140}, Case{253, true, 138}, Case{281, true, 138}, Case{300, false, 150},
                          Case{300, true, 150}, Case{310, true, 150}, Case{290, false, 145}}) {
        iSpellBookCtrl& book = AddBook({c.width, 150}, c.castTab);
        EXPECT_EQ(book.ListWidth(), c.listWidth) << c.width;
        EXPECT_EQ(book.TabCount(), c.castTab ? 6 : 5);
        // In a book 150 high the list ends at 134 and the tabs fill 135 to 150, which leaves one
        // free pixel row between them.
        EXPECT_EQ(book.List().GetRect(), iRect(0, 0, c.listWidth - 16, 134));
        EXPECT_EQ(book.Tabs().GetRect(), iRect(0, 135, c.listWidth, 15));
        // The book leaves the view before it is deleted, so the view keeps no pointer to a dead
        // child when the next case adds its own.
        view.RemoveChild(&book);
        delete &book;
    }
}

TEST_F(SpellBook, TabsListTheirSchoolsByLevelInTheBooksOrder)
{
    iSpellBookCtrl& book = AddBook({253, 181}, false);
    // Sorted by level, with equal levels in the order the hero learned them: five spells of level
    // 1, then Lightning and Visions of level 2, Fireball of level 3 and Armageddon of level 5.
    EXPECT_EQ(Rows(book), (std::vector<uint16_t>{cHaste, cBloodlust, cMagicArrow, cStoneSkin, cCure, cLightning,
                                                 cVisions, cFireball, cArmageddon}));
    // Air, earth, fire, water, in the order of the tabs. Tab 0 lists all schools, hence the school
    // + 1 in the loop.
    const std::vector<uint16_t> bySchool[] = {
        {cHaste, cMagicArrow, cLightning}, {cStoneSkin, cVisions}, {cBloodlust, cFireball, cArmageddon}, {cCure}};
    for (int32_t school = 0; school < 4; ++school) {
        TapTab(book, school + 1);
        EXPECT_EQ(Rows(book), bySchool[school]) << school;
        EXPECT_EQ(hero.GetSpellBookPage(), school + 1) << "the hero remembers the tab";
    }
    // Only map spells, or only combat spells.
    book.SetKindFilter(SKM_MAP);
    // Changing the tab builds the rows anew with the filter just set. Of the two earth spells only
    // Visions is a map spell.
    TapTab(book, 2);
    EXPECT_EQ(Rows(book), (std::vector<uint16_t>{cVisions}));
    book.SetKindFilter(SKM_BATTLE);
    // This time the tab stays the same, so Refresh has to apply the new filter. The earth tab is
    // kept and shows its combat spell.
    book.Refresh();
    EXPECT_EQ(Rows(book), (std::vector<uint16_t>{cStoneSkin}));
}

TEST_F(SpellBook, ARefreshSelectsTheFirstRowAndTellsTheHost)
{
    iSpellBookCtrl& book = AddBook({253, 181}, false);
    EXPECT_EQ(book.GetSpell(), cHaste);
    // The last number is the selected row. It is 0 here and -1 further down, where the tab is
    // empty.
    EXPECT_EQ(listener.commands.back(), "300 9 0") << "the list reports as itself";
    TapRow(book, 2);
    EXPECT_EQ(book.GetSpell(), cMagicArrow);
    // From row 2 one step down reaches row 3, Stone Skin, and two steps up reach row 1, Bloodlust.
    book.SelectNext();
    EXPECT_EQ(book.GetSpell(), cStoneSkin);
    book.SelectPrev();
    book.SelectPrev();
    EXPECT_EQ(book.GetSpell(), cBloodlust);

    // A school the hero has no spell of: nothing selected, the panel says so.
    hero.SpellBook().ClearKnown();
    hero.SpellBook().AddKnown(cCure);
    // Tab 3 is fire, while the only spell left is Cure, a water spell. The tap also makes the book
    // read the hero's changed spells.
    TapTab(book, 3);
    EXPECT_TRUE(Rows(book).empty());
    EXPECT_EQ(book.GetSpell(), -1);
    EXPECT_EQ(listener.commands.back(), "300 9 -1");
    EXPECT_EQ(book.Explanation(), iString(GameText(161)));
}

TEST_F(SpellBook, ThePanelExplainsCombatSpellsAndWarnsOfTooFewSpellPoints)
{
    iSpellBookCtrl& book = AddBook({253, 181}, false);
    TapTab(book, 2);
    ASSERT_EQ(book.GetSpell(), cStoneSkin);
    EXPECT_TRUE(book.Explanation().Empty()) << "an effect spell describes nothing";
    book.SelectNext();
    ASSERT_EQ(book.GetSpell(), cVisions);
    EXPECT_TRUE(book.Explanation().Empty()) << "a map spell has no description";

    // Power 4 at 15 points each makes the 60 expected in the text below. It is set before the tab
    // is tapped, so the panel is built with the new value.
    hero.GetBaseStats()[STAT_POWER] = 4;
    TapTab(book, 3);
    // Bloodlust, at level 1, is the first row of the fire tab, so Fireball is one step down and
    // Armageddon two.
    book.SelectNext();
    ASSERT_EQ(book.GetSpell(), cFireball);
    EXPECT_EQ(book.Explanation(), iString(GameText(157), 60)) << "15 points for each point of spell power";
    book.SelectNext();
    ASSERT_EQ(book.GetSpell(), cArmageddon);
    // The warning takes the place of the description when the cost is higher than the points the
    // hero holds.
    EXPECT_EQ(book.Explanation(), iString(GameText(155))) << "30 points cost, 20 held";
}

TEST_F(SpellBook, TheSpellButtonExplainsTheSpellAtTheHerosMastery)
{
    // Mastery is set before the book exists. The text expected at the end is the one for level 2,
    // so a book that ignored the hero's mastery would show another text number.
    hero.GetBaseStats()[STAT_MASTERY_AIR] = 2;
    iSpellBookCtrl& book = AddBook({253, 181}, false);
    ASSERT_EQ(book.GetSpell(), cHaste);
    iString shown;
    // The steps are queued before the tap, because the dialog it opens has to be read and closed
    // while it is still up. The text is copied out in the first step, since the second ends the
    // dialog.
    Script({Check([&] {
                if (auto* info = dynamic_cast<iSpellInfoDlg*>(mgr.TopModal())) {
                    shown = info->GetText();
                }
            }),
            TapOn(DRC_OK)});
    TapWidget(*book.GetChildById(300 + iSpellBookCtrl::cSpellButtonOffset));
    EXPECT_EQ(shown, iString(GameText(SpellDescText(cHaste, 2))));
}

TEST_F(SpellBook, ARememberedCastTabOpensTheFirstTabWhereTheBookHasNone)
{
    // Fireball is put in the list of cast spells as well as the known ones, so the cast tab can be
    // told from the others: it lists this one spell and not all nine.
    hero.SpellBook().AddCast(cFireball);
    hero.SetSpellBookPage(iSpellBookCtrl::cCastTab);
    iSpellBookCtrl& five = AddBook({253, 181}, false);
    EXPECT_EQ(five.Tabs().GetSelected(), iSpellBookCtrl::cAllSchoolsTab);
    // This book opens on the cast tab although the five-tab book was opened first, which shows
    // that falling back to tab 0 does not overwrite the page the hero remembers.
    iSpellBookCtrl& six = AddBook({253, 181}, true);
    EXPECT_EQ(six.Tabs().GetSelected(), iSpellBookCtrl::cCastTab);
    EXPECT_EQ(Rows(six), (std::vector<uint16_t>{cFireball}));
    // Setting the hero again reads the remembered page again, and the fallback has to hold here
    // too.
    five.SetHero(&hero);
    EXPECT_EQ(five.Tabs().GetSelected(), iSpellBookCtrl::cAllSchoolsTab);
}

// Adds helpers for the dialog that wraps the book. It keeps the hero, spells and points of the
// base fixture, so row numbers in these tests follow from the same nine spells.
class CastSpell : public SpellBook
{
protected:
    // Taps a row of the open dialog's book.
    Step TapOnRow(int32_t row)
    {
        // The dialog is looked up when the step runs and not when the script is written, because
        // ChooseSpellToCast makes its dialog only after the script is queued. The cast needs the
        // top modal to be an iCastSpellDlg.
        return [this, row] {
            const auto* dialog = static_cast<iCastSpellDlg*>(mgr.TopModal());
            const iRect r = dialog->GetBook()->List().GetScreenRect();
            PostTap(r.x + 20, r.y + row * iSpellListBox::cRowHeight + 7);
        };
    }
    // Call it only from a step that runs while the dialog is open, as it reads the top modal
    // without a check.
    bool CastEnabled() { return mgr.TopModal()->GetChildById(iCastSpellDlg::cCast)->IsEnabled(); }
};

TEST_F(CastSpell, TheModeChoosesTheSpellsAndTheTabs)
{
    iCastSpellDlg battle(&mgr, hero, CSM_BATTLE);
    EXPECT_EQ(battle.GetContentSize(), iSize(280, 195));
    Script({Check([&] {
                const iSpellBookCtrl& book = *battle.GetBook();
                const iRect c = battle.GetClientRect();
                // The book begins 30 pixels down and is 59 shorter than the content, so it ends 29
                // above the bottom and leaves room for the button row.
                EXPECT_EQ(book.GetRect(), iRect(c.x + 5, c.y + 30, c.w - 10, c.h - 59));
                EXPECT_EQ(book.TabCount(), 6);
                // All the known spells but Visions, the map spell. Later tests tap by these row
                // numbers.
                EXPECT_EQ(Rows(book), (std::vector<uint16_t>{cHaste, cBloodlust, cMagicArrow, cStoneSkin, cCure,
                                                             cLightning, cFireball, cArmageddon}));
                // Cast ends 2 pixels left of the middle and Cancel starts 3 right of it. With a
                // content 280 wide they cover 78 to 138 and 143 to 203, a gap of 5.
                EXPECT_EQ(battle.GetChildById(iCastSpellDlg::cCast)->GetRect(),
                          iRect(c.x + c.w / 2 - 62, c.y + c.h - 16, 60, 15));
                EXPECT_EQ(battle.GetChildById(DRC_CANCEL)->GetRect(), iRect(c.x + c.w / 2 + 3, c.y + c.h - 16, 60, 15));
            }),
            TapOn(DRC_CANCEL)});
    EXPECT_EQ(battle.DoModal(), DRC_CANCEL);

    iCastSpellDlg map(&mgr, hero, CSM_MAP);
    Script({Check([&] {
                // The map mode has no cast tab, so five tabs are left.
                EXPECT_EQ(map.GetBook()->TabCount(), 5);
                EXPECT_EQ(Rows(*map.GetBook()), (std::vector<uint16_t>{cVisions}));
            }),
            TapOn(DRC_CANCEL)});
    EXPECT_EQ(map.DoModal(), DRC_CANCEL);
}

TEST_F(CastSpell, CastFollowsTheSelectionAndTheSpellPoints)
{
    // Exactly the cost of Lightning Bolt, so the test also covers the border: a hero with just
    // enough points may cast.
    hero.SetSpellPoints(10);
    iCastSpellDlg dialog(&mgr, hero, CSM_BATTLE);
    Script({Check([&] {
                EXPECT_EQ(dialog.GetSpell(), cHaste) << "the first row";
                EXPECT_TRUE(CastEnabled());
            }),
            TapOnRow(7), Wait(600), // Armageddon: 30 points
            Check([&] {
                EXPECT_EQ(dialog.GetSpell(), cArmageddon);
                EXPECT_FALSE(CastEnabled());
            }),
            TapOnRow(7), // a double tap on a spell the hero cannot pay for does nothing
            Check([&] { EXPECT_EQ(mgr.TopModal(), &dialog); }), Wait(600), TapOnRow(5), // Lightning Bolt: 10
            Check([&] { EXPECT_TRUE(CastEnabled()); }), TapOn(iCastSpellDlg::cCast)});
    // The result is the id of the button pressed. The chosen spell is read from the dialog object,
    // which outlives its loop.
    EXPECT_EQ(dialog.DoModal(), int32_t(iCastSpellDlg::cCast));
    EXPECT_EQ(dialog.GetSpell(), cLightning);
}

TEST_F(CastSpell, ADoubleTapCastsAndTheKeysMoveTheSelection)
{
    // Two steps down and one up, starting from row 0, end on row 1, which is Bloodlust.
    Script({Check([&] {
                mgr.Dispatch({EVT_KEY_DOWN, KEY_DOWN});
                mgr.Dispatch({EVT_KEY_DOWN, KEY_DOWN});
                mgr.Dispatch({EVT_KEY_DOWN, KEY_UP});
            }),
            Check([&] { EXPECT_EQ(static_cast<iCastSpellDlg*>(mgr.TopModal())->GetSpell(), cBloodlust); }), TapOnRow(4),
            TapOnRow(4)});
    // Row 4 is Cure. The two taps follow each other without a wait, so they count as a double tap
    // and the spell is cast without the Cast button.
    EXPECT_EQ(ChooseSpellToCast(&mgr, hero, CSM_BATTLE), cCure);

    Script({TapOn(DRC_CANCEL)});
    // No choice has to be -1 and not 0, since 0 is the id of Magic Arrow.
    EXPECT_EQ(ChooseSpellToCast(&mgr, hero, CSM_BATTLE), -1);
    Script({Close()});
    EXPECT_EQ(ChooseSpellToCast(&mgr, hero, CSM_BATTLE), -1) << "a window close casts nothing";
}

} // namespace
