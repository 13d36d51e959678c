// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's search: step costs, the ways into constructions, what an army passes and fights, gates;
// and the danger map built from it.
#include "AIWorld.h"

#include "../world/WorldTestData.h"
#include "ai/iAIPathMap.h"
#include "ai/iDangerMap.h"
#include "shell/iDynBuffer.h"
#include "world/iGate.h"

namespace {

using aiworld::AIWorld;

constexpr uint32_t cUnreached = iAIPathMap::cUnreached;

struct SearchWorld : AIWorld
{
    iComputerPlayer& computer = Computer(0);
    iAIPathMap path{world};

    SearchWorld() { Start(); }
    void Search(iPoint from, int64_t strength = 1000, int32_t reduction = 0, int32_t budget = 1000)
    {
        path.Search(from, strength, reduction, computer.GetId(), budget);
    }
};

TEST(AIPathMap, StraightAndDiagonalStepsAndObjectsOnTheWay)
{
    SearchWorld w;
    w.Chest({12, 10});
    w.Chest({12, 12});
    w.Search({10, 10});
    EXPECT_EQ(w.path.StandOn({10, 10}), 0u);
    EXPECT_EQ(w.path.StandOn({11, 10}), 6u);
    EXPECT_EQ(w.path.StandOn({11, 11}), 9u);
    EXPECT_EQ(w.path.StandOn({10, 13}), 18u);
    EXPECT_EQ(w.path.Direction({11, 11}), 0u) << "back up-left to where it came from";
    // Stepping onto an item's cell costs 5 more straight and 7 more diagonally; acting on it from the neighbour
    // costs just those 5 or 7.
    EXPECT_EQ(w.path.StandOn({12, 10}), 6u + 6 + 5);
    EXPECT_EQ(w.path.ActOn({12, 10}), 6u + 5);
    EXPECT_EQ(w.path.StandOn({12, 12}), 9u + 9 + 7);
    EXPECT_EQ(w.path.ActOn({12, 12}), 9u + 7);
    EXPECT_TRUE(w.path.IsActionCell({12, 10}));
    EXPECT_FALSE(w.path.IsActionCell({11, 10}));
    EXPECT_EQ(w.path.ActOn({11, 10}), cUnreached) << "nothing to act on";

    // The budget ends the search; the rough-terrain reduction takes off part of a cost above 6.
    w.Search({10, 10}, 1000, 0, 12);
    EXPECT_EQ(w.path.StandOn({10, 12}), 12u);
    EXPECT_EQ(w.path.StandOn({13, 10}), cUnreached);
    w.world.PassMap().At(9, 10) = 14;
    w.Search({10, 10}, 1000, 50);
    EXPECT_EQ(w.path.StandOn({9, 10}), 10u);
    EXPECT_EQ(w.path.StandOn({11, 10}), 6u);
}

TEST(AIPathMap, ConstructionsAreEnteredAndLeftOnlyFromTheirLowerRight)
{
    SearchWorld w;
    iCastle& castle = w.Castle({10, 10}, &w.computer);
    w.Visitable({16, 10});
    w.world.BuildPassMap();
    // The castle only from the right or from below; the construction also from the lower-right diagonal.
    w.Search({11, 11});
    EXPECT_EQ(w.path.StandOn(castle.GetPos()), 6u + 5) << "by 11,10 or 10,11, not diagonally";
    EXPECT_EQ(w.path.DirectionMask(castle.GetPos()), 40);
    w.Search({17, 11});
    EXPECT_EQ(w.path.StandOn({16, 10}), 7u);
    EXPECT_EQ(w.path.Direction({16, 10}), 4u);
    w.Search({15, 9});
    EXPECT_EQ(w.path.StandOn({16, 10}), 6u + 9 + 5) << "round by 16,9 and 17,10, not straight in from above";

    // From inside the castle a hero leaves only to the right or down.
    w.Search(castle.GetPos());
    EXPECT_EQ(w.path.StandOn({11, 10}), 6u);
    EXPECT_EQ(w.path.StandOn({10, 11}), 6u);
    EXPECT_EQ(w.path.StandOn({11, 11}), 12u) << "no diagonal way out";
    EXPECT_EQ(w.path.StandOn({9, 10}), 15u) << "by 10,11";
}

TEST(AIPathMap, WhatTheArmyPassesFightsAndMeets)
{
    SearchWorld w;
    iPlayer& enemy = w.Computer(1);
    iHero& own = w.ArmedHero(w.computer, {12, 10}, ArmyOf({{0, 1}}));
    w.ArmedHero(enemy, {10, 13}, ArmyOf({{0, 10}})); // 150: beatable by 1000
    w.ArmedHero(enemy, {13, 13}, ArmyOf({{5, 10}})); // 17640: too strong
    w.Monster({8, 10}, 5, 1);                        // 1764: too strong
    w.Monster({8, 12}, 0, 10);                       // 150
    iOwnable& mine = w.Ownable({6, 14});
    mine.Guards().SetStack(0, 5, 1);
    w.world.BuildPassMap();
    w.Search({10, 10});

    EXPECT_EQ(w.path.Mark(own.GetPos()), AM_OWN_HERO);
    EXPECT_EQ(w.path.ActOn(own.GetPos()), 6u + 5) << "met from the neighbour";
    EXPECT_EQ(w.path.StandOn(own.GetPos()), cUnreached) << "never walked through";
    EXPECT_EQ(w.path.StandOn({13, 10}), 9u + 9 + 6) << "the way goes round it";
    EXPECT_EQ(w.path.Mark({10, 13}), AM_ACT);
    EXPECT_EQ(w.path.Cost({13, 13}), -1);
    EXPECT_EQ(w.path.Cost({8, 10}), -1);
    EXPECT_EQ(w.path.ActOn({8, 10}), cUnreached);
    EXPECT_EQ(w.path.Mark({8, 12}), AM_ACT);
    EXPECT_EQ(w.path.Cost(mine.GetPos()), -1) << "guards stronger than the army";
    w.Search({10, 10}, 2000);
    EXPECT_EQ(w.path.Cost(mine.GetPos()), 5);
    EXPECT_NE(w.path.ActOn({8, 10}), cUnreached);
}

TEST(AIPathMap, AGateLeadsToItsPairWhenNoStrongerEnemyWaitsThere)
{
    // The Ford of Tarn's two-way gates at [10, 32] and [31, 31].
    iGameWorld world(BuiltGameData());
    world.SetComputerPlayerMaker(ComputerPlayerMaker());
    iDynBuffer image;
    ASSERT_TRUE(ReadMapImage(iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS) + "/ford_of_tarn.twm"), image));
    ASSERT_TRUE(LoadWorldImage(world, image, true));
    world.BuildPassMap();
    const iGate* entrance = world.FindGate({10, 32});
    const iGate* exit = world.FindGate({31, 31});
    ASSERT_TRUE(entrance && exit);
    iPlayer& player = *world.FindPlayer(0);
    iPlayer& enemy = *world.FindPlayer(2);
    iAIPathMap path(world);
    const auto search = [&] { path.Search({12, 33}, 1000, 0, player.GetId(), 1000); };
    search();
    EXPECT_EQ(path.Mark(entrance->GetPos()), cGateMark * (entrance->GetTarget() + 1));
    EXPECT_EQ(path.StandOn(exit->GetPos()), path.StandOn(entrance->GetPos()) + 5);
    EXPECT_EQ(path.Direction(exit->GetPos()), iAIPathMap::cDirGate);

    // A stronger enemy waiting at the pair closes the gate; a weaker one is fought there; an own hero is met.
    iHero* guard = world.AddHero(world.GetData().TakeHero(world.GetData().GetHeroPool()[0]->GetId()), &enemy,
                                 exit->GetPos(), 0, false);
    guard->Army() = ArmyOf({{5, 5}});
    search();
    EXPECT_EQ(path.Cost(entrance->GetPos()), -1);
    guard->Army() = ArmyOf({{0, 1}});
    search();
    EXPECT_EQ(path.Mark(entrance->GetPos()), cGateMark * (entrance->GetTarget() + 1));
    world.RemoveHero(guard, false);
    iHero* friendly = world.AddHero(world.GetData().TakeHero(world.GetData().GetHeroPool()[0]->GetId()), &player,
                                    exit->GetPos(), 0, false);
    search();
    EXPECT_EQ(path.Mark(entrance->GetPos()), AM_NONE);
    EXPECT_EQ(path.Cost(entrance->GetPos()), 5);
    world.RemoveHero(friendly, false);
    world.Clear();
}

TEST(DangerMap, RecordsTheStrongestEnemyThatReachesEachCellInADay)
{
    AIWorld w(40, 12);
    iComputerPlayer& computer = w.Computer(0);
    iPlayer& enemy = w.Computer(1);
    iCastle& castle = w.Castle({20, 6}, &computer);
    iCastle& far = w.Castle({2, 6}, &computer);
    w.Start();
    iHero& weak = w.ArmedHero(enemy, {24, 6}, ArmyOf({{0, 10}}));   // 150
    iHero& strong = w.ArmedHero(enemy, {26, 6}, ArmyOf({{1, 10}})); // 1400
    w.ArmedHero(computer, {10, 6}, ArmyOf({{5, 10}}));              // own heroes are no danger
    computer.Danger().Rebuild();
    EXPECT_EQ(computer.Danger().ThreatHeroAt(castle.GetPos()), &strong);
    EXPECT_EQ(computer.Danger().ThreatAt(castle.GetPos()), strong.Army().Strength());
    EXPECT_EQ(computer.Danger().ThreatAt(far.GetPos()), 0) << "beyond a day's travel";
    EXPECT_EQ(computer.Danger().CastleThreats().GetSize(), 1u);
    EXPECT_TRUE(computer.Danger().IsCastleThreat(strong));
    EXPECT_FALSE(computer.Danger().IsCastleThreat(weak));
    const int32_t reach = strong.MaxTravelPoints() / 6;
    EXPECT_EQ(computer.Danger().ThreatHeroAt({26 + reach, 6}), &strong);
    EXPECT_EQ(computer.Danger().ThreatHeroAt({26 + reach + 1, 6}), nullptr);

    // A hero gone from the map threatens nothing, even before the next rebuild.
    w.world.RemoveHero(&strong, false);
    EXPECT_EQ(computer.Danger().ThreatAt(castle.GetPos()), 0);
    computer.Danger().Rebuild();
    EXPECT_EQ(computer.Danger().ThreatHeroAt(castle.GetPos()), &weak);
}

} // namespace
