// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's pen and keys: moves, strikes from the chosen side, shots and their cursors, the group
// popup, the Help key, and input that must do nothing.
#include "screens/CombatScreenFixture.h"

#include "combat/BattleDamage.h"
#include "dialogs/iBattleGroupPopup.h"
#include "dialogs/iSegmentedCtrl.h"
#include "shell/iTextMgr.h"

namespace {

using namespace combatscreen;

class CombatInput : public CombatScreenTest
{
protected:
    // The human's stacks against the computer's goblins and peasants on the battle's start cells.
    void Begin(const iArmy& army = ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}))
    {
        if (!attackerHero) {
            attackerHero = &HeroOf(*red, {2, 2}, army);
            defenderHero = &HeroOf(*blue, {3, 2}, ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
        }
        attackerHero->Army() = army;
        defenderHero->Army() = ArmyOf({{GOBLIN, 30}, {PEASANT, 40}});
        Fight(iBattleInfo(world, *attackerHero, *defenderHero));
        PlayUntilInput();
    }
    // Moves a group to a cell as if it had walked there, and the acting group's options follow.
    void Put(iBattleGroup& group, iPoint cell)
    {
        group.SetPos(cell);
        Battle().PrepareActions();
    }
    // Lets the acting group wait until the group of the type has the turn.
    void WaitFor(int32_t type)
    {
        for (int32_t i = 0; i < 10 && Acting() && Acting()->Type() != type; ++i) {
            TapToolbar(iCombatToolbar::CMD_WAIT);
            PlayUntilInput();
        }
        ASSERT_NE(Acting(), nullptr);
        ASSERT_EQ(Acting()->Type(), type);
    }
    std::string Status() { return Screen().GetStatus().ToUtf8(); }

    iHero* attackerHero = nullptr;
    iHero* defenderHero = nullptr;
};

TEST_F(CombatInput, APressAndReleaseOnOneFreeReachableCellMovesTheGroup)
{
    Begin();
    iBattleGroup& cavalry = Attacker(0);
    ASSERT_EQ(Acting(), &cavalry);
    EXPECT_EQ(Screen().GetMode(), iCombatView::AM_MELEE);
    // A press on one cell and a release on another never moves it.
    Press(CellPoint({4, 3}));
    Release(CellPoint({5, 3}));
    EXPECT_FALSE(Screen().IsAnimating());
    // Nor does a cell it cannot reach, or the cell it stands on.
    TapCell({11, 9});
    TapCell(cavalry.Pos());
    EXPECT_FALSE(Screen().IsAnimating());
    TapCell({4, 3});
    EXPECT_TRUE(Screen().IsAnimating());
    EXPECT_EQ(Screen().GetToolbar()->GetState(), iCombatToolbar::TS_ANIMATING);
    PlayUntilInput();
    EXPECT_EQ(cavalry.Pos(), iPoint(4, 3));
    EXPECT_EQ(cavalry.State(), GS_IDLE);
}

TEST_F(CombatInput, AStrikeComesFromTheSideThePenPicks)
{
    // Pen offsets from the target's centre for the six sides.
    const struct
    {
        int32_t sector;
        iPoint offset;
    } sides[] = {{0, {-5, -15}}, {2, {5, -15}}, {4, {20, 0}}, {6, {5, 15}}, {8, {-5, 15}}, {10, {-20, 0}}};
    for (const auto& side : sides) {
        Begin(ArmyOf({{GRIFFIN, 8}, {ARCHER, 10}}));
        iBattleGroup& goblins = Defender(0);
        Put(goblins, {6, 5});
        iBattleGroup& griffins = *Acting();
        ASSERT_EQ(griffins.Type(), GRIFFIN);
        const iMeleeTarget* target = FindMeleeTarget(griffins, {6, 5});
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->mask >> side.sector & 1) << side.sector;
        iPoint stand;
        int32_t facing;
        griffins.GetAttackPos({6, 5}, side.sector, stand, facing);
        const iPoint centre = CellPoint({6, 5});
        Press(centre);
        EXPECT_EQ(Status().rfind("Attack Goblins (", 0), 0u) << Status();
        Slide(centre + side.offset);
        EXPECT_EQ(Screen().GetAttackDirection(), side.sector);
        Release(centre + side.offset);
        EXPECT_TRUE(Screen().IsAnimating());
        EXPECT_TRUE(Screen().GetStatus().Empty());
        PlayUntilInput();
        // The pair turns back to its own facing after the exchange, on the same two cells.
        EXPECT_TRUE(griffins.Occupies(stand)) << side.sector;
        EXPECT_GT(goblins.Losses(), 0) << side.sector;
        Abandon();
    }
}

TEST_F(CombatInput, AStrikeNeedsTheSlideAndEndsBeyondThirtyPixels)
{
    Begin(ArmyOf({{GRIFFIN, 8}, {ARCHER, 10}}));
    Put(Defender(0), {6, 5});
    const iPoint centre = CellPoint({6, 5});
    // Pressed and released without moving: no side was picked.
    Press(centre);
    Release(centre);
    EXPECT_FALSE(Screen().IsAnimating());
    // Slid too far away: the strike is off.
    Press(centre);
    Slide(centre + iPoint(5, -15));
    EXPECT_EQ(Screen().GetAttackDirection(), 2);
    Slide(centre + iPoint(31, 0));
    EXPECT_EQ(Screen().GetAttackDirection(), -1);
    Release(centre + iPoint(31, 0));
    EXPECT_FALSE(Screen().IsAnimating());
    EXPECT_EQ(Defender(0).Losses(), 0);
}

TEST_F(CombatInput, ShotsShowTheirDamageAndTheCursorOfTheirDivisor)
{
    EXPECT_EQ(iCombatView::ShotCursor(1), 188u);
    EXPECT_EQ(iCombatView::ShotCursor(2), 189u);
    EXPECT_EQ(iCombatView::ShotCursor(4), 190u);
    Begin();
    WaitFor(ARCHER);
    iBattleGroup& archers = *Acting();
    EXPECT_EQ(Screen().GetMode(), iCombatView::AM_SHOOT);
    // Across the field: half damage.
    iBattleGroup& peasants = Defender(1);
    const iShotTarget* far = FindShotTarget(archers, peasants.Pos());
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->divisor, 2);
    const int32_t distance = CellDistance(archers.Pos().x, archers.Pos().y, peasants.Pos().x, peasants.Pos().y);
    const int32_t low = CalcDamage(archers, peasants, archers.MinDamage(), true, 2, distance);
    const int32_t high = CalcDamage(archers, peasants, archers.MaxDamage(), true, 2, distance);
    Press(CellPoint(peasants.Pos()));
    const std::string range = low == high ? " (" + std::to_string(low) + " damage)"
                                          : " (" + std::to_string(low) + "-" + std::to_string(high) + " damage)";
    EXPECT_EQ(Status(), "Shoot Peasants" + range);
    // Sliding off the target empties the status; back on it, the shot is aimed again.
    Slide(CellPoint({6, 6}));
    EXPECT_TRUE(Screen().GetStatus().Empty());
    Slide(CellPoint(peasants.Pos()));
    EXPECT_EQ(Status(), "Shoot Peasants" + range);
    const int32_t shotsBefore = archers.Shots();
    Release(CellPoint(peasants.Pos()));
    PlayUntilInput();
    EXPECT_EQ(archers.Shots(), shotsBefore - 2); // archers shoot twice
    EXPECT_GT(peasants.Losses(), 0);
}

TEST_F(CombatInput, InShootModeARelease)
{
    Begin();
    WaitFor(ARCHER);
    iBattleGroup& archers = *Acting();
    // On an enemy that is not a shot target nothing happens.
    Put(Defender(1), {archers.Pos().x + 1, archers.Pos().y});
    ASSERT_EQ(FindShotTarget(archers, Defender(0).Pos()), nullptr); // an enemy next to it stops its shots
    TapCell(Defender(0).Pos());
    EXPECT_FALSE(Screen().IsAnimating());
    // On an empty reachable cell the group moves.
    const iPoint cell{archers.Pos().x, archers.Pos().y + 2};
    ASSERT_TRUE(archers.IsReachable(cell.x, cell.y));
    TapCell(cell);
    EXPECT_TRUE(Screen().IsAnimating());
    PlayUntilInput();
    EXPECT_EQ(archers.Pos(), cell);
}

TEST_F(CombatInput, TheHelpKeyAndInformationModeOpenTheGroupPopup)
{
    Begin();
    // Held, in melee mode: the popup of the group under the pen, and the tool bar rests.
    Key(EVT_KEY_DOWN, KEY_START);
    EXPECT_TRUE(Screen().IsInfoKeyHeld());
    EXPECT_FALSE(Screen().GetToolbar()->IsEnabled());
    Press(CellPoint(Defender(0).Pos()));
    ASSERT_NE(Screen().GetPopup(), nullptr);
    // A group in the right half opens its popup at the top left of the bounds.
    EXPECT_EQ(Screen().GetPopup()->GetRect().Point(), iPoint(2, 2));
    Release(CellPoint(Defender(0).Pos()));
    EXPECT_EQ(Screen().GetPopup(), nullptr);
    EXPECT_FALSE(Screen().IsAnimating()); // no order
    Key(EVT_KEY_UP, KEY_START);
    EXPECT_TRUE(Screen().GetToolbar()->IsEnabled());

    // Information mode: a group in the left half opens at the top right; an empty cell opens nothing.
    iSegmentedCtrl* modes = static_cast<iSegmentedCtrl*>(Screen().GetToolbar()->GetChildById(iCombatToolbar::CMD_MODE));
    const iRect r = modes->GetScreenRect();
    Tap(r.x + r.w * 5 / 6, r.y + r.h / 2);
    EXPECT_EQ(Screen().GetMode(), iCombatView::AM_INFO);
    Press(CellPoint(Attacker(1).Pos()));
    ASSERT_NE(Screen().GetPopup(), nullptr);
    const iRect popup = Screen().GetPopup()->GetRect();
    EXPECT_EQ(popup.x + popup.w, 317) << popup.x << " " << popup.w;
    EXPECT_EQ(popup.y, 2);
    Release(CellPoint(Attacker(1).Pos()));
    TapCell({6, 6});
    EXPECT_EQ(Screen().GetPopup(), nullptr);
    EXPECT_FALSE(Screen().IsAnimating());
}

TEST_F(CombatInput, PenInputOutOfTurnOrOffTheFieldDoesNothing)
{
    Begin();
    iBattleGroup& cavalry = *Acting();
    // Off the field, on an obstacle, far above and left of the grid.
    for (iPoint p : {iPoint(-40, -40), iPoint(319, 218), iPoint(0, 0), iPoint(-30, 100)}) {
        Press(p);
        Slide(p + iPoint(3, 3));
        Release(p + iPoint(3, 3));
    }
    for (const iCombatObstacle& obstacle : Screen().GetObstacles())
        TapCell({obstacle.x, obstacle.y});
    EXPECT_FALSE(Screen().IsAnimating());
    EXPECT_EQ(Acting(), &cavalry);
    // During the animation of an order, presses and releases are ignored.
    TapCell({4, 3});
    ASSERT_TRUE(Screen().IsAnimating());
    const int32_t queued = Battle().ActionQueue().GetCount();
    TapCell({4, 6});
    TapToolbar(iCombatToolbar::CMD_WAIT);
    TapToolbar(iCombatToolbar::CMD_AUTO);
    EXPECT_EQ(Battle().ActionQueue().GetCount(), queued);
    EXPECT_EQ(Screen().GetAutoCombatBar(), nullptr);
    PlayUntilInput();
    EXPECT_EQ(cavalry.Pos(), iPoint(4, 3));
}

TEST_F(CombatInput, AComputerSidesTurnTakesNoInput)
{
    // The computer attacks the human: its groups act first, with the pen and the tool bar at rest.
    iHero& attacker = HeroOf(*blue, {2, 2}, ArmyOf({{CAVALRY, 5}, {ARCHER, 10}}));
    iHero& defender = HeroOf(*red, {3, 2}, ArmyOf({{GOBLIN, 30}, {PEASANT, 40}}));
    Fight(iBattleInfo(world, attacker, defender));
    ASSERT_NE(Acting(), nullptr);
    EXPECT_FALSE(Screen().IsInputEnabled());
    EXPECT_TRUE(Screen().GetToolbar()->GetState() & (iCombatToolbar::TS_COMPUTER_TURN | iCombatToolbar::TS_ANIMATING));
    EXPECT_FALSE(ToolbarEnabled(iCombatToolbar::CMD_WAIT));
    EXPECT_FALSE(Screen().KeyDown(KEY_START));
    const iPoint before = Acting()->Pos();
    TapCell({before.x + 1, before.y});
    PlayUntilInput();
    EXPECT_TRUE(Screen().IsInputEnabled());
    EXPECT_EQ(Acting()->SideIndex(), BSIDE_DEFENDER);
}

} // namespace
