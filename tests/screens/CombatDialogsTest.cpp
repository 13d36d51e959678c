// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's popup and dialogs: the group popup's rows and size, the hero dialog's buttons, the
// result dialog's texts and casualties from the human's side, and the captured artifacts dialog.
#include "screens/CombatScreenFixture.h"

#include "combat/iBattleSpell.h"
#include "dialogs/iBattleGroupPopup.h"
#include "dialogs/iBattleResultDlg.h"
#include "dialogs/iCapturedArtsDlg.h"
#include "dialogs/iCombatHeroDlg.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

#include <string>

namespace {

using namespace combatscreen;

// Builds the group popup and the dialogs straight from a battle and reads their sizes, texts and
// buttons without running them on the screen. HeroBattle starts the battle, and Result makes up an
// outcome for it, so no battle has to be played to its end. Where a test needs losses or effects
// it puts them on the groups by hand before the dialog is built. A test that starts several
// battles calls Abandon between them.
constexpr uint16_t cBless = 34;
constexpr uint16_t cHaste = 2;

class CombatDialogs : public CombatScreenTest
{
protected:
    // Each battle's heroes stand on a row of their own.
    void HeroBattle(iPlayer& attacker, iPlayer& defender, const iArmy& attackerArmy, const iArmy& defenderArmy)
    {
        // The counter gives rows 1, 3, 5 and so on, so the heroes of a later battle never land on
        // those of an earlier one in the same test.
        const int32_t row = 1 + 2 * battles++;
        attackerHero = &HeroOf(attacker, {2, row}, attackerArmy);
        defenderHero = &HeroOf(defender, {3, row}, defenderArmy);
        Fight(iBattleInfo(world, *attackerHero, *defenderHero));
    }
    iBattleResult Result(int32_t winner, int32_t endKind)
    {
        iBattleResult result;
        result.winner = winner;
        result.endKind = endKind;
        // Adds what the battle itself knows; the winner and the end kind are chosen by the test.
        Battle().FillResult(result);
        return result;
    }

    iHero* attackerHero = nullptr;
    iHero* defenderHero = nullptr;
    int32_t battles = 0;
};

TEST_F(CombatDialogs, TheGroupPopupHasAShotsRowOnlyForShootersAndListsFiveEffects)
{
    HeroBattle(*red, *blue, ArmyOf({{ARCHER, 10}, {PIKEMAN, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    iBattleGroup& archers = Attacker(0);
    iBattleGroup& pikemen = Attacker(1);
    const auto height = [this](const iBattleGroup& group) {
        // The popup is made only to be measured and is gone at the end of the line.
        return iBattleGroupPopup(&mgr, 0, group).GetContentSize().h;
    };
    const auto nameHeight = [](const iBattleGroup& group) {
        // A long name wraps within the popup's 80 pixels, so its height is measured rather than
        // fixed. The width and style here have to match the popup's for the sums below to hold.
        return gTextComposer.MeasureWrapped(group.TitleName(), 80, iTextStyle{1, 0xFFE0, 0, 255}).h;
    };
    EXPECT_EQ(iBattleGroupPopup(&mgr, 0, archers).GetContentSize().w, 80);
    // The rows below the name take 140 pixels with the Shots row and 130 without it, so a row is
    // 10 high.
    EXPECT_EQ(height(archers), nameHeight(archers) + 140);
    EXPECT_EQ(height(pikemen), nameHeight(pikemen) + 130); // no Shots row
    // Effects: one line each for the first five, and a line's room above them.
    for (uint16_t spell : {cBless, cHaste, uint16_t(3), uint16_t(11), uint16_t(18), uint16_t(29), uint16_t(33)})
        archers.AddEffect(*BattleSpell(spell), 3, 0);
    // The group really holds seven effects, so the limit of five is the popup's own.
    ASSERT_EQ(archers.Effects().GetSize(), 7u);
    // One empty line and five effects make 6 * 10 = 60; all seven would have added 80.
    EXPECT_EQ(height(archers), nameHeight(archers) + 140 + 60);
    // A permanent effect shows no rounds.
    iTimedEffect lasting{BattleSpell(cBless), -1, 0};
    iTimedEffect timed{BattleSpell(cHaste), 2, 0};
    EXPECT_EQ(iBattleGroupPopup::EffectLine(lasting).ToUtf8(), "Bless (-)");
    EXPECT_EQ(iBattleGroupPopup::EffectLine(timed).ToUtf8(), "Haste (2)");
}

TEST_F(CombatDialogs, TheHeroDialogOffersWhatItsFlagsAllow)
{
    HeroBattle(*red, *blue, ArmyOf({{ARCHER, 10}, {PIKEMAN, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    const struct
    {
        // Bit 1 allows surrender and bit 2 retreat, so 3 allows both and 0 leaves only Close.
        int32_t flags;
        bool surrender;
        bool retreat;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        iCombatHeroDlg dialog(&mgr, *attackerHero, c.flags);
        // The dialog is never run, so OnCreate is called by hand before its buttons are looked up.
        dialog.OnCreate();
        EXPECT_EQ(dialog.GetChildById(iCombatHeroDlg::cSurrender)->IsEnabled(), c.surrender) << c.flags;
        EXPECT_EQ(dialog.GetChildById(iCombatHeroDlg::cRetreat)->IsEnabled(), c.retreat) << c.flags;
        EXPECT_TRUE(dialog.GetChildById(iCombatHeroDlg::cClose)->IsEnabled());
        EXPECT_EQ(dialog.GetFrameColour(), red->GetId());
    }
}

TEST_F(CombatDialogs, TheResultIsToldFromTheHumansSide)
{
    const struct
    {
        bool humanAttacks;
        // BW_NONE, where neither side wins, is told to the human like a defeat.
        int32_t winner;
        int32_t endKind;
        // Only a victory has a title; in a defeat it stays empty.
        const char* title;
        const char* text; // %s: the human's hero
    } cases[] = {
        {true, BW_ATTACKER, BEK_BEATEN, "A Glorious Victory!", "For valor in combat, %s receives"},
        {false, BW_DEFENDER, BEK_RETREAT, "The Enemy has Fled!", "For valor in combat, %s receives"},
        {true, BW_ATTACKER, BEK_SURRENDER, "The Enemy has Surrendered!", "For valor in combat, %s receives"},
        {true, BW_DEFENDER, BEK_BEATEN, "", "Your forces suffer a bitter defeat, and %s abandons your cause."},
        {true, BW_DEFENDER, BEK_RETREAT, "", "The cowardly %s flees from battle."},
        {false, BW_ATTACKER, BEK_SURRENDER, "", "%s surrenders to the enemy and departs in shame."},
        {true, BW_NONE, BEK_BEATEN, "", "Your forces suffer a bitter defeat, and %s abandons your cause."},
    };
    for (const auto& c : cases) {
        // Red is the human in both roles, so swapping the sides checks that the text follows the
        // human and not the attacker.
        iPlayer& attacker = c.humanAttacks ? *red : *blue;
        iPlayer& defender = c.humanAttacks ? *blue : *red;
        HeroBattle(attacker, defender, ArmyOf({{ARCHER, 10}, {PIKEMAN, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
        iHero& human = c.humanAttacks ? *attackerHero : *defenderHero;
        const iBattleResult result = Result(c.winner, c.endKind);
        iBattleResultDlg dialog(&mgr, Battle(), result);
        EXPECT_EQ(dialog.GetFrameColour(), red->GetId());
        EXPECT_EQ(dialog.GetTitle().ToUtf8(), c.title);
        std::string text = c.text;
        text.replace(text.find("%s"), 2, human.GetName().ToUtf8());
        // rfind from position 0 finds the text only at the very start, so whatever follows
        // \"receives\" does not matter.
        EXPECT_EQ(dialog.GetText().ToUtf8().rfind(text, 0), 0u) << dialog.GetText().ToUtf8();
        // Each case starts a battle of its own, so the current one is given up first.
        Abandon();
    }
}

TEST_F(CombatDialogs, AGarrisonWithoutAHeroHasATitleOnlyInVictoryAndThePlainTextInDefeat)
{
    iHero& raider = HeroOf(*blue, {2, 2}, ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    iCastle& castle = CastleOf(red, {8, 8});
    castle.Garrison() = ArmyOf({{ARCHER, 10}, {PIKEMAN, 10}});
    Fight(iBattleInfo(world, raider, castle));
    // The human defends here, so a win for the defender is the human's victory. Both dialogs can
    // use the same battle because their results are made up.
    iBattleResultDlg won(&mgr, Battle(), Result(BW_DEFENDER, BEK_BEATEN));
    EXPECT_EQ(won.GetTitle().ToUtf8(), "A Glorious Victory!");
    // There is no hero to receive anything for valor, so the text stays empty.
    EXPECT_TRUE(won.GetText().Empty());
    iBattleResultDlg lost(&mgr, Battle(), Result(BW_ATTACKER, BEK_BEATEN));
    EXPECT_TRUE(lost.GetTitle().Empty());
    // The part about the hero who abandons the cause is left out and the sentence ends early.
    EXPECT_EQ(lost.GetText().ToUtf8(), "Your forces suffer a bitter defeat.");
}

TEST_F(CombatDialogs, CasualtiesMergeByCreatureAndWidenTheDialog)
{
    // Archers stand in groups 0 and 2, so their losses have to be added up under one creature.
    HeroBattle(*red, *blue, ArmyOf({{ARCHER, 10}, {PIKEMAN, 10}, {ARCHER, 5}}),
               ArmyOf({{GOBLIN, 30}, {PEASANT, 40}, {SKELETON, 5}, {WOLF, 5}, {TROLL, 5}, {MAGE, 5}, {CAVALRY, 5}}));
    int32_t damage = 25;
    Attacker(0).TakeDamage(damage);
    damage = 100;
    Attacker(2).TakeDamage(damage);
    // The summoned archers are not hurt, so the count below comes from groups 0 and 2 alone.
    Battle().AddSummonedGroup(BSIDE_ATTACKER, {ARCHER, 3}, {6, 6});
    for (iBattleGroup* group : Battle().Defenders().Groups()) {
        // Far more than a group can take, so all seven defending groups are wiped out.
        int32_t all = 1000000;
        group->TakeDamage(all);
    }
    iBattleResultDlg dialog(&mgr, Battle(), Result(BW_DEFENDER, BEK_BEATEN));
    // Two groups of archers give one entry, and the unhurt pikemen give none.
    ASSERT_EQ(dialog.AttackerCasualties().GetSize(), 1u);
    EXPECT_EQ(dialog.AttackerCasualties()[0].type, ARCHER);
    EXPECT_EQ(dialog.AttackerCasualties()[0].count, Attacker(0).Losses() + Attacker(2).Losses());
    EXPECT_EQ(dialog.DefenderCasualties().GetSize(), 7u);
    // Seven kinds lost: 30 pixels each, wider than the least width.
    EXPECT_EQ(dialog.GetContentSize().w, 210);

    Abandon();
    HeroBattle(*red, *blue, ArmyOf({{ARCHER, 10}, {PIKEMAN, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    iBattleResultDlg none(&mgr, Battle(), Result(BW_ATTACKER, BEK_BEATEN));
    EXPECT_TRUE(none.AttackerCasualties().IsEmpty());
    EXPECT_TRUE(none.DefenderCasualties().IsEmpty());
    // Without casualties the width is 150, or that of the title if it is wider. At 30 pixels a
    // kind, five kinds would just fill 150, so the seven above are what widen the dialog.
    EXPECT_EQ(none.GetContentSize().w,
              std::max(150, gTextComposer.MeasureLine(none.GetTitle(), iTextStyle{2, 0, 0, 255}).w));
}

TEST_F(CombatDialogs, OneCapturedArtifactShowsItselfAndSeveralAStrip)
{
    iHero& hero = HeroOf(*red, {2, 2}, ArmyOf({{ARCHER, 10}}));
    const iArtifactMgr& artifacts = BuiltGameData().GetArtifacts();
    iDynArray<uint16_t> one;
    one.PushBack(1);
    iCapturedArtsDlg single(&mgr, artifacts, hero, one);
    single.OnCreate();
    EXPECT_EQ(single.GetCaption().ToUtf8(), "You have captured an enemy artifact!");
    EXPECT_EQ(single.GetContentSize().w, 200);
    // A single artifact is shown by itself, so the list control is never made.
    EXPECT_EQ(single.GetChildById(iCapturedArtsDlg::cList), nullptr);
    iDynArray<uint16_t> three;
    for (uint16_t id : {1, 9, 17})
        three.PushBack(id);
    iCapturedArtsDlg several(&mgr, artifacts, hero, three);
    several.OnCreate();
    // The number in the caption is the length of the list passed in, and the dialog grows from 200
    // to 250 for the strip.
    EXPECT_EQ(several.GetCaption().ToUtf8(), "You have captured 3 enemy artifacts!");
    EXPECT_EQ(several.GetContentSize().w, 250);
    EXPECT_NE(several.GetChildById(iCapturedArtsDlg::cList), nullptr);
    EXPECT_EQ(several.GetFrameColour(), red->GetId());
}

} // namespace
