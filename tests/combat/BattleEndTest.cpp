// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the end of a battle: who has won, the experience and casualties of the result, the price of
// surrender, and the result carried back into the world in its order.
#include "CombatFixture.h"

#include "combat/iAutoBattle.h"
#include "combat/iCastleFort.h"
#include "world/iCastleTemplate.h"
#include "world/iPlayer.h"

namespace {

using namespace combattest;

constexpr uint16_t cHelmArtifact = 0;
constexpr uint16_t cNoRetreatArtifact = 44;

// Looks at worn and carried artifacts alike, so a check doesn't depend on where the spoils ended
// up. Position 0 in the backpack counts as found.
bool Holds(const iHero& hero, uint16_t artifact)
{
    const auto& backpack = hero.Artifacts().Backpack();
    return hero.Artifacts().HasEquipped(artifact) || backpack.Find(artifact) >= 0;
}

// A world of a human (id 0) and a computer player (id 3) with the game data's heroes and a large castle.
class BattleEnd : public CombatTest
{
protected:
    void SetUp() override { AddHumanAndComputer(); }
    iHero& PutHero(iPlayer* player, uint16_t id, const iPoint& cell, const iArmy& army)
    {
        iHero* hero = world.AddHero(data.TakeHero(id), player, cell, 3, false);
        hero->Army() = army;
        return *hero;
    }
    iCastle& PutCastle(iPlayer* owner, const iPoint& cell)
    {
        auto* castle = new iCastle(LargeCastle(), cell, u"Harrowgate", false, world);
        castle->SetOwner(owner);
        world.AddCastle(castle);
        return *castle;
    }
    // The battle of the pair set up; the pair's sides stay with the test.
    void Fight(iBattleInfo& info)
    {
        // The sides are held by pointer, so this copy names the same objects as the caller's info.
        // That info is local to the test and gone by TearDown, which needs the copy to delete
        // them.
        pair = info;
        controller.Battle().Setup(info);
    }
    void TearDown() override { pair.DeleteSides(); }

    iBattleInfo pair;
};

// FillResult is given only the winner and the kind of end, and works the rest out from the battle.
// No blow is struck: the damage is credited to the sides by hand, so each sum is exact.
TEST_F(BattleEnd, ExperienceIsTheWinnersDamageWithBonusesForBeatenHeroesAndCastlesAndLearning)
{
    iHero& red = PutHero(human, 0, {2, 2}, ArmyOf({{PIKEMAN, 10}}));
    iHero& blue = PutHero(computer, 6, {3, 2}, ArmyOf({{PIKEMAN, 10}}));
    // The base is shifted by the difference, so that the total from GetStat becomes exactly 10
    // whatever it was. With a total of 7, for example, 3 is added.
    red.GetBaseStats()[STAT_LEARNING] += 10 - red.GetStat(STAT_LEARNING);
    blue.GetBaseStats()[STAT_LEARNING] += -blue.GetStat(STAT_LEARNING);
    iBattleInfo info(world, red, blue);
    Fight(info);
    info.attacker->AddDamageDealt(840);
    info.defender->AddDamageDealt(333);
    struct Case
    {
        int32_t winner;
        int32_t endKind;
        // Learning applies to damage and bonus together: (840 + 500) * 10 / 100 = 134, while 840
        // alone gives 84.
        int32_t experience;
    } const cases[] = {
        {BW_ATTACKER, BEK_BEATEN, 840 + 500 + 134}, // a level-1 hero beaten; learning 10 %
        {BW_ATTACKER, BEK_RETREAT, 840 + 84},       // it fled: no bonus for it
        {BW_ATTACKER, BEK_SURRENDER, 840 + 84},     // nor when it surrendered
        {BW_DEFENDER, BEK_BEATEN, 333 + 500},       // learning 0: nothing more
        {BW_NONE, BEK_BEATEN, 0},                   // no winner: nothing is filled
    };
    ASSERT_EQ(blue.GetLevel(), 1);
    for (const Case& c : cases) {
        iBattleResult result;
        result.winner = c.winner;
        result.endKind = c.endKind;
        // The same battle is asked again for every case, so filling a result must leave the damage
        // totals as they are.
        Battle().FillResult(result);
        EXPECT_EQ(result.experience, c.experience) << c.winner << " " << c.endKind;
        if (c.winner == BW_NONE) {
            EXPECT_EQ(result.winnerSide, nullptr);
            continue;
        }
        EXPECT_EQ(result.winnerSide, c.winner == BW_ATTACKER ? info.attacker : info.defender);
        EXPECT_EQ(result.loserSide, c.winner == BW_ATTACKER ? info.defender : info.attacker);
    }
}

TEST_F(BattleEnd, ABeatenCastleGivesAThousandPerSizeAndItsVisitorsLevelWhateverTheEnd)
{
    iCastle& castle = PutCastle(computer, {8, 6});
    castle.Garrison() = ArmyOf({{PIKEMAN, 5}});
    PutHero(computer, 6, {8, 6}, ArmyOf({{PEASANT, 5}})); // the visitor
    iHero& red = PutHero(human, 0, {7, 6}, ArmyOf({{PIKEMAN, 10}}));
    red.GetBaseStats()[STAT_LEARNING] += 10 - red.GetStat(STAT_LEARNING);
    iBattleInfo info(world, red, castle);
    Fight(info);
    ASSERT_NE(Battle().Fort(), nullptr);
    info.attacker->AddDamageDealt(840);
    iBattleResult result;
    result.winner = BW_ATTACKER;
    Battle().FillResult(result);
    // Size 3 gives 3000 and the visitor's level 500; learning then adds a tenth of 4340, which is
    // 434.
    EXPECT_EQ(result.experience, 840 + 3000 + 500 + 434);
    // The castle's visitor gets no learning bonus when the castle wins.
    info.defender->AddDamageDealt(100);
    // The same battle with the other winner: the defender's 100 counts, the attacker's 840
    // doesn't, and the 500 is for beating red. Holding the castle earns no size bonus.
    iBattleResult lost;
    lost.winner = BW_DEFENDER;
    Battle().FillResult(lost);
    EXPECT_EQ(lost.experience, 100 + 500);
}

TEST_F(BattleEnd, CasualtiesCountTheKilledLessTheRaised)
{
    iHero& red = PutHero(human, 0, {2, 2}, ArmyOf({{PIKEMAN, 10}, {PEASANT, 6}}));
    iHero& blue = PutHero(computer, 6, {3, 2}, ArmyOf({{PIKEMAN, 10}}));
    iBattleInfo info(world, red, blue);
    Fight(info);
    // A pikeman has 25 hit points, so this kills exactly three. The variable is set anew before
    // each call, so no call relies on what an earlier one left in it.
    int32_t damage = 3 * 25;
    Attacker(0).TakeDamage(damage);
    damage = 100;
    Attacker(1).TakeDamage(damage);
    Attacker(0).Resurrect(25); // one of three back
    damage = 8 * 25;
    Defender(0).TakeDamage(damage);
    iBattleResult result;
    result.winner = BW_ATTACKER;
    Battle().FillResult(result);
    EXPECT_EQ(result.winnerCasualties, 2 + 6);
    EXPECT_EQ(result.loserCasualties, 8);
}

TEST_F(BattleEnd, SurrenderCostsTheGoldOfTheLivingLessTheDiscountIn64Bits)
{
    attacker.army = ArmyOf({{PIKEMAN, 10}, {PEASANT, 4}});
    defender.army = ArmyOf({{17, 2000000}, {PEASANT, 1}}); // titans at 5000 gold: past 32 bits
    SetUpBattle();
    int32_t damage = 8;
    Attacker(1).TakeDamage(damage); // dead groups pay nothing
    const int32_t pikes = 10 * gCreatureDesc[PIKEMAN].cost[RES_GOLD];
    struct Case
    {
        // In percent; values outside 0 to 100 count as the nearer end, so 150 makes surrender free
        // and -50 changes nothing.
        int32_t discount;
        int32_t attackerCost;
    } const cases[] = {
        {0, pikes}, {20, pikes - pikes / 5}, {100, 0}, {150, 0}, {-50, pikes},
    };
    for (const Case& c : cases) {
        attacker.Modifiers()[STAT_DIPLOMACY] = c.discount;
        EXPECT_EQ(Battle().SurrenderCost(BSIDE_ATTACKER), c.attackerCost) << c.discount;
    }
    EXPECT_EQ(Battle().SurrenderCost(BSIDE_DEFENDER), INT32_MAX);
    defender.Modifiers()[STAT_DIPLOMACY] = 90;
    const int64_t gold = int64_t{2000000} * 5000 + gCreatureDesc[PEASANT].cost[RES_GOLD];
    // The discount comes off the 64-bit total before the limit is applied: about 1,000,000,000
    // remains, which fits. Limiting first would give only about 215 million.
    EXPECT_EQ(Battle().SurrenderCost(BSIDE_DEFENDER), gold - gold * 90 / 100);
}

// Records what each side sees when the result reaches it.
class WatchedSide final : public iDerivedObj<WatchedSide, iBattleMember>
{
public:
    WatchedSide(iGameWorld& world, int32_t side, std::vector<std::string>& events)
        : iDerivedObj(world, BMK_HERO, side, m_object), m_events(&events)
    {
    }
    iArmy& Army() override { return army; }
    const iArmy& ConstArmy() const override { return army; }
    iHero* Hero() const override { return nullptr; }
    // The text is built from the army at the moment of the call, so it tells whether the survivors
    // had been written back by then.
    void OnVictory(iBattleResult) override { m_events->push_back("victory " + Survivors()); }
    void OnDefeat(iBattleResult) override { m_events->push_back("defeat " + Survivors()); }

    iArmy army;

private:
    std::string Survivors() const
    {
        std::string text;
        for (const iArmyStack& stack : army)
            if (!stack.IsEmpty())
                text += std::to_string(stack.count) + " ";
        return text;
    }
    std::vector<std::string>* m_events;
    iRootObj m_object;
};

TEST_F(BattleEnd, TheArmiesAreWrittenBackBeforeTheWinnersVictoryAndThenTheLosersDefeat)
{
    std::vector<std::string> events;
    auto* winner = new WatchedSide(world, BSIDE_ATTACKER, events);
    auto* loser = new WatchedSide(world, BSIDE_DEFENDER, events);
    winner->army = ArmyOf({{PIKEMAN, 10}, {PEASANT, 4}});
    loser->army = ArmyOf({{PIKEMAN, 3}});
    iBattleInfo info;
    info.attacker = winner;
    info.defender = loser;
    // Setup is called directly rather than through Fight, so pair stays unset and TearDown doesn't
    // touch these two sides.
    controller.Battle().Setup(info);
    // One pikeman dies and the next is left with 20 of 25 hit points; the wounded one still
    // counts, which leaves 9.
    int32_t damage = 30;
    Attacker(0).TakeDamage(damage);
    damage = 100;
    Defender(0).TakeDamage(damage);
    iBattleResult result;
    // Here the winner is asked of the battle instead of being set by hand. FillResult needs it,
    // and End needs the filled result.
    result.winner = Battle().GetResult();
    ASSERT_EQ(result.winner, BW_ATTACKER);
    Battle().FillResult(result);
    controller.End(result);
    // A victory reported before the write-back would read "victory 10 4 ", and the loser would
    // still show its 3.
    EXPECT_EQ(events, (std::vector<std::string>{"victory 9 4 ", "defeat "}));
    EXPECT_FALSE(Battle().IsStarted());
    EXPECT_EQ(controller.LastResult().winner, BW_ATTACKER);
    EXPECT_EQ(controller.LastResult().loserCasualties, 3);
}

// Records the heroes whose views the world asks to refresh.
struct ChangeSink : iGameSink
{
    void OnHeroChanged(iHero& hero) override { changed.push_back(&hero); }
    std::vector<iHero*> changed;
};

TEST_F(BattleEnd, AnAutomaticBattleHandsTheSpoilsAndExperienceToTheWinnerAndRemovesTheLoser)
{
    ChangeSink sink;
    world.SetSink(&sink);
    iHero& red = PutHero(human, 0, {2, 2}, ArmyOf({{5, 30}})); // paladins
    iHero& blue = PutHero(computer, 6, {3, 2}, ArmyOf({{PEASANT, 5}}));
    blue.Artifacts().Equip(data.GetArtifacts(), cHelmArtifact, 0);
    // In the next test blue doesn't have this artifact but does have a castle, and there the same
    // army retreats instead of being beaten.
    blue.Artifacts().AddToBackpack(cNoRetreatArtifact); // carried, not worn
    const int32_t experience = red.GetExperience();
    iBattleInfo info(world, red, blue);
    const iBattleResult result = FightAutoBattle(info);
    EXPECT_EQ(info.attacker, nullptr);
    EXPECT_EQ(result.winner, BW_ATTACKER);
    EXPECT_EQ(result.endKind, BEK_BEATEN);
    EXPECT_EQ(result.loserCasualties, 5);
    // Five peasants of 2 hit points take at least 10 damage to kill, and the beaten hero adds 500.
    // Red's learning isn't fixed here, so this is only a lower bound.
    EXPECT_GE(result.experience, 10 + 500);
    EXPECT_EQ(red.GetExperience(), experience + result.experience);
    EXPECT_TRUE(Holds(red, cHelmArtifact));
    EXPECT_TRUE(Holds(red, cNoRetreatArtifact));
    EXPECT_FALSE(Holds(blue, cHelmArtifact));
    EXPECT_TRUE(blue.IsOffMap());
    EXPECT_EQ(blue.GetOwner(), nullptr);
    EXPECT_EQ(red.Army()[0].count, 30 - result.winnerCasualties);
    // The human winner's views are refreshed; the loser's are not.
    EXPECT_EQ(sink.changed, std::vector<iHero*>{&red});
    // The sink is local to this test and must not stay registered after it ends. The checks above
    // are all EXPECT, so a failed one doesn't skip this line.
    world.SetSink(nullptr);
}

TEST_F(BattleEnd, AComputerHeroOutmatchedFiveToOneRetreatsToItsCastle)
{
    iCastle& refuge = PutCastle(computer, {12, 10});
    iHero& red = PutHero(human, 0, {2, 2}, ArmyOf({{5, 30}}));
    iHero& blue = PutHero(computer, 6, {3, 2}, ArmyOf({{PEASANT, 5}}));
    blue.Artifacts().Equip(data.GetArtifacts(), cHelmArtifact, 0);
    const int32_t experience = red.GetExperience();
    iBattleInfo info(world, red, blue);
    const iBattleResult result = FightAutoBattle(info);
    EXPECT_EQ(result.winner, BW_ATTACKER);
    EXPECT_EQ(result.endKind, BEK_RETREAT);
    EXPECT_EQ(result.castle, &refuge);
    EXPECT_LT(result.experience, 500); // no bonus for a hero that fled
    EXPECT_EQ(red.GetExperience(), experience + result.experience);
    EXPECT_EQ(blue.GetPos(), refuge.GetPos());
    // The hero arrives without its five peasants, with a single starting creature of its class.
    EXPECT_EQ(blue.Army(), ArmyOf({{StartingCreatureType(blue.GetClass()), 1}}));
    EXPECT_EQ(blue.GetOwner(), computer);
    EXPECT_TRUE(red.Artifacts().Backpack().IsEmpty());
    // The helm blue wore stays with it: a winner gets no spoils from a hero that fled.
    EXPECT_FALSE(Holds(red, cHelmArtifact));
}

} // namespace
