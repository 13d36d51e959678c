// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the orders: what each plans into the action queue and what playing it does: melee with retaliation
// and second blows, strikes from behind, breath and sweeps, shots and death clouds, waiting, defending, bad and
// good morale, the moat, the gate and the catapult.
#include "CombatFixture.h"

#include "combat/BattleDamage.h"
#include "combat/iCastleFort.h"

#include <algorithm>

namespace {

using namespace combattest;

// Gives orders to the acting group of a full battle and checks each one twice: first the plan,
// read as words from Queued, then the losses, facings, positions and log lines once PlayQueue has
// run it. The setup has a fixed order: armies, hero and siege come before SetUpBattle, cells and
// speeds after it, and Begin last, because it settles who acts and what that group can do. A test
// that moves or turns a group later calls PrepareActions before the next order. Tables of cases
// drive the exchanges, the breath and the catapult.
class BattleOrders : public CombatTest
{
protected:
    // One attacking group against one defending group on the cells, the attacker to act first.
    void Face(int32_t attackerType, const iPoint& from, int32_t defenderType, const iPoint& at, int32_t count = 50,
              int32_t attackers = 0)
    {
        // Leaving out attackers, or passing 0, gives both sides the same count.
        attacker.army = ArmyOf({{attackerType, attackers ? attackers : count}});
        defender.army = ArmyOf({{defenderType, count}});
        SetUpBattle();
        Put(Attacker(0), from, BF_RIGHT);
        Put(Defender(0), at, BF_LEFT);
        // Speeds of 20 and 1 make the attacker act first whatever the two creature types are.
        SetSpeed(Attacker(0), 20);
        SetSpeed(Defender(0), 1);
        Begin();
        // A failed ASSERT leaves only this method, so the calling test would still go on with the
        // wrong group acting.
        ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    }
    // The log lines that contain the text.
    int32_t LogLines(const std::string& text) const
    {
        // Counts lines and not occurrences: a line that holds the text twice counts once.
        return int32_t(std::count_if(controller.log.begin(), controller.log.end(),
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

struct ExchangeCase
{
    // Printed with a failed check to tell which case it was.
    const char* what;
    int32_t attacker;
    int32_t attackers;
    int32_t target;
    // The target starts with one retaliation already spent in this round.
    bool retaliatedBefore;
    // The target's blindness: 0 leaves it unable to strike back, 2 lets it strike back at half
    // strength.
    int32_t blindDivisor; // 1: not blinded
    // The whole plan as Queued spells it, in playing order. The word retaliate in it also tells
    // the test whether the attacker should take losses.
    const char* queued;
    // Includes the one spent beforehand: the griffins start with 1, answer once more and end with
    // 2.
    int32_t retaliationsAfter;
};

class Exchange : public BattleOrders, public ::testing::WithParamInterface<ExchangeCase>
{
};

TEST_P(Exchange, AStrikeIsAnsweredByARetaliationWhenTheTargetCan)
{
    const ExchangeCase& c = GetParam();
    // The groups stand side by side, and sector 10 is the target's left side where the attacker
    // already is, so no move comes before the strike.
    Face(c.attacker, {5, 5}, c.target, {6, 5}, 50, c.attackers);
    iBattleGroup& target = Defender(0);
    // Retaliation and blindness are set before the order, because Attack decides while planning
    // whether an answer is queued.
    if (c.retaliatedBefore)
        target.AddRetaliation();
    if (c.blindDivisor != 1)
        target.SetBlind(true, c.blindDivisor);
    Battle().Attack({6, 5}, 10);
    EXPECT_EQ(Queued(), c.queued) << c.what;
    // The retaliation has to carry the target's blind divisor. Cases without an answer find no
    // such action and check nothing here.
    for (iBattleAct& act : Battle().ActionQueue()) {
        const iBattleActMelee* melee = DynamicCast<iBattleActMelee>(&act);
        if (melee && melee->IsRetaliation()) {
            EXPECT_EQ(melee->Divisor(), c.blindDivisor) << c.what;
        }
    }
    // Attack has already begun the first action, so both groups show their fighting states before
    // PlayQueue is called. Queued still lists the action that is running.
    EXPECT_NE(DynamicCast<iBattleActMelee>(Battle().CurrentAction()), nullptr) << c.what;
    EXPECT_EQ(Attacker(0).State(), GS_MELEE);
    EXPECT_EQ(target.State(), GS_HIT);
    PlayQueue();
    EXPECT_EQ(Battle().CurrentAction(), nullptr);
    EXPECT_EQ(target.Retaliations(), c.retaliationsAfter) << c.what;
    EXPECT_GT(target.Losses(), 0) << c.what;
    // The attacker may lose creatures only when an answer was planned, and must lose some when it
    // was.
    EXPECT_EQ(Attacker(0).Losses() > 0, std::string(c.queued).find("retaliate") != std::string::npos) << c.what;
    EXPECT_EQ(Attacker(0).State(), GS_IDLE);
    EXPECT_EQ(target.State(), GS_IDLE);
}

// The counts have to leave both groups alive, as the test expects both back in GS_IDLE. The
// paladin rows differ only in whether the target may answer: the second blow comes after the
// retaliation, or after a delay when there is none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exchange,
    ::testing::Values(
        ExchangeCase{"a plain exchange", PIKEMAN, 50, PIKEMAN, false, 1, "strike retaliate delay", 1},
        ExchangeCase{"the target struck back this round", PIKEMAN, 50, PIKEMAN, true, 1, "strike delay", 1},
        ExchangeCase{"no enemy retaliation", SPRITE, 50, PIKEMAN, false, 1, "strike delay", 0},
        ExchangeCase{"two blows around the retaliation", PALADIN, 5, PIKEMAN, false, 1, "strike retaliate strike delay",
                     1},
        ExchangeCase{"two blows with a pause", PALADIN, 5, PIKEMAN, true, 1, "strike delay strike delay", 1},
        ExchangeCase{"no limit to striking back", PIKEMAN, 50, GRIFFIN, true, 1, "strike retaliate delay", 2},
        ExchangeCase{"blinded without retaliation", PIKEMAN, 50, PIKEMAN, false, 0, "strike delay", 0},
        ExchangeCase{"blinded at half strength", PIKEMAN, 50, PIKEMAN, false, 2, "strike retaliate delay", 1}));

TEST_F(BattleOrders, AStrikeFromBehindTurnsTheTargetAndBothEndAsTheyBegan)
{
    Face(PIKEMAN, {5, 5}, PIKEMAN, {6, 5});
    // Face has already begun the battle with the target turned to the attacker, so the options are
    // prepared again after this change.
    Put(Defender(0), {6, 5}, BF_RIGHT); // its back to the attacker
    Battle().PrepareActions();
    Battle().Attack({6, 5}, 10);
    // The first rotate turns the target to its attacker so that it can answer, and the second
    // gives it back the facing it had.
    EXPECT_EQ(Queued(), "rotate strike retaliate rotate delay");
    PlayQueue();
    EXPECT_EQ(Defender(0).Facing(), BF_RIGHT);
    EXPECT_EQ(Attacker(0).Facing(), BF_RIGHT);
}

TEST_F(BattleOrders, AWalkerStepsToItsStandCellAndChargesFromWhereItSetOff)
{
    Face(CAVALRY, {2, 5}, PEASANT, {8, 5}, 10); // cavalry: speed 10, head (2, 5), tail (1, 5)
    Attacker(0).SetDamageRoll(1);               // always the maximum, so the damage is known
    // Worked out before the order, while both groups are still whole. The last argument is the
    // distance of the charge, from the starting cell (2, 5) to the target at (8, 5): 6 cells.
    const int32_t expected = CalcDamage(Attacker(0), Defender(0), gCreatureDesc[CAVALRY].maxDamage, false, 1, 6);
    Battle().Attack({8, 5}, 10); // from the left neighbour (7, 5), facing right
    // Five moves take the head from x = 2 to x = 7, one action for each cell.
    EXPECT_EQ(Queued(), "move move move move move strike retaliate delay");
    PlayQueue();
    EXPECT_EQ(Attacker(0).Pos(), (iPoint{7, 5}));
    EXPECT_EQ(LogLines("The Cavalry do " + std::to_string(expected) + " damage."), 1);
    // The same blow from the next cell does less, so the logged damage shows that the starting
    // cell was used and not the cell of the strike.
    EXPECT_GT(expected, CalcDamage(Attacker(0), Defender(0), gCreatureDesc[CAVALRY].maxDamage, false, 1, 1));
}

TEST_F(BattleOrders, AWalkerThatCannotGetToItsStandCellStrikesNobody)
{
    attacker.army = ArmyOf({{PIKEMAN, 10}});
    defender.army = ArmyOf({{PIKEMAN, 10}});
    SetUpBattle();
    // On an odd row the neighbours above and below have x - 1 and the same x. At the left edge
    // only these three of the six lie on the field, so the group is shut in.
    for (const iPoint cell : {iPoint{0, 4}, iPoint{1, 5}, iPoint{0, 6}})
        Battle().Field()[CellIndex(cell)] = CK_BLOCKED;
    Put(Attacker(0), {0, 5}, BF_RIGHT);
    SetSpeed(Attacker(0), 20);
    Begin();
    // The order is given although the target is out of reach. Without a path nothing may be
    // queued, not even the strike.
    Battle().Attack(Defender(0).Pos(), 10);
    EXPECT_EQ(Queued(), "");
    EXPECT_EQ(Defender(0).Losses(), 0);
}

TEST_F(BattleOrders, ASecondBlowIsDroppedWhenTheRetaliationKillsTheAttacker)
{
    attacker.army = ArmyOf({{PALADIN, 1}});
    defender.army = ArmyOf({{PALADIN, 40}});
    SetUpBattle();
    Put(Attacker(0), {5, 5}, BF_RIGHT);
    Put(Defender(0), {6, 5}, BF_LEFT);
    SetSpeed(Attacker(0), 20);
    Begin();
    Battle().Attack({6, 5}, 10);
    // The plan is made before any damage is known, so it still holds the second blow. Whether that
    // blow lands is settled when its turn to play comes.
    EXPECT_EQ(Queued(), "strike retaliate strike delay");
    PlayQueue();
    EXPECT_FALSE(Attacker(0).IsAlive());
    // Both sides are paladins, so the text matches the blows of either. A third line would mean
    // that the dead attacker had struck again.
    EXPECT_EQ(LogLines("Paladins do"), 2); // one blow and the retaliation
    EXPECT_EQ(Battle().GetResult(), BST_DEFENDER_WON);
}

struct BreathCase
{
    // The side of the target the attack comes from; stand must be the matching cell, so that the
    // attacker strikes without walking.
    int32_t sector;
    iPoint stand;
    iPoint behind; // where the second enemy stands
    // Whether the group on the behind cell is among the targets and takes losses.
    bool hit;
};

class Breath : public BattleOrders, public ::testing::WithParamInterface<BreathCase>
{
};

TEST_P(Breath, ReachesTheGroupBehindTheTargetExceptFromAboveOrBelow)
{
    const BreathCase& c = GetParam();
    attacker.army = ArmyOf({{CYCLOPS, 10}});
    defender.army = ArmyOf({{PEASANT, 10}, {PEASANT, 10}});
    SetUpBattle();
    Put(Attacker(0), c.stand, BF_RIGHT);
    Put(Defender(0), {6, 4}, BF_LEFT);
    Put(Defender(1), c.behind, BF_LEFT);
    SetSpeed(Attacker(0), 20);
    Begin();
    Battle().Attack({6, 4}, c.sector);
    // Looked up in the queue and not taken from the current action, because a turn may come first:
    // in sector 4 the attacker stands to the right of its target while facing right.
    const iBattleActMelee* strike = FirstQueued<iBattleActMelee>();
    ASSERT_NE(strike, nullptr) << Queued();
    // The targets are fixed when the strike is planned, so their number can be checked before
    // anything is played.
    EXPECT_EQ(strike->Targets().GetSize(), c.hit ? 2u : 1u);
    PlayQueue();
    EXPECT_EQ(Defender(1).Losses() > 0, c.hit);
}

// The target stands at (6, 4), on an even row.
INSTANTIATE_TEST_SUITE_P(Cases, Breath,
                         ::testing::Values(BreathCase{4, {7, 4}, {5, 4}, true},    // from the right: x - 1 is hit
                                           BreathCase{10, {5, 4}, {7, 4}, true},   // from the left
                                           BreathCase{1, {7, 3}, {6, 5}, false},   // from above: nothing behind
                                           BreathCase{7, {7, 5}, {6, 3}, false})); // from below

TEST_F(BattleOrders, ASweepStrikesEveryEnemyAroundButNoFriend)
{
    attacker.army = ArmyOf({{HYDRA, 10}, {PEASANT, 5}});
    defender.army = ArmyOf({{PEASANT, 10}, {PEASANT, 10}, {PEASANT, 10}});
    SetUpBattle();
    Put(Attacker(0), {6, 5}, BF_RIGHT); // head (6, 5), tail (5, 5)
    // It touches the hydra's head just as the target does, so only its side can spare it.
    Put(Attacker(1), {6, 4}, BF_RIGHT); // a friend above
    Put(Defender(0), {7, 5}, BF_LEFT);  // the target
    Put(Defender(1), {5, 6}, BF_LEFT);  // below the tail
    Put(Defender(2), {2, 2}, BF_LEFT);  // far away
    SetSpeed(Attacker(0), 20);
    Begin();
    Battle().Attack({7, 5}, 10);
    EXPECT_EQ(Queued(), "strike delay"); // hydras suffer no retaliation
    const auto* strike = DynamicCast<iBattleActMelee>(Battle().CurrentAction());
    ASSERT_NE(strike, nullptr);
    // The target and the group at (5, 6). The distant enemy and the friend are left out of the
    // plan itself.
    EXPECT_EQ(strike->Targets().GetSize(), 2u);
    PlayQueue();
    EXPECT_GT(Defender(0).Losses(), 0);
    EXPECT_GT(Defender(1).Losses(), 0);
    EXPECT_EQ(Defender(2).Losses(), 0);
    EXPECT_EQ(Attacker(1).Losses(), 0);
}

TEST_F(BattleOrders, AShooterTurnsToShootTwiceAndTurnsBack)
{
    Face(ARCHER, {6, 5}, PIKEMAN, {1, 5});
    ASSERT_FALSE(Attacker(0).ShotTargets().IsEmpty());
    // The second argument is the damage divisor; 1 is a shot at full strength.
    Battle().Shoot({1, 5}, 1);
    // One order plans the turn to the target, two shots with a pause between them, and the turn
    // back.
    EXPECT_EQ(Queued(), "rotate shot delay shot rotate delay");
    PlayQueue();
    // Each shot takes one from the group's stock, however many archers shoot.
    EXPECT_EQ(Attacker(0).Shots(), gCreatureDesc[ARCHER].shots - 2);
    EXPECT_EQ(Attacker(0).Facing(), BF_RIGHT);
    EXPECT_GT(Defender(0).Losses(), 0);
    EXPECT_EQ(Defender(0).Retaliations(), 0); // nobody strikes back at a shot
}

TEST_F(BattleOrders, ADeathCloudHitsFriendAndFoeAroundButNotTheUndeadOrLifeless)
{
    attacker.army = ArmyOf({{LICH, 10}, {PEASANT, 10}});
    defender.army = ArmyOf({{PEASANT, 10}, {PEASANT, 10}, {SKELETON, 10}, {GARGOYLE, 10}});
    SetUpBattle();
    Put(Attacker(0), {0, 5}, BF_RIGHT);
    Put(Attacker(1), {5, 5}, BF_RIGHT); // left of the target
    Put(Defender(0), {6, 5}, BF_LEFT);  // the target
    Put(Defender(1), {6, 6}, BF_LEFT);  // below it
    Put(Defender(2), {7, 5}, BF_LEFT);  // undead, right of it
    Put(Defender(3), {5, 4}, BF_LEFT);  // lifeless, above it
    SetSpeed(Attacker(0), 20);
    Begin();
    Battle().Shoot({6, 5}, 1);
    const auto* shot = DynamicCast<iBattleActShot>(Battle().CurrentAction());
    ASSERT_NE(shot, nullptr);
    // The target, the friend at (5, 5) and the peasants at (6, 6). The skeletons and gargoyles
    // also stand next to the target but are never made targets, so their zero losses do not hang
    // on the damage.
    EXPECT_EQ(shot->Targets().GetSize(), 3u);
    PlayQueue();
    EXPECT_EQ(Attacker(0).Shots(), gCreatureDesc[LICH].shots - 1); // one shot, however many it hits
    EXPECT_GT(Attacker(1).Losses(), 0);
    EXPECT_GT(Defender(0).Losses(), 0);
    EXPECT_GT(Defender(1).Losses(), 0);
    EXPECT_EQ(Defender(2).Losses(), 0);
    EXPECT_EQ(Defender(3).Losses(), 0);
}

TEST_F(BattleOrders, WaitingPassesTheTurnAndDefendingAddsAQuarterOfTheDefence)
{
    attacker.army = ArmyOf({{PEASANT, 10}, {PIKEMAN, 10}});
    defender.army = ArmyOf({{PEASANT, 10}});
    SetUpBattle();
    SetSpeed(Attacker(0), 9);
    SetSpeed(Attacker(1), 8);
    SetSpeed(Defender(0), 1);
    Begin();
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    Battle().Wait();
    EXPECT_TRUE(Attacker(0).HasWaited());
    EXPECT_EQ(controller.log.back(), "#S0#FAAAThe Peasants pause and wait for a better time to act.");
    EXPECT_TRUE(Battle().ActionQueue().IsEmpty());
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(1)); // the next group acts at once

    const int32_t defence = Attacker(1).Defence(); // 9
    EXPECT_FALSE(Battle().Defend());
    // A quarter of 9 rounded down is 2. For the defence of 1 further down it is 0, and the log
    // still reports the gain.
    EXPECT_EQ(Attacker(1).Defence(), defence + 2);
    EXPECT_EQ(controller.log.back(), "#S0#FAAAThe Pikemen take a defensive stance and gain +2 defense skill.");
    EXPECT_EQ(Battle().ActingGroup(), &Defender(0));

    // Defence 1 gains nothing; the bonus ends with the round.
    EXPECT_FALSE(Battle().Defend());
    EXPECT_NE(controller.log.back().find("gain +0 defense skill."), std::string::npos);
    EXPECT_EQ(Battle().ActingGroup(), &Attacker(0)); // the waiting group comes last
    // The last turn of round 1. Speeds gave the order 9, 8, 1, then the waiting group; ending its
    // turn starts round 2, which takes the bonus away.
    Battle().Defend();
    EXPECT_EQ(Battle().Round(), 2);
    EXPECT_EQ(Attacker(1).Defence(), defence);
}

TEST_F(BattleOrders, MoraleFreezesAGroupOrGivesItAnotherTurnButNeverAfterDefending)
{
    Face(PIKEMAN, {2, 5}, PIKEMAN, {10, 5});
    // Nothing has finished yet, so there is no action to return. The freeze is queued and already
    // logged.
    iBattleAct* finished = Battle().Skip();
    EXPECT_EQ(finished, nullptr);
    EXPECT_EQ(Queued(), "bad-morale");
    EXPECT_EQ(controller.log.back(), "#S0#FAAALow morale causes the Pikemen to freeze in panic.");
    // PlayNext hands over the action it finished, and the caller has to delete it.
    finished = Battle().PlayNext();
    ASSERT_NE(finished, nullptr);
    EXPECT_NE(DynamicCast<iBattleActBadMorale>(finished), nullptr);
    delete finished;
    EXPECT_TRUE(Battle().ActionQueue().IsEmpty());

    Battle().NextTurn(); // the defender
    Battle().NextTurn(); // round 2: the attacker again
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    // The roll is set before the order, because Move puts good-morale at the end of its plan.
    Attacker(0).SetMoraleRoll(RK_GOOD);
    Battle().Move({4, 5}, BF_RIGHT);
    EXPECT_EQ(Queued(), "move move good-morale");
    PlayQueue();
    Battle().NextTurn();
    EXPECT_EQ(Battle().ActingGroup(), &Attacker(0)); // again
    // The extra turn is given once: after it the turn passes to the defender.
    Battle().NextTurn();
    EXPECT_EQ(Battle().ActingGroup(), &Defender(0));

    // Even with a good roll the defender gets no second turn. Defend passes the turn on by itself,
    // so the attacker is up without a call of NextTurn.
    Defender(0).SetMoraleRoll(RK_GOOD);
    EXPECT_FALSE(Battle().Defend());
    EXPECT_EQ(Battle().ActingGroup(), &Attacker(0)); // no extra turn after a defence
}

TEST_F(BattleOrders, AFlyerTurnsToFlyAndTurnsBackOnLanding)
{
    Face(ROC, {8, 5}, PEASANT, {12, 9});
    // Roc: head (8, 5), tail (7, 5), facing right. A cell behind it: it turns, lands one further so that it
    // covers the cell once it has turned back.
    Battle().Move({3, 2}, BF_RIGHT);
    // A flight is one move however far it goes, while a walker needs one for each cell.
    EXPECT_EQ(Queued(), "rotate move rotate");
    PlayQueue();
    EXPECT_EQ(Attacker(0).Facing(), BF_RIGHT);
    // Asks for either of the two cells, because the landing is shifted by one and the head need
    // not be on (3, 2).
    EXPECT_TRUE(Attacker(0).Occupies({3, 2}));
    // Ahead: straight there, no turn.
    Battle().PrepareActions();
    Battle().Move({6, 6}, BF_LEFT);
    // The asked facing, left, plans no turn; the flyer keeps the facing it flew with.
    EXPECT_EQ(Queued(), "move");
    PlayQueue();
    EXPECT_EQ(Attacker(0).Pos(), (iPoint{6, 6}));
    // A move to where it stands plans nothing.
    Battle().PrepareActions();
    Battle().Move({6, 6}, BF_RIGHT);
    EXPECT_EQ(Queued(), "");
}

class SiegeOrders : public BattleOrders
{
};

TEST_F(SiegeOrders, TheMoatHitsAWalkerThatStepsInAndAShooterStandingInIt)
{
    attacker.army = ArmyOf({{PIKEMAN, 10}, {ARCHER, 10}});
    defender.army = ArmyOf({{PIKEMAN, 50}});
    // Set before SetUpBattle, so that the battle is built with its fort and moat.
    Besiege({52});
    SetUpBattle();
    Put(Attacker(0), {5, 4}, BF_RIGHT);
    Put(Attacker(1), {6, 6}, BF_RIGHT); // in the moat
    Put(Defender(0), {11, 5}, BF_LEFT);
    SetSpeed(Attacker(0), 20);
    SetSpeed(Attacker(1), 19);
    SetSpeed(Defender(0), 1);
    Begin();
    // The catapult has a turn of its own, which must be over before a group can be expected to
    // act.
    LetTheCatapultFire();
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    ASSERT_TRUE(Attacker(1).InMoat());
    Battle().Move({6, 4}, BF_RIGHT); // a moat cell
    EXPECT_EQ(Queued(), "move moat");
    PlayQueue();
    EXPECT_EQ(Attacker(0).Losses(), 2); // 50 damage to pikemen of 25 hit points
    // The damage is the last line but one, as playing the moat logs another line after it.
    EXPECT_EQ(controller.log[controller.log.size() - 2], "#S0#FAAAThe moat does 50 damage.");

    Battle().NextTurn();
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(1));
    ASSERT_FALSE(Attacker(1).ShotTargets().IsEmpty());
    // Takes the divisor worked out for this target, which allows for range and walls.
    Battle().Shoot(Defender(0).Pos(), Attacker(1).ShotTargets()[0].divisor);
    // The archers do not move, yet standing in the moat costs them its damage once both shots are
    // done.
    EXPECT_EQ(Queued(), "shot delay shot delay moat");
    PlayQueue();
    // The same 50 damage at 10 hit points each.
    EXPECT_EQ(Attacker(1).Losses(), 5); // 10 hit points each
}

TEST_F(SiegeOrders, TheGateOpensBeforeAGroupStepsInAndClosesAfterTheLastLeaves)
{
    attacker.army = ArmyOf({{PEASANT, 10}});
    defender.army = ArmyOf({{PIKEMAN, 10}});
    Besiege({});
    SetUpBattle();
    Put(Attacker(0), {0, 0}, BF_RIGHT);
    Put(Defender(0), {9, 5}, BF_LEFT);
    SetSpeed(Defender(0), 20);
    Begin();
    ASSERT_EQ(Battle().ActingGroup(), &Defender(0));
    const iFortGate& gate = Battle().Fort()->Gate();
    Battle().Move({8, 5}, BF_LEFT);
    // The opening comes first, so that the gate is open by the time the group enters it.
    EXPECT_EQ(Queued(), "open move");
    PlayQueue();
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_EQ(gate.Occupants().GetSize(), 1u);
    // Along the gate row it stays in the gate; the move out of it closes it.
    Battle().PrepareActions();
    Battle().Move({7, 5}, BF_LEFT);
    // Both cells belong to the gate, so this step neither opens nor closes anything.
    EXPECT_EQ(Queued(), "move");
    PlayQueue();
    Battle().PrepareActions();
    Battle().Move({9, 5}, BF_RIGHT);
    // The group faces left after its last move and must turn first. The first move ends at (8, 5),
    // still in the gate, and the second leaves it. No closing is planned yet.
    EXPECT_EQ(Queued(), "rotate move move");
    iBattleAct* finished = Battle().PlayNext(); // the turn
    delete finished;
    finished = Battle().PlayNext(); // the step along the gate
    delete finished;
    // Finishing one action begins the next. As the step to (9, 5) begins, it adds the closing
    // behind itself, so the gate shuts only after the group is out.
    EXPECT_EQ(Queued(), "move close"); // the step out gets its closing when it begins
    PlayQueue();
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(gate.Occupants().IsEmpty());
}

struct CatapultCase
{
    int32_t ballistics;
    int32_t shots;
    // The damage of one shot: at least minDamage and less than maxDamage, so the row 50, 150
    // allows 50 to 149.
    int32_t minDamage;
    int32_t maxDamage;
};

class Catapult : public BattleOrders, public ::testing::WithParamInterface<CatapultCase>
{
};

TEST_P(Catapult, FiresTheShotsOfItsHerosBallisticsFirstAtTheChosenPiece)
{
    const CatapultCase& c = GetParam();
    iHero& hero = MakeHero();
    // Adds the difference to the base value, so that the hero's total comes to the wanted number:
    // a total of 1 with 3 wanted adds 2.
    hero.GetBaseStats()[STAT_BALLISTICS] += c.ballistics - hero.GetStat(STAT_BALLISTICS);
    attacker.hero = &hero;
    attacker.army = ArmyOf({{PEASANT, 10}});
    defender.army = ArmyOf({{PEASANT, 10}});
    Besiege({63}); // walls of 200 hit points
    SetUpBattle();
    Begin();
    ASSERT_NE(DynamicCast<iCatapultEntry>(Battle().ActingEntry()), nullptr);
    EXPECT_EQ(Battle().CatapultTurn(3), nullptr);
    EXPECT_EQ(Queued(), c.shots == 1 ? "catapult delay" : "catapult delay catapult delay");
    // The piece is marked as soon as the shot begins, and the mark goes when the shot ends.
    EXPECT_TRUE(Battle().Fort()->Piece(3)->IsBeingHit());
    // Plays the first shot alone, so that the damage measured below is that of a single shot.
    delete Battle().PlayNext();
    const iFortPiece& wall = *Battle().Fort()->Piece(3);
    EXPECT_FALSE(wall.IsBeingHit());
    EXPECT_GE(200 - wall.HitPoints(), c.minDamage);
    // With 200 or more damage the wall is down at once. The bounds 200 and 250 hold whether its
    // hit points stop at 0 or go below.
    EXPECT_LT(200 - wall.HitPoints(), c.maxDamage);
    PlayQueue();
    int32_t hits = 0;
    for (int32_t piece = 0; piece < FORT_PIECES; ++piece)
        hits += Battle().Fort()->Piece(piece)->State() >= FPS_DAMAGED;
    // Only the first shot is sure to go to the chosen piece. Two shots may damage two pieces or
    // the same one twice, so the count lies between 1 and the number of shots.
    EXPECT_GE(hits, 1);
    EXPECT_LE(hits, c.shots);
}

INSTANTIATE_TEST_SUITE_P(Cases, Catapult,
                         ::testing::Values(CatapultCase{0, 1, 50, 150}, CatapultCase{1, 1, 100, 200},
                                           CatapultCase{2, 2, 100, 200}, CatapultCase{3, 2, 200, 250},
                                           CatapultCase{7, 2, 200, 250})); // past the table: its last row

} // namespace
