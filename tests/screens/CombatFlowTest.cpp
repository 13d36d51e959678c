// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's set-up and battle flow: obstacles, portraits, turns for the player and the combat AI,
// the actions played on the screen's clock, automatic combat, and the end of the battle with its result
// dialog and what the world holds afterwards.
#include "screens/CombatScreenFixture.h"

#include "dialogs/iBattleResultDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpriteButton.h"
#include "screens/iCombatCaptionBar.h"

#include <algorithm>

namespace {

using namespace combatscreen;

// Plays battles on the combat screen from set-up to result, using the fixture's pen events and
// clock in place of real time. A test builds its armies, starts the battle through FieldBattle or
// Fight, runs the clock with PlayUntilInput until the player has the turn, then taps the tool bar
// or a cell and looks at the screen, the battle and the world. Orders only count while the screen
// takes input, so each tap that gives one follows such a wait. Steps for the result dialog must be
// scripted before the call that ends the battle, because the dialog opens and closes inside that
// call.
class CombatFlow : public CombatScreenTest
{
protected:
    // The human's hero attacks the computer's hero.
    void FieldBattle(const iArmy& attackerArmy, const iArmy& defenderArmy)
    {
        // Both heroes are kept in members because some tests read their name, army, owner or
        // position after the battle is over.
        attackerHero = &HeroOf(*red, {2, 2}, attackerArmy);
        defenderHero = &HeroOf(*blue, {3, 2}, defenderArmy);
        Fight(iBattleInfo(world, *attackerHero, *defenderHero));
    }
    // The control is taken as three equal segments and the tap lands in the middle of one: with a
    // width of 60, modes 0, 1 and 2 are tapped at 10, 30 and 50 pixels from its left edge.
    void SelectMode(int32_t mode)
    {
        iWidget* modes = Screen().GetToolbar()->GetChildById(iCombatToolbar::CMD_MODE);
        const iRect r = modes->GetScreenRect();
        Tap(r.x + r.w * (2 * mode + 1) / 6, r.y + r.h / 2);
    }
    // The player's groups defend whenever they have the turn, until the battle is over.
    void DefendUntilEnded()
    {
        // The cap of 200 turns makes a battle that never ends fail in the caller's check instead
        // of hanging the run. The end is tested again after the wait, since the battle may finish
        // during it and the tool bar then goes with the screen.
        for (int32_t turn = 0; turn < 200 && !Ended(); ++turn) {
            PlayUntilInput();
            if (!Ended()) {
                TapToolbar(iCombatToolbar::CMD_DEFEND);
            }
        }
    }
    // Bit n of a template's mask stands for terrain n. The shift binds tighter than the &, so for
    // grass (3) a mask of 8 gives 8 >> 3 & 1 = 1 and is counted, while a mask of 4 gives 0.
    static int32_t TemplatesFor(int32_t terrain)
    {
        int32_t count = 0;
        for (const iObstacleTemplate& tmpl : BuiltGameData().GetObstacles())
            count += tmpl.terrainMask >> terrain & 1;
        return count;
    }

    // Set by FieldBattle only; the siege tests make their own attacker and leave both null.
    iHero* attackerHero = nullptr;
    iHero* defenderHero = nullptr;
};

TEST_F(CombatFlow, AnOpenFieldGetsUpToFiveObstaclesOfDifferentTemplatesInTheMiddle)
{
    FieldBattle(ArmyOf({{ARCHER, 10}, {GOBLIN, 10}}), ArmyOf({{SKELETON, 10}, {GOBLIN, 10}}));
    const iDynArray<iCombatObstacle>& obstacles = Screen().GetObstacles();
    EXPECT_EQ(Screen().GetTerrain(), cGrass);
    // The expected number comes from the game data, so the test holds even if fewer than five
    // templates fit grass.
    EXPECT_EQ(static_cast<int32_t>(obstacles.GetSize()), std::min(5, TemplatesFor(cGrass)));
    const iDynArray<iObstacleTemplate>& templates = world.GetData().GetObstacles();
    std::vector<uint16_t> seen;
    for (const iCombatObstacle& obstacle : obstacles) {
        // The index is looked up before it is added, so a count of 0 means no earlier obstacle
        // used the same template.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), obstacle.templateIndex), 0);
        seen.push_back(obstacle.templateIndex);
        const iObstacleTemplate& tmpl = templates[obstacle.templateIndex];
        EXPECT_TRUE(tmpl.terrainMask >> cGrass & 1);
        EXPECT_GE(obstacle.x, 3);
        // An obstacle's x is its leftmost cell and it extends to the right: two cells wide at x =
        // 9, it covers columns 9 and 10, the last position allowed.
        EXPECT_LE(obstacle.x + tmpl.cells - 1, 10);
        EXPECT_GE(obstacle.y, 1);
        EXPECT_LE(obstacle.y, 9);
        for (int32_t dx = 0; dx < tmpl.cells; ++dx)
            EXPECT_EQ(Battle().Field()[CellIndex({obstacle.x + dx, obstacle.y})], CK_BLOCKED);
    }
    // The portraits show both leaders, and a sound opens the battle.
    EXPECT_EQ(static_cast<iSpriteButton*>(Screen().GetToolbar()->GetChildById(iCombatToolbar::CMD_DEFENDER))->GetHero(),
              defenderHero);
    // The whole list is compared, so a second sound during the set-up would fail here too.
    EXPECT_EQ(worldSink.sounds, std::vector<int32_t>{0});
}

TEST_F(CombatFlow, ATerrainWithFewObstacleTemplatesGetsOneOfEach)
{
    // Finds the terrain with the fewest templates. The strict comparison keeps the lowest index
    // when several tie.
    int32_t sparse = 0;
    for (int32_t terrain = 0; terrain < TERRAIN_COUNT; ++terrain)
        if (TemplatesFor(terrain) < TemplatesFor(sparse))
            sparse = terrain;
    // Replaces the fixture's grass on the whole map, and has to come before the battle starts, as
    // the screen takes its terrain from the world.
    for (int32_t y = 0; y < cMapSize; ++y)
        for (int32_t x = 0; x < cMapSize; ++x)
            world.At(x, y) = MakeCell(0, sparse, 0, 0);
    FieldBattle(ArmyOf({{ARCHER, 10}, {GOBLIN, 10}}), ArmyOf({{SKELETON, 10}, {GOBLIN, 10}}));
    EXPECT_EQ(Screen().GetTerrain(), sparse); // the highest corner
    EXPECT_EQ(static_cast<int32_t>(Screen().GetObstacles().GetSize()), std::min(5, TemplatesFor(sparse)));
}

TEST_F(CombatFlow, ASiegeHasNoObstaclesAndAnEmptyCastleLeavesTheRightPortraitDisabled)
{
    iHero& attacker = HeroOf(*red, {2, 2}, ArmyOf({{ARCHER, 10}, {GOBLIN, 10}}));
    iCastle& castle = CastleOf(blue, {6, 6}, {52, 53});
    castle.Garrison() = ArmyOf({{SKELETON, 10}, {PEASANT, 10}});
    Fight(iBattleInfo(world, attacker, castle));
    ASSERT_NE(Battle().Fort(), nullptr);
    EXPECT_TRUE(Screen().GetObstacles().IsEmpty());
    // Looked at on three separate player turns, so that the tool bar's update for a new turn
    // cannot switch the portrait on unnoticed.
    for (int32_t turn = 0; turn < 3; ++turn) {
        PlayUntilInput();
        EXPECT_FALSE(ToolbarEnabled(iCombatToolbar::CMD_DEFENDER));
        TapToolbar(iCombatToolbar::CMD_DEFENDER);
        EXPECT_FALSE(mgr.HasModal());
        TapToolbar(iCombatToolbar::CMD_DEFEND);
    }
}

TEST_F(CombatFlow, ATurnStartsInShootModeForAShooterAndFallsBackToMelee)
{
    FieldBattle(ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    PlayUntilInput();
    ASSERT_EQ(Acting()->Type(), CAVALRY);
    // A side with a hero who has not cast this round may open the book.
    EXPECT_EQ(Screen().GetToolbar()->GetState(), uint32_t(iCombatToolbar::TS_MELEE | iCombatToolbar::TS_INFO |
                                                          iCombatToolbar::TS_SPELLS | iCombatToolbar::TS_WAIT));
    // Information mode is left on deliberately before the turn passes: the archers must then begin
    // in shoot mode, which shows that the mode is chosen anew for each turn and not carried over.
    SelectMode(iCombatView::AM_INFO);
    ASSERT_EQ(Screen().GetMode(), iCombatView::AM_INFO);
    TapToolbar(iCombatToolbar::CMD_WAIT);
    PlayUntilInput();
    ASSERT_EQ(Acting()->Type(), ARCHER);
    EXPECT_EQ(Screen().GetMode(), iCombatView::AM_SHOOT);
    EXPECT_EQ(Screen().GetToolbar()->ShownMode(), iCombatView::AM_SHOOT);
    EXPECT_TRUE(Screen().GetToolbar()->GetState() & iCombatToolbar::TS_SHOOT);
    // Again leaves a mode that is neither shoot nor melee, so the melee mode found below must have
    // been set by the start of the cavalry's turn.
    SelectMode(iCombatView::AM_INFO);
    TapToolbar(iCombatToolbar::CMD_DEFEND);
    PlayUntilInput();
    // The cavalry that waited acts again: melee, and no second wait.
    ASSERT_EQ(Acting()->Type(), CAVALRY);
    EXPECT_EQ(Screen().GetMode(), iCombatView::AM_MELEE);
    EXPECT_FALSE(ToolbarEnabled(iCombatToolbar::CMD_WAIT));
    EXPECT_FALSE(Screen().GetToolbar()->GetState() & iCombatToolbar::TS_WAIT);
}

TEST_F(CombatFlow, WaitAndDefendPassTheTurn)
{
    FieldBattle(ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    PlayUntilInput();
    iBattleGroup& cavalry = *Acting();
    TapToolbar(iCombatToolbar::CMD_WAIT);
    EXPECT_TRUE(cavalry.HasWaited());
    PlayUntilInput();
    iBattleGroup& archers = *Acting();
    EXPECT_NE(&archers, &cavalry);
    TapToolbar(iCombatToolbar::CMD_DEFEND);
    // Read before the clock runs on, while the order has only just been given.
    EXPECT_GT(archers.DefendBonus(), 0);
    PlayUntilInput();
    EXPECT_NE(Acting(), &archers);
    // The log tells both.
    const iDynArray<iString>& lines = Screen().GetLogLines();
    // Searches for a fragment in any line, so the check does not depend on group names, counts or
    // the other entries in the log.
    const auto logged = [&](const char* part) {
        return std::any_of(lines.begin(), lines.end(),
                           [part](const iString& line) { return line.ToUtf8().find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("pause and wait"));
    EXPECT_TRUE(logged("defensive stance"));
}

TEST_F(CombatFlow, DefendingInTheMoatPlaysTheMoatsHitInsteadOfASecondTurn)
{
    iHero& attacker = HeroOf(*red, {2, 2}, ArmyOf({{GOBLIN, 20}, {ARCHER, 10}}));
    iCastle& castle = CastleOf(blue, {6, 6}, {52});
    castle.Garrison() = ArmyOf({{SKELETON, 10}, {PEASANT, 10}});
    Fight(iBattleInfo(world, attacker, castle));
    PlayUntilInput();
    iBattleGroup& goblins = Attacker(0);
    // The turn order is not assumed: whichever group of the player comes first defends until the
    // goblins have the turn.
    while (Acting() != &goblins) {
        TapToolbar(iCombatToolbar::CMD_DEFEND);
        PlayUntilInput();
    }
    goblins.SetPos({6, 4}); // a moat cell
    // SetPos moves the group without a walk, so the acting group's options still belong to the old
    // cell until they are worked out again.
    Battle().PrepareActions();
    ASSERT_TRUE(goblins.InMoat());
    const int32_t count = goblins.Count();
    TapToolbar(iCombatToolbar::CMD_DEFEND);
    EXPECT_TRUE(Screen().IsAnimating());
    EXPECT_FALSE(Screen().IsInputEnabled() && !Screen().IsAnimating());
    PlayUntilInput();
    EXPECT_LT(goblins.Count(), count);
    EXPECT_NE(Acting(), &goblins);
}

TEST_F(CombatFlow, BadMoraleFreezesTheGroupAsAnAnimationWithoutInput)
{
    FieldBattle(ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    PlayUntilInput();
    iBattleGroup& cavalry = *Acting();
    // The roll is forced after the cavalry's turn has already begun, so BeginTurn is called once
    // more to act on it.
    cavalry.SetMoraleRoll(RK_BAD);
    EXPECT_TRUE(Screen().BeginTurn());
    EXPECT_FALSE(Screen().IsInputEnabled());
    EXPECT_TRUE(Screen().IsAnimating());
    ASSERT_NE(Battle().CurrentAction(), nullptr);
    // An order given now would delete the freeze: the pen does nothing.
    TapCell({4, 3});
    EXPECT_EQ(cavalry.Pos(), iPoint(1, 3));
    PlayUntilInput();
    EXPECT_NE(Acting(), &cavalry);
    EXPECT_EQ(cavalry.Pos(), iPoint(1, 3));
}

TEST_F(CombatFlow, RoundsOnEndInWhichNobodyCanActEndTheBattleAsTheDefendersWin)
{
    FieldBattle(ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    PlayUntilInput();
    for (iBattleRoster* roster : {&Battle().Attackers(), &Battle().Defenders()})
        for (iBattleGroup* group : roster->Groups())
            group->SetBlind(true, 2);
    // From the next round on nobody can act, round after round.
    Battle().NextRound();
    // With no acting entry the screen has no group to give the turn to, which is the state
    // BeginTurn must resolve below.
    ASSERT_EQ(Battle().ActingEntry(), nullptr);
    // BeginTurn runs the result dialog before it returns, so the tap on OK must already be
    // waiting.
    Script({TapOn(DRC_OK)});
    EXPECT_FALSE(Screen().BeginTurn());
    ASSERT_TRUE(Ended());
    EXPECT_EQ(controller->LastResult().winner, BW_DEFENDER);
    // A single BeginTurn call passes through all the empty rounds; the battle is given up only
    // after round 100.
    EXPECT_GT(Battle().Round(), 100);
}

TEST_F(CombatFlow, CellTextsFadeInTheirLastSecond)
{
    FieldBattle(ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    PlayUntilInput();
    iObjList<iFloatText>& texts = Screen().GetFloatTexts();
    // Removes texts the battle may already have put up, so that the counts below concern just the
    // one added here.
    texts.DeleteAll();
    Screen().AddCellText(u"+5", {3, 3});
    ASSERT_EQ(texts.GetCount(), 1);
    EXPECT_EQ(texts.First()->fade, 0);
    // Times are 16.16 fixed point, so 0x8000 is half a second. The text lasts two seconds and the
    // expected values are 128 per second left: 1.5 s gives 192, 1 s gives 128 and 0 s gives 0.
    Screen().Process(0x8000);
    EXPECT_EQ(texts.First()->fade, 192); // 1.5 s left
    Screen().Process(0x8000);
    EXPECT_EQ(texts.First()->fade, 128);
    Screen().Process(0x10000);
    ASSERT_EQ(texts.GetCount(), 1); // exactly 0 left: drawn once more at alpha 0
    EXPECT_EQ(texts.First()->fade, 0);
    // The smallest step, 1/65536 of a second, takes the time left below zero, and only then is the
    // text removed.
    Screen().Process(1);
    EXPECT_EQ(texts.GetCount(), 0);
}

TEST_F(CombatFlow, TheBattleEndsWithTheResultDialogAfterTheLastActionAndTheWorldKeepsTheSurvivors)
{
    // The odds are so uneven that the attacker wins whatever the dice do, yet its own losses stay
    // open and are compared with the result, not with fixed numbers.
    FieldBattle(ArmyOf({{CAVALRY, 10}, {ARCHER, 20}}), ArmyOf({{PEASANT, 2}, {GOBLIN, 1}}));
    defenderHero->Artifacts().AddToBackpack(1);
    defenderHero->Artifacts().AddToBackpack(9);
    PlayUntilInput();
    std::string title, text;
    std::vector<int32_t> attackerLosses, defenderLosses;
    // The dialog exists only while it is open, so its contents are copied into locals here and
    // compared after the battle, when the result is at hand.
    Script({Check([&] {
                auto* dialog = dynamic_cast<iBattleResultDlg*>(mgr.TopModal());
                // A failed ASSERT leaves only this lambda, not the test; the copied strings then
                // stay empty and the comparisons below fail.
                ASSERT_NE(dialog, nullptr);
                // Shown once the last action has played.
                EXPECT_EQ(Battle().CurrentAction(), nullptr);
                EXPECT_TRUE(Battle().ActionQueue().IsEmpty());
                title = dialog->GetTitle().ToUtf8();
                text = dialog->GetText().ToUtf8();
                for (const iCasualty& c : dialog->AttackerCasualties())
                    attackerLosses.push_back(c.count);
                for (const iCasualty& c : dialog->DefenderCasualties())
                    defenderLosses.push_back(c.count);
            }),
            TapOn(DRC_OK)});
    TapToolbar(iCombatToolbar::CMD_AUTO);
    ASSERT_NE(Screen().GetAutoCombatBar(), nullptr);
    EXPECT_FALSE(Screen().GetToolbar()->IsVisible());
    // Under automatic combat the player is not asked for orders, so the clock runs until the
    // battle has ended rather than until input is possible.
    PlayOut();
    ASSERT_TRUE(Ended());
    const iBattleResult& result = controller->LastResult();
    EXPECT_EQ(result.winner, BW_ATTACKER);
    EXPECT_EQ(title, "A Glorious Victory!");
    EXPECT_EQ(text, "For valor in combat, " + attackerHero->GetName().ToUtf8() + " receives " +
                        std::to_string(result.experience) + " experience.");
    EXPECT_EQ(defenderLosses, (std::vector<int32_t>{2, 1}));
    int32_t lost = 0;
    for (int32_t count : attackerLosses)
        lost += count;
    // The dialog lists losses group by group while the result holds one total, so the two must
    // agree in sum.
    EXPECT_EQ(lost, result.winnerCasualties);
    // The survivors are back in the army; the beaten hero has left its owner, its artifacts won.
    const iBattleRoster& roster = Battle().Attackers();
    // Groups are matched to the army by their slot, since the position in the roster need not be
    // the slot's number.
    for (uint32_t i = 0; i < roster.Groups().GetSize(); ++i) {
        const iBattleGroup& group = *roster.Groups()[i];
        EXPECT_EQ(attackerHero->Army()[group.ArmySlot()].count, group.Count());
    }
    EXPECT_TRUE(blue->Heroes().IsEmpty());
    EXPECT_EQ(worldSink.captured, 2);
    // The screen was left and goes once nothing of it runs.
    EXPECT_EQ(host.returns, std::vector<int32_t>{GV_COMBAT});
    EXPECT_EQ(host.screen, nullptr);
    // The view ended the battle from inside its own clock call, so the host only sets it aside; it
    // is deleted later by DeleteRetired.
    EXPECT_EQ(host.retired.size(), 1u);
}

TEST_F(CombatFlow, AComputerHeroThatFleesEndsTheBattleWithARetreat)
{
    // The castle has to stand before the battle starts, because the fleeing hero ends up there.
    iCastle& refuge = CastleOf(blue, {15, 15});
    FieldBattle(ArmyOf({{CAVALRY, 20}, {ARCHER, 40}}), ArmyOf({{PEASANT, 1}, {GOBLIN, 1}}));
    Script({TapOn(DRC_OK)});
    // The player only defends, which leaves the weak computer side its turns to decide on the
    // retreat.
    DefendUntilEnded();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(controller->LastResult().endKind, BEK_RETREAT);
    EXPECT_EQ(controller->LastResult().castle, &refuge);
    EXPECT_EQ(defenderHero->GetPos(), refuge.GetPos());
}

TEST_F(CombatFlow, AutomaticCombatSwitchedOffLeavesThePlayingTurnToTheAI)
{
    FieldBattle(ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}), ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    PlayUntilInput();
    TapToolbar(iCombatToolbar::CMD_AUTO);
    EXPECT_TRUE(Battle().AutoCombat());
    // The AI takes over at once, in the middle of the player's turn: its action is already running
    // when the tap returns.
    ASSERT_NE(Battle().CurrentAction(), nullptr);
    const iRect bar = Screen().GetAutoCombatBar()->GetScreenRect();
    Tap(bar.x + bar.w - 10, bar.y + 10); // its Cancel button
    EXPECT_EQ(Screen().GetAutoCombatBar(), nullptr);
    EXPECT_TRUE(Screen().GetToolbar()->IsVisible());
    EXPECT_FALSE(Battle().AutoCombat());
    EXPECT_NE(Battle().CurrentAction(), nullptr); // still playing
    // The AI's action must play out before the player gets the turn back, so switching off does
    // not cut short an order under way.
    PlayUntilInput();
    EXPECT_TRUE(Screen().IsInputEnabled());
    EXPECT_FALSE(Acting()->Side().IsComputerControlled());
}

TEST_F(CombatFlow, ASiegeCatapultBreaksAWallAndAGroupWalksOutThroughTheGate)
{
    // The computer besieges the human's castle; the human's garrison defends until a wall falls.
    iHero& attacker = HeroOf(*blue, {2, 2}, ArmyOf({{PEASANT, 500}, {GOBLIN, 300}}));
    iCastle& castle = CastleOf(red, {6, 6}, {53});
    castle.Garrison() = ArmyOf({{PIKEMAN, 40}, {ARCHER, 10}});
    Fight(iBattleInfo(world, attacker, castle));
    const iCastleFort& fort = *Battle().Fort();
    const auto wallDown = [&fort] {
        // One destroyed piece among these four is enough; the state of the fort's other pieces is
        // not asked.
        for (int32_t wall : {1, 3, 8, 10})
            if (fort.Piece(wall)->IsDestroyed())
                return true;
        return false;
    };
    for (int32_t turn = 0; turn < 60 && !wallDown(); ++turn) {
        PlayUntilInput();
        // Stops the test if the battle is over, as the screen and its tool bar would no longer be
        // there for the tap.
        ASSERT_FALSE(Ended());
        TapToolbar(iCombatToolbar::CMD_DEFEND);
    }
    EXPECT_TRUE(wallDown());
    PlayUntilInput();
    iBattleGroup& pikemen = Defender(0);
    while (Acting() != &pikemen) {
        TapToolbar(iCombatToolbar::CMD_DEFEND);
        PlayUntilInput();
    }
    pikemen.SetPos({9, 5}); // inside, behind the gate
    Battle().PrepareActions();
    // Checks first that the cell can be reached, since a tap on an unreachable one gives no order
    // and the loop below would have nothing to watch.
    ASSERT_TRUE(pikemen.IsReachable(5, 5));
    TapCell({5, 5});
    bool opened = false;
    // The gate is open only for part of the walk, so it is sampled before every tick and the flag
    // stays true once set. The limit of 100 ticks is about ten seconds.
    for (int32_t i = 0; i < 100 && Battle().CurrentAction(); ++i) {
        opened = opened || fort.Gate().IsOpen();
        Screen().Process(cTenthOfASecond);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(pikemen.Pos(), iPoint(5, 5));
    EXPECT_FALSE(fort.Gate().IsOpen()); // closed again behind it
}

} // namespace
