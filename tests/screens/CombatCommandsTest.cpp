// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's commands: the leaders' dialogs with retreat and surrender and what forbids them, the
// combat log, spells with their targets, and the settings.
#include "screens/CombatScreenFixture.h"

#include "dialogs/iBattleResultDlg.h"
#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iCastleChoiceDlg.h"
#include "dialogs/iCombatHeroDlg.h"
#include "dialogs/iCombatLogDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSettingsDlg.h"
#include "dialogs/iSurrenderDlg.h"
#include "screens/iCombatCaptionBar.h"
#include "world/iArtifactMgr.h"
#include "world/iArtifactTemplate.h"

#include <string>

namespace {

using namespace combatscreen;

// Starts real battles and gives the human's commands through the toolbar, the dialogs and taps on
// the field, then checks the battle, the heroes and the players' gold. A toolbar tap that opens a
// dialog comes back only after the dialogs have ended, so the steps that work them are queued with
// Script beforehand and run while they are open. Begin sets up the usual battle of two heroes and
// plays until the human has to act. Tests that need a garrison or a hero inside a castle set up
// their own battle.
constexpr uint16_t cMagicArrow = 0;
constexpr uint16_t cFireball = 28;

class CombatCommands : public CombatScreenTest
{
protected:
    // The human's hero with its castle to flee to attacks the computer's hero.
    void Begin(const iArmy& defenderArmy = ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}))
    {
        // The human's only castle in this battle, so it is also the first row that TapFirstCastle
        // picks.
        refuge = &CastleOf(red, {15, 15});
        attackerHero = &HeroOf(*red, {2, 2}, ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}));
        defenderHero = &HeroOf(*blue, {3, 2}, defenderArmy);
        attackerHero->SpellBook().AddKnown(cMagicArrow);
        attackerHero->SpellBook().AddKnown(cFireball);
        // The spell tests measure against these 60 points: unchanged after a cancel, fewer after a
        // cast.
        attackerHero->SetSpellPoints(60);
        Fight(iBattleInfo(world, *attackerHero, *defenderHero));
        // The commands depend on whose turn it is, so the battle first runs until the attacker's
        // side awaits input.
        PlayUntilInput();
    }
    // The hero dialog's buttons by command id: enabled or not.
    Step ExpectHeroButtons(bool surrender, bool retreat)
    {
        // The step runs long after this method has returned, so the flags are captured by value.
        return Check([this, surrender, retreat] {
            iDialog* dialog = mgr.TopModal();
            // A failed assertion leaves the step here, before the lookups below use a missing
            // dialog.
            ASSERT_NE(dynamic_cast<iCombatHeroDlg*>(dialog), nullptr);
            EXPECT_EQ(dialog->GetChildById(iCombatHeroDlg::cSurrender)->IsEnabled(), surrender);
            EXPECT_EQ(dialog->GetChildById(iCombatHeroDlg::cRetreat)->IsEnabled(), retreat);
            EXPECT_TRUE(dialog->GetChildById(iCombatHeroDlg::cClose)->IsEnabled());
        });
    }
    // The pass on which a tapped button ends its dialog, before the next dialog's steps.
    static Step Next()
    {
        return [] {};
    }
    // Selects the first castle of the castle choice.
    Step TapFirstCastle()
    {
        return [this] {
            ASSERT_NE(dynamic_cast<iCastleChoiceDlg*>(mgr.TopModal()), nullptr);
            const iRect r = mgr.TopModal()->GetChildById(iCastleChoiceDlg::cList)->GetScreenRect();
            // The point is 20 pixels right and 10 down from the list's corner, inside its first
            // row.
            PostTap(r.x + 20, r.y + 10);
        };
    }
    Step ExpectMessage(const std::string& text)
    {
        // The text is copied into the step, since the argument is often a temporary that is gone
        // when the step runs.
        return Check([this, text] {
            auto* message = dynamic_cast<iMessageDlg*>(mgr.TopModal());
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->GetText().ToUtf8(), text);
        });
    }
    // An artifact of the kind from the game data, worn by the hero.
    void Wear(iHero& hero, int32_t kind)
    {
        const iArtifactMgr& artifacts = BuiltGameData().GetArtifacts();
        for (uint16_t id = 0; id < artifacts.GetCount(); ++id) {
            // An id may have no artifact behind it, so the pointer is tested before the kind. The
            // first match is put into slot 0.
            if (artifacts.GetArtifact(id) && artifacts.GetArtifact(id)->GetKind() == kind) {
                hero.Artifacts().Slot(0).artifact = id;
                return;
            }
        }
        FAIL() << "no artifact of kind " << kind;
    }

    iCastle* refuge = nullptr;
    iHero* attackerHero = nullptr;
    iHero* defenderHero = nullptr;
};

TEST_F(CombatCommands, OnlyTheActingSidesHeroMayRetreatAndOnlyAgainstAHeroSurrender)
{
    Begin();
    // One script serves both toolbar taps. The first three steps belong to the attacker's dialog;
    // the last two find the defender's buttons disabled, as it is not that side's turn.
    Script({ExpectHeroButtons(true, true), TapOn(iCombatHeroDlg::cClose), Next(), ExpectHeroButtons(false, false),
            TapOn(iCombatHeroDlg::cClose)});
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    TapToolbar(iCombatToolbar::CMD_DEFENDER);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_FALSE(Screen().IsFinished());
}

TEST_F(CombatCommands, AgainstAGarrisonOnlyRetreatIsOfferedAndAHeroInACastleCanDoNeither)
{
    refuge = &CastleOf(red, {15, 15});
    iHero& hero = HeroOf(*red, {2, 2}, ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}));
    iCastle& castle = CastleOf(blue, {8, 8});
    // The castle is held by a garrison without a hero, so there is nobody to surrender to and only
    // retreat remains.
    castle.Garrison() = ArmyOf({{GOBLIN, 30}, {PEASANT, 40}});
    Fight(iBattleInfo(world, hero, castle));
    PlayUntilInput();
    Script({ExpectHeroButtons(false, true), TapOn(iCombatHeroDlg::cClose)});
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    // The first battle has to be given up before the second can start on the same fixture.
    Abandon();

    // The castle's visiting hero defends in the castle: its dialog offers neither.
    iCastle& home = CastleOf(red, {4, 14});
    iHero& visitor = HeroOf(*red, home.GetPos(), ArmyOf({{PIKEMAN, 20}, {GOBLIN, 10}}));
    // Only a hero who really stands in the castle tests the rule; in the open field its buttons
    // could be enabled.
    ASSERT_NE(DynamicCast<iCastle>(visitor.GetStandingIn()), nullptr);
    iHero& raider = HeroOf(*blue, {10, 3}, ArmyOf({{PEASANT, 10}, {GOBLIN, 10}}));
    Fight(iBattleInfo(world, raider, home));
    PlayUntilInput();
    // The defender must be the acting side, otherwise the buttons would be disabled for not being
    // its turn and the castle would prove nothing.
    ASSERT_EQ(Acting()->SideIndex(), BSIDE_DEFENDER);
    Script({ExpectHeroButtons(false, false), TapOn(iCombatHeroDlg::cClose)});
    TapToolbar(iCombatToolbar::CMD_DEFENDER);
    EXPECT_FALSE(mgr.HasModal());
}

TEST_F(CombatCommands, RetreatTakesTheHeroToTheChosenCastle)
{
    Begin();
    // The steps follow the chain of dialogs: hero dialog, castle choice, battle result. A Next
    // after the button that ends a dialog lets the following one open.
    Script({TapOn(iCombatHeroDlg::cRetreat), Next(), TapFirstCastle(), Wait(600), TapOn(DRC_OK), Next(),
            Check([this] { EXPECT_NE(dynamic_cast<iBattleResultDlg*>(mgr.TopModal()), nullptr); }), TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    ASSERT_TRUE(Ended());
    const iBattleResult& result = controller->LastResult();
    // The side that flees loses, so the defender wins, and the end kind tells this from a battle
    // fought to the end.
    EXPECT_EQ(result.winner, BW_DEFENDER);
    EXPECT_EQ(result.endKind, BEK_RETREAT);
    EXPECT_EQ(result.castle, refuge);
    EXPECT_EQ(attackerHero->GetPos(), refuge->GetPos());
}

TEST_F(CombatCommands, SurrenderCostsGoldAndNeedsIt)
{
    Begin();
    const int32_t price = Battle().SurrenderCost(BSIDE_ATTACKER);
    // The price has to be positive, or one gold less would not be a sum the player could own.
    ASSERT_GT(price, 0);
    // One gold short is the closest case that must still be refused.
    red->Resources()[RES_GOLD] = price - 1;
    // The surrender dialog accepts the OK and only then comes the refusal; the battle goes on and
    // no gold is taken.
    Script({TapOn(iCombatHeroDlg::cSurrender), Next(),
            Check([this] { EXPECT_NE(dynamic_cast<iSurrenderDlg*>(mgr.TopModal()), nullptr); }), TapOn(DRC_OK), Next(),
            ExpectMessage("You don't have enough gold!"), TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_FALSE(Screen().IsFinished());
    EXPECT_EQ(red->Resources()[RES_GOLD], price - 1);

    // With 100 to spare, exactly 100 must remain, which shows that the price was taken once and in
    // full.
    red->Resources()[RES_GOLD] = price + 100;
    // Read just before the surrender, so that the payment can be checked as a difference.
    const int32_t enemyGold = blue->Resources()[RES_GOLD];
    // This time the castle choice follows the payment, and the last OK closes the result dialog.
    Script({TapOn(iCombatHeroDlg::cSurrender), Next(), TapOn(DRC_OK), Next(), TapFirstCastle(), Wait(600),
            TapOn(DRC_OK), Next(), TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(controller->LastResult().endKind, BEK_SURRENDER);
    EXPECT_EQ(controller->LastResult().gold, price);
    EXPECT_EQ(red->Resources()[RES_GOLD], 100);
    EXPECT_EQ(blue->Resources()[RES_GOLD], enemyGold + price);
    EXPECT_EQ(attackerHero->GetPos(), refuge->GetPos());
}

TEST_F(CombatCommands, TheShacklesForbidRetreatAndSurrenderForBothSides)
{
    Begin();
    // The hero gets the artifact after the battle has begun, so the ban must be looked up when a
    // command is given. The enemy wears it, and it still binds the human's hero.
    Wear(*defenderHero, AK_NO_RETREAT);
    const std::string shackles =
        defenderHero->GetName().ToUtf8() + " wields the Shackles of War.  You can not retreat or surrender!";
    // The script covers two openings of the hero dialog, one for retreat and one for surrender.
    // The buttons can still be tapped; the message comes after.
    Script({TapOn(iCombatHeroDlg::cRetreat), Next(), ExpectMessage(shackles), TapOn(DRC_OK), Next(),
            TapOn(iCombatHeroDlg::cSurrender), Next(), ExpectMessage(shackles), TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    TapToolbar(iCombatToolbar::CMD_ATTACKER);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_FALSE(Screen().IsFinished());
}

TEST_F(CombatCommands, TheSphereForbidsTheSpellBook)
{
    Begin();
    Wear(*defenderHero, AK_NO_SPELLS);
    // The message appears in place of the spell book, so closing it leaves no dialog and no target
    // bar.
    Script({ExpectMessage(defenderHero->GetName().ToUtf8() +
                          " wields the Sphere of Negation, an ancient artifact which prevents magic spells from "
                          "being cast."),
            TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_SPELLS);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_EQ(Screen().GetSpellTargetBar(), nullptr);
}

TEST_F(CombatCommands, TheLogOpensAtItsNewestLines)
{
    Begin();
    // The step writes the real value through the reference; -1 would remain if it never ran.
    int32_t top = -1;
    Script({Check([&] { top = static_cast<iCombatLogDlg*>(mgr.TopModal())->GetList()->GetTop(); }), TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_LOG);
    EXPECT_EQ(top, 0);
    for (int32_t i = 0; i < 12; ++i)
        Screen().AddLogLine(iString(u"#S0#FF99line %d", i));
    // Counted from the screen, since the battle may have logged lines of its own before these
    // twelve.
    const int32_t count = static_cast<int32_t>(Screen().GetLogLines().GetSize());
    // A double tap on the newest row shows it whole.
    const auto lastRow = [this] {
        const iRect r = mgr.TopModal()->GetChildById(iCombatLogDlg::cList)->GetScreenRect();
        // Five pixels above the bottom edge is the last visible row, which is the newest line once
        // the list has opened at its end.
        PostTap(r.x + 30, r.y + r.h - 5);
    };
    Script({Check([&] { top = static_cast<iCombatLogDlg*>(mgr.TopModal())->GetList()->GetTop(); }), lastRow, lastRow,
            Next(), ExpectMessage("#S0#FF99line 11"), TapOn(DRC_OK), Next(), TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_LOG);
    // The list is scrolled so that the last row it shows is the last line of the log.
    EXPECT_EQ(top, count - iCombatLogDlg::cVisibleRows);
    EXPECT_FALSE(mgr.HasModal());
}

TEST_F(CombatCommands, TheSettingsOpenOverTheBattleAndTheirGridSwitchTakesEffect)
{
    Begin();
    constexpr uint32_t combatGrid = iSettingsDlg::CMD_FIRST_CHECK + 2; // the third check box
    // The grid has to be on at the start, since the tap only toggles the box and the test expects
    // 0 afterwards.
    ASSERT_EQ(gSettings.Get(iSettings::ShowCombatGrid), 1);
    Script({Check([this] { ASSERT_NE(dynamic_cast<iSettingsDlg*>(mgr.TopModal()), nullptr); }), TapOn(combatGrid),
            TapButton(iSettingsDlg::CMD_OK)});
    TapToolbar(iCombatToolbar::CMD_SETTINGS);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_EQ(gSettings.Get(iSettings::ShowCombatGrid), 0);
}

TEST_F(CombatCommands, AOneGroupSpellIsAimedAtItsTargetsOnly)
{
    Begin();
    ASSERT_TRUE(Screen().BeginSpellTargeting(cMagicArrow));
    ASSERT_NE(Screen().GetSpellTargetBar(), nullptr);
    EXPECT_FALSE(Screen().GetToolbar()->IsVisible());
    // Every living enemy can take it.
    EXPECT_EQ(Screen().GetSpellTargetCells().GetSize(), 2u);
    // A tap outside the legal cells closes the bar without casting.
    TapCell({6, 6});
    EXPECT_EQ(Screen().GetSpellTargetBar(), nullptr);
    EXPECT_TRUE(Screen().GetToolbar()->IsVisible());
    EXPECT_FALSE(Screen().IsAnimating());
    EXPECT_EQ(attackerHero->GetSpellPoints(), 60);
    // So does the bar's Cancel.
    ASSERT_TRUE(Screen().BeginSpellTargeting(cMagicArrow));
    const iRect bar = Screen().GetSpellTargetBar()->GetScreenRect();
    // Ten pixels in from the bar's right edge, where Cancel lies.
    Tap(bar.x + bar.w - 10, bar.y + 10);
    EXPECT_EQ(Screen().GetSpellTargetBar(), nullptr);
    // Aimed at the goblins, the hover text names them and the release casts.
    ASSERT_TRUE(Screen().BeginSpellTargeting(cMagicArrow));
    // Groups keep the order of the army, so defender 0 is the goblins.
    iBattleGroup& goblins = Defender(0);
    // Press and release are sent apart, because the status text must be read while the pointer is
    // still down.
    Press(CellPoint(goblins.Pos()));
    EXPECT_EQ(Screen().GetStatus().ToUtf8(), "Cast Magic Arrow to Goblins.");
    Release(CellPoint(goblins.Pos()));
    EXPECT_TRUE(Screen().IsAnimating());
    PlayUntilInput();
    EXPECT_GT(goblins.Losses(), 0);
    EXPECT_LT(attackerHero->GetSpellPoints(), 60);
    // Once a round: the book is closed now.
    EXPECT_FALSE(Screen().GetToolbar()->GetState() & iCombatToolbar::TS_SPELLS);
    EXPECT_FALSE(ToolbarEnabled(iCombatToolbar::CMD_SPELLS));
}

TEST_F(CombatCommands, TheSpellBookOpensTheTargetBarOfTheChosenSpell)
{
    Begin();
    int32_t selected = -1;
    // No spell is picked in the book, so Cast takes the one it opened with, and the target bar
    // must carry the same one.
    Script({Check([&] { selected = static_cast<iCastSpellDlg*>(mgr.TopModal())->GetSpell(); }),
            TapOn(iCastSpellDlg::cCast)});
    TapToolbar(iCombatToolbar::CMD_SPELLS);
    ASSERT_NE(Screen().GetSpellTargetBar(), nullptr);
    EXPECT_EQ(Screen().GetSpellTargetBar()->Spell(), selected);
    // Cancelled in the book, nothing is aimed.
    TapCell({6, 6});
    Script({TapOn(DRC_CANCEL)});
    TapToolbar(iCombatToolbar::CMD_SPELLS);
    EXPECT_EQ(Screen().GetSpellTargetBar(), nullptr);
    EXPECT_FALSE(Screen().IsAnimating());
}

TEST_F(CombatCommands, AnAreaSpellIsCastAtTheCellOfTheRelease)
{
    Begin();
    ASSERT_TRUE(Screen().BeginSpellTargeting(cFireball));
    iBattleGroup& goblins = Defender(0);
    Press(CellPoint(goblins.Pos()));
    // An area spell is aimed at a cell, so its text names no group, unlike that of Magic Arrow.
    EXPECT_EQ(Screen().GetStatus().ToUtf8(), "Cast Fireball.");
    Release(CellPoint(goblins.Pos()));
    PlayUntilInput();
    EXPECT_GT(goblins.Losses(), 0);
    EXPECT_TRUE(Battle().Sides().attacker->SpellCast());
}

TEST_F(CombatCommands, ASpellWithNoTargetOpensNoBar)
{
    // Nobody has died yet: Resurrect has no group to raise.
    Begin();
    constexpr uint16_t cResurrect = 10;
    // The refusal comes before anything changes: no bar is made and the toolbar stays visible.
    EXPECT_FALSE(Screen().BeginSpellTargeting(cResurrect));
    EXPECT_EQ(Screen().GetSpellTargetBar(), nullptr);
    EXPECT_TRUE(Screen().GetToolbar()->IsVisible());
}

} // namespace
