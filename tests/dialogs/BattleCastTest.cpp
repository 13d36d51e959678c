// SPDX-License-Identifier: GPL-3.0-or-later
// A battle spell chosen in the casting dialog and cast in a battle: the book lists the combat spells only, the
// battle casts the chosen one on its target, and the book's sixth tab then lists it among the spells cast.
#include "DialogFixture.h"

#include "combat/CombatFixture.h"
#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellBookCtrl.h"
#include "dialogs/iSpellListBox.h"
#include "world/iSpell.h"

#include <memory>

namespace {

using namespace combattest;

// Spell ids as the game data numbers them. Id 0 is a real spell, so "nothing chosen" has to be
// told apart by -1.
constexpr uint16_t cMagicArrow = 0; // damage, air, level 1
constexpr uint16_t cHaste = 2;
constexpr uint16_t cVisions = 15; // a map spell

// Joins the casting dialog to a running battle. SetUp brings a hero with known spells and fixed
// points to the start of the first round; the test then picks a spell through scripted taps, hands
// the returned id to the battle and plays the resulting actions before it looks at the outcome.
class BattleCast : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        uint32_t seed = 5;
        data.PrepareGame(seed);
        // A fixed random state, together with the fixed seed above, makes the battle run the same
        // way each time.
        world.Random() = 12345;
        hero = data.TakeHero(12); // a wizard, who starts with magic arrow
        // The map spell is added before the combat spell, so the list check in the test shows that
        // it is filtered out and not just sorted behind.
        for (uint16_t spell : {cVisions, cHaste}) {
            hero->SpellBook().AddKnown(spell);
        }
        hero->GetBaseStats()[STAT_POWER] = 3;
        hero->SetSpellPoints(20);
        attacker.hero = hero;
        attacker.army.SetStack(0, ARCHER, 10);
        defender.army.SetStack(0, PIKEMAN, 30);
        iBattleInfo info;
        info.attacker = &attacker;
        info.defender = &defender;
        Battle().Setup(info);
        for (iBattleRoster* roster : {&Battle().Attackers(), &Battle().Defenders()}) {
            for (iBattleGroup* group : roster->Groups()) {
                // Set to zero before the first round starts, so that morale cannot disturb whose
                // turn it is.
                group->Stats()[STAT_MORALE] = 0;
            }
        }
        Battle().NextRound();
        Battle().PrepareActions();
    }
    void TearDown() override
    {
        // The hero was taken from game data that the fixture merely refers to, so it goes back
        // before the pool is released.
        data.ReturnHero(hero);
        data.ReleaseHeroPool();
        DialogTest::TearDown();
    }
    iBattle& Battle() { return controller.Battle(); }
    Step TapOnRow(int32_t row)
    {
        // The rectangle is looked up when the step runs, since the dialog does not exist yet when
        // the script is written. Row 0 is tapped 7 pixels below the list's top, and later rows one
        // row height further down.
        return [this, row] {
            const iRect r = static_cast<iCastSpellDlg*>(mgr.TopModal())->GetBook()->List().GetScreenRect();
            PostTap(r.x + 20, r.y + row * iSpellListBox::cRowHeight + 7);
        };
    }

    iGameData& data = BuiltGameData();
    iGameWorld world{data};
    TestSide attacker{world, BSIDE_ATTACKER};
    TestSide defender{world, BSIDE_DEFENDER};
    RecordingController controller;
    iHero* hero = nullptr;
};

TEST_F(BattleCast, TheSpellChosenInTheBookIsCastOnItsTarget)
{
    ASSERT_EQ(Battle().ActingGroup()->Side().Hero(), hero) << "the archers act first";
    std::vector<uint16_t> listed;
    Script({Check([&] {
                const iSpellBookCtrl& book = *static_cast<iCastSpellDlg*>(mgr.TopModal())->GetBook();
                for (uint16_t spell : book.List().Spells()) {
                    listed.push_back(spell);
                }
            }),
            TapOnRow(0), TapOn(iCastSpellDlg::cCast)});
    // Runs the dialog with the script above and returns the chosen id. The signed type leaves room
    // for -1.
    const int32_t spell = ChooseSpellToCast(&mgr, *hero, CSM_BATTLE);
    EXPECT_EQ(listed, (std::vector<uint16_t>{cMagicArrow, cHaste})) << "combat spells only, in book order";
    ASSERT_EQ(spell, cMagicArrow);

    iBattleGroup& pikemen = *Battle().Defenders().Groups()[0];
    const int32_t before = pikemen.Count();
    ASSERT_TRUE(Battle().CastSpell(uint16_t(spell), pikemen.Pos()));
    // Casting leaves actions to be played. They are drained before the count is read, and the
    // object each PlayNext returns is deleted here.
    while (Battle().CurrentAction()) {
        delete Battle().PlayNext();
    }
    EXPECT_LT(pikemen.Count(), before);
    EXPECT_EQ(hero->GetSpellPoints(), 20 - GetSpellCost(cMagicArrow, hero));

    // The sixth tab lists the spells cast before.
    hero->SetSpellBookPage(iSpellBookCtrl::cCastTab);
    Script({Check([&] {
                const iSpellBookCtrl& book = *static_cast<iCastSpellDlg*>(mgr.TopModal())->GetBook();
                EXPECT_EQ(book.Tabs().GetSelected(), iSpellBookCtrl::cCastTab);
                // Haste is known but was not cast, so a single entry is expected. The assertion
                // also guards the index below.
                ASSERT_EQ(book.List().Spells().GetSize(), 1u);
                EXPECT_EQ(book.List().Spells()[0], cMagicArrow);
            }),
            TapOn(DRC_CANCEL)});
    EXPECT_EQ(ChooseSpellToCast(&mgr, *hero, CSM_BATTLE), -1);
}

} // namespace
