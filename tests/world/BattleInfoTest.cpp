// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the battle sides: set-up per kind of fight, the monster split, the castle's pooled army, and what
// a won or lost battle does to the world; and the army redistribution the castle side uses.
#include "world/GameTables.h"
#include "world/RedistributeArmies.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr uint16_t cNoSpellsArtifact = 29;
constexpr uint16_t cNoRetreatArtifact = 44;
constexpr uint16_t cHelmArtifact = 0; // +1 defence, head slot

// Records the heroes the map is focused on.
struct FocusSink : iGameSink
{
    void FocusHero(iHero& hero) override { focused.push_back(&hero); }
    std::vector<iHero*> focused;
};

// A small world of two players, a human (id 0) and a computer (id 3), with the game data's heroes.
class BattleSides : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")), GameDataError::None);
        data.PrepareGame(world.Random());
        ASSERT_TRUE(world.InitMap(16, 12));
        human = world.AddPlayer(PAT_ANY, 0, 1, PCT_HUMAN);
        computer = world.AddPlayer(PAT_ANY, 3, 2, PCT_COMPUTER);
    }

    iHero* PutHero(iPlayer* player, uint16_t id, const iPoint& cell)
    {
        iHero* hero = data.TakeHero(id);
        EXPECT_NE(hero, nullptr);
        hero->Place(player, cell, 3, world.Random());
        player->AddHero(hero, false);
        world.PlaceHero(hero, cell);
        return hero;
    }

    iCastle* PutCastle(iPlayer* owner, const iPoint& cell)
    {
        auto* castle = new iCastle(*data.GetCastleTemplate(0), cell, u"Harrowgate", false, world);
        castle->SetOwner(owner);
        world.AddCastle(castle);
        return castle;
    }

    iGameData data;
    iGameWorld world{data};
    iPlayer* human = nullptr;
    iPlayer* computer = nullptr;
};

iArmy ArmyOf(std::initializer_list<iArmyStack> stacks)
{
    iArmy army;
    int32_t slot = 0;
    for (const iArmyStack& stack : stacks)
        army.SetStack(slot++, stack.type, stack.count);
    return army;
}

TEST(MonsterSplit, GroupsFollowTheStrengthRatioWithinItsBounds)
{
    const int64_t value = gCreatureDesc[4].value;
    struct Case
    {
        int32_t count;
        int64_t enemy;
        int32_t groups;
    } const cases[] = {
        {3, 1, 3},               // a far weaker enemy: never more groups than creatures
        {3, value * 1000, 1},    // a far stronger enemy: one group
        {17, value * 17, 4},     // equal strength: four groups
        {100, 1, 6},             // at most six
        {17, value * 17 * 4, 1}, // a quarter of the enemy's strength
        {1, 0, 1},               // an enemy of no strength faces one group
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonsterGroupCount(4, c.count, c.enemy), c.groups) << c.count << " vs " << c.enemy;
}

TEST_F(BattleSides, MonsterSplitsAgainstTheHeroAndMergesItsSurvivorsBack)
{
    iHero* hero = PutHero(human, 0, {2, 2});
    hero->Army() = ArmyOf({{4, 17}});
    auto* monster = new iMapMonster(world.Random(), {3, 2}, 4, 17, 40, MD_NORMAL, false);
    world.AddMonster(monster);

    iBattleInfo info(world, *hero, *monster);
    ASSERT_NE(DynamicCast<iMonsterMember>(info.defender), nullptr);
    EXPECT_EQ(info.defender->Side(), BSIDE_DEFENDER);
    EXPECT_EQ(info.defender->OwnerId(), -1);
    EXPECT_EQ(info.defender->MapObject(), monster);
    EXPECT_EQ(info.defender->ConstArmy(), ArmyOf({{4, 5}, {4, 4}, {4, 4}, {4, 4}}));

    // The battle writes its survivors back; the monster keeps their sum and its type.
    info.defender->Army() = ArmyOf({{4, 0}, {-1, 0}, {4, 3}, {4, 2}});
    info.defender->Army().ResetSlot(0);
    iBattleResult result;
    result.winner = BW_DEFENDER;
    result.winnerSide = info.defender;
    result.loserSide = info.attacker;
    info.defender->OnVictory(result);
    EXPECT_EQ(monster->GetStack(), (iArmyStack{4, 5}));
    info.DeleteSides();
    EXPECT_EQ(info.attacker, nullptr);
    EXPECT_EQ(info.defender, nullptr);
}

TEST_F(BattleSides, HeroSidesCarryTheirHeroesStatsAndOwners)
{
    iHero* red = PutHero(human, 0, {2, 2});
    iHero* blue = PutHero(computer, 6, {3, 2});
    red->GetBaseStats()[STAT_LUCK] = 2;
    iBattleInfo info(world, *red, *blue);
    EXPECT_EQ(info.attacker->Kind(), BMK_HERO);
    EXPECT_EQ(info.attacker->Side(), BSIDE_ATTACKER);
    EXPECT_EQ(info.defender->Side(), BSIDE_DEFENDER);
    EXPECT_EQ(info.attacker->Stats(), red->GetAllStats());
    EXPECT_EQ(info.attacker->Stats()[STAT_LUCK], 2);
    EXPECT_EQ(info.attacker->OwnerId(), 0);
    EXPECT_EQ(info.defender->OwnerId(), 3);
    EXPECT_EQ(info.attacker->Hero(), red);
    EXPECT_EQ(&info.defender->Army(), &blue->Army());
    EXPECT_FALSE(info.AttackerIsComputer());

    iBattleInfo reverse(world, *blue, *red);
    EXPECT_TRUE(reverse.AttackerIsComputer());

    EXPECT_EQ(info.FindArtifactWearer(AK_NO_SPELLS), nullptr);
    blue->Artifacts().Equip(data.GetArtifacts(), cNoSpellsArtifact, 3);
    red->Artifacts().AddToBackpack(cNoRetreatArtifact); // carried, not worn
    EXPECT_EQ(info.FindArtifactWearer(AK_NO_SPELLS), blue);
    EXPECT_EQ(info.FindArtifactWearer(AK_NO_RETREAT), nullptr);
    info.DeleteSides();
    reverse.DeleteSides();
}

TEST_F(BattleSides, CastleWithAVisitorPoolsTheGarrisonIntoTheHerosArmy)
{
    iCastle* castle = PutCastle(computer, {6, 6});
    castle->Garrison() = ArmyOf({{0, 50}, {1, 20}, {2, 10}, {3, 8}, {4, 6}, {5, 4}, {6, 30}});
    iHero* visitor = PutHero(computer, 6, {6, 6});
    visitor->Army() = ArmyOf({{7, 12}, {0, 10}});
    visitor->GetBaseStats()[STAT_ATTACK] = 5;
    iHero* attacker = PutHero(human, 0, {5, 6});

    iBattleInfo info(world, *attacker, *castle);
    EXPECT_EQ(info.defender->Kind(), BMK_CASTLE);
    EXPECT_EQ(info.defender->Hero(), visitor);
    EXPECT_EQ(info.defender->Stats(), visitor->GetAllStats());
    EXPECT_EQ(info.defender->OwnerId(), 3);
    EXPECT_EQ(&info.defender->Army(), &visitor->Army());
    // Eight types pooled: the seven heaviest (count x value x speed / 2) go to the hero.
    int32_t inHero = 0;
    int32_t peasants = 0;
    for (const iArmyStack& stack : visitor->Army()) {
        inHero += !stack.IsEmpty();
        if (stack.type == 0)
            peasants = stack.count;
    }
    EXPECT_EQ(inHero, ARMY_SLOTS);
    int32_t left = 0;
    for (const iArmyStack& stack : castle->Garrison())
        left += !stack.IsEmpty();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(peasants + (castle->Garrison()[0].type == 0 ? castle->Garrison()[0].count : 0), 60);

    // The castle falls: the visitor leaves the map, the rest of the garrison is lost with it.
    iBattleResult result;
    result.winner = BW_ATTACKER;
    result.winnerSide = info.attacker;
    result.loserSide = info.defender;
    info.defender->OnDefeat(result);
    EXPECT_TRUE(visitor->IsOffMap());
    EXPECT_EQ(visitor->GetOwner(), nullptr);
    EXPECT_EQ(world.GetCellObj({6, 6}), castle);
    EXPECT_TRUE(castle->Garrison().IsEmpty());
    EXPECT_EQ(computer->Heroes().GetCount(), 0);
    info.DeleteSides();
}

TEST_F(BattleSides, CastleWithoutAVisitorFightsWithItsGarrisonAndNoModifiers)
{
    iCastle* castle = PutCastle(nullptr, {6, 6});
    castle->Garrison() = ArmyOf({{2, 10}});
    iHero* attacker = PutHero(human, 0, {5, 6});
    iBattleInfo info(world, *attacker, *castle);
    EXPECT_EQ(info.defender->Hero(), nullptr);
    EXPECT_EQ(&info.defender->Army(), &castle->Garrison());
    EXPECT_TRUE(info.defender->Stats().IsZero());
    EXPECT_EQ(info.defender->OwnerId(), -1);
    EXPECT_EQ(castle->Garrison(), ArmyOf({{2, 10}}));

    iBattleResult result;
    result.winner = BW_DEFENDER;
    result.winnerSide = info.defender;
    result.loserSide = info.attacker;
    info.defender->OnVictory(result);
    EXPECT_EQ(castle->Garrison(), ArmyOf({{2, 10}}));
    info.DeleteSides();
}

TEST_F(BattleSides, WinnerTakesTheBeatenHerosArtifactsAndExperience)
{
    iHero* red = PutHero(human, 0, {2, 2});
    iHero* blue = PutHero(computer, 6, {3, 2});
    blue->Artifacts().Equip(data.GetArtifacts(), cHelmArtifact, 0);
    blue->Artifacts().AddToBackpack(cNoRetreatArtifact);
    const int32_t blueDefence = blue->GetStat(STAT_DEFENCE);
    iBattleInfo info(world, *red, *blue);

    iBattleResult result;
    result.winner = BW_ATTACKER;
    result.endKind = BEK_BEATEN;
    result.winnerSide = info.attacker;
    result.loserSide = info.defender;
    result.experience = 750;
    const int32_t experience = red->GetExperience();
    const int32_t redDefence = red->GetStat(STAT_DEFENCE);
    info.attacker->OnVictory(result);
    info.defender->OnDefeat(result);

    EXPECT_EQ(red->GetExperience(), experience + 750);
    // Taken off the loser's stats and worn by the winner, who has room for both.
    EXPECT_EQ(red->Artifacts().GetEquipped(0), cHelmArtifact);
    EXPECT_EQ(red->Artifacts().GetEquipped(10), cNoRetreatArtifact);
    EXPECT_TRUE(red->Artifacts().Backpack().IsEmpty());
    EXPECT_EQ(red->GetStat(STAT_DEFENCE), redDefence + 1);
    EXPECT_EQ(blue->GetStat(STAT_DEFENCE), blueDefence - 1);
    EXPECT_TRUE(blue->IsOffMap());
    EXPECT_EQ(world.GetCellObj({3, 2}), nullptr);
    info.DeleteSides();
}

TEST_F(BattleSides, RetreatAndSurrenderSendTheHeroToTheChosenCastle)
{
    FocusSink sink;
    world.SetSink(&sink);
    iCastle* refuge = PutCastle(human, {10, 8});
    struct Case
    {
        int32_t endKind;
        int32_t price;
        int32_t gold;
        int32_t paid;
    } const cases[] = {
        {BEK_RETREAT, 0, 1000, 0},
        {BEK_SURRENDER, 700, 1000, 700},
        {BEK_SURRENDER, 700, 300, 300}, // never more than the owner has
    };
    for (const Case& c : cases) {
        iHero* loser = PutHero(human, 0, {2, 2});
        iHero* winner = PutHero(computer, 6, {3, 2});
        loser->Army() = ArmyOf({{1, 5}, {2, 7}});
        human->Resources()[RES_GOLD] = c.gold;
        computer->Resources()[RES_GOLD] = 50;
        iBattleInfo info(world, *loser, *winner);
        iBattleResult result;
        result.winner = BW_DEFENDER;
        result.endKind = c.endKind;
        result.castle = refuge;
        result.gold = c.price;
        result.winnerSide = info.defender;
        result.loserSide = info.attacker;
        info.defender->OnVictory(result);
        info.attacker->OnDefeat(result);

        EXPECT_EQ(loser->GetPos(), refuge->GetPos());
        EXPECT_EQ(world.GetCellObj(refuge->GetPos()), loser);
        EXPECT_EQ(world.GetCellObj({2, 2}), nullptr);
        EXPECT_EQ(loser->GetStandingIn(), refuge);
        EXPECT_EQ(loser->GetFacing(), refuge->GetTemplate().GetHeroFacing());
        // Nothing is taken from a hero that retreated or surrendered.
        EXPECT_TRUE(winner->Artifacts().Backpack().IsEmpty());
        if (c.endKind == BEK_RETREAT)
            EXPECT_EQ(loser->Army(), ArmyOf({{StartingCreatureType(loser->GetClass()), 1}}));
        else
            EXPECT_EQ(loser->Army(), ArmyOf({{1, 5}, {2, 7}}));
        EXPECT_EQ(human->Resources()[RES_GOLD], c.gold - c.paid);
        EXPECT_EQ(computer->Resources()[RES_GOLD], 50 + c.paid);
        // The map turns to an attacker that fled.
        ASSERT_FALSE(sink.focused.empty());
        EXPECT_EQ(sink.focused.back(), loser);
        sink.focused.clear();
        info.DeleteSides();
        world.RemoveHero(loser, true);
        world.RemoveHero(winner, true);
    }
    world.SetSink(nullptr);
}

TEST(RedistributeArmies, MergesTypesAtTheHeavierStackAndDealsTheSevenHeaviestFirst)
{
    // Weight by count x value: equal types merge at the position of the heavier one.
    iArmy a = ArmyOf({{0, 10}, {5, 1}});
    iArmy b = ArmyOf({{0, 500}});
    RedistributeArmies(a, b, RF_VALUE, 0);
    EXPECT_EQ(a, ArmyOf({{0, 510}, {5, 1}}));
    EXPECT_TRUE(b.IsEmpty());

    // Nine types and limit 0: the first army takes the seven heaviest, the second the two lightest.
    iArmy first = ArmyOf({{0, 90}, {0, 1}, {1, 80}, {2, 70}, {3, 60}, {4, 50}});
    iArmy second = ArmyOf({{5, 40}, {6, 30}, {7, 20}, {8, 10}});
    first.ResetSlot(1);
    RedistributeArmies(first, second, 0, 0); // every weight 1: pool order A0 B0 A1 B1 ...
    EXPECT_EQ(first, ArmyOf({{0, 90}, {5, 40}, {6, 30}, {1, 80}, {7, 20}, {2, 70}, {8, 10}}));
    EXPECT_EQ(second, ArmyOf({{3, 60}, {4, 50}}));
}

TEST(RedistributeArmies, WithALimitTheSecondArmyKeepsACreatureWhenAsked)
{
    iArmy main = ArmyOf({{0, 100}});
    iArmy other = ArmyOf({{0, 10}});
    RedistributeArmies(main, other, RF_VALUE | RF_SPEED | RF_KEEP_ONE, 1);
    EXPECT_EQ(main, ArmyOf({{0, 109}}));
    EXPECT_EQ(other, ArmyOf({{0, 1}}));

    // A limit below every weight still puts the first entry into the first army; the rest go to the second.
    iArmy x = ArmyOf({{4, 10}, {3, 10}});
    iArmy y;
    RedistributeArmies(x, y, RF_VALUE, 1);
    const int32_t heavier = gCreatureDesc[4].value >= gCreatureDesc[3].value ? 4 : 3;
    EXPECT_EQ(x, ArmyOf({{heavier, 10}}));
    EXPECT_EQ(y, ArmyOf({{7 - heavier, 10}}));
}

TEST(RedistributeArmies, FourteenTypesSplitWithoutLosingACreature)
{
    // Seven types each: whatever the limit sends to one army beyond its seven slots goes to the other.
    for (int64_t limit : {int64_t{1}, int64_t{5000}, INT64_MAX}) {
        SCOPED_TRACE(limit);
        iArmy a = ArmyOf({{0, 70}, {1, 60}, {2, 50}, {3, 40}, {4, 30}, {5, 20}, {6, 10}});
        iArmy b = ArmyOf({{7, 70}, {8, 60}, {9, 50}, {10, 40}, {11, 30}, {12, 20}, {13, 10}});
        const int64_t strength = a.Strength() + b.Strength();
        RedistributeArmies(a, b, RF_VALUE | RF_SPEED | RF_KEEP_ONE, limit);
        EXPECT_EQ(a.Strength() + b.Strength(), strength);
        int32_t stacks = 0;
        for (const iArmy* army : {&a, &b})
            for (const iArmyStack& stack : *army)
                stacks += stack.IsEmpty() ? 0 : 1;
        EXPECT_EQ(stacks, 14);
    }
}

} // namespace
