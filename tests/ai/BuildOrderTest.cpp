// SPDX-License-Identifier: GPL-3.0-or-later
// The turn's budget, the build orders with their priority lists, the tally and the castle's creature offer.
#include "AIWorld.h"

#include "ai/iAIBuildTask.h"
#include "ai/iAIRecruiter.h"
#include "ai/iTally.h"
#include "world/iBldDwelling.h"

#include <string>
#include <vector>

namespace {

using aiworld::AIWorld;

// An owner that notes when it is asked to spend and spends from the stock.
struct Order : iBudgetOwner
{
    iResourceSet* stock;
    std::vector<std::string>* log;
    std::string name;

    Order(iResourceSet& s, std::vector<std::string>& l, std::string n) : stock(&s), log(&l), name(std::move(n)) {}
    bool Execute(const iResourceSet& cost) override
    {
        log->push_back(name);
        for (int32_t res = 0; res < RES_COUNT; ++res)
            (*stock)[res] -= cost[res];
        return true;
    }
};

iResourceSet Gold(int32_t amount)
{
    iResourceSet set;
    set[RES_GOLD] = amount;
    return set;
}

TEST(ResBudget, TheFreePartIsTheStockBeyondWhatIsReserved)
{
    iResourceSet stock = Gold(3000);
    stock[RES_WOOD] = 4;
    iResBudget budget(stock);
    std::vector<std::string> log;
    Order order(stock, log, "a");
    budget.Reserve(Gold(2000), 1, &order);
    iResourceSet wanted = Gold(1500);
    wanted[RES_WOOD] = 6;
    iResourceSet covered;
    EXPECT_FALSE(budget.Query(wanted, covered));
    EXPECT_EQ(covered[RES_GOLD], 1000);
    EXPECT_EQ(covered[RES_WOOD], 4);
    EXPECT_TRUE(budget.Query(Gold(1000), covered));
    // More reserved than held leaves nothing free, never less.
    budget.Reserve(Gold(5000), 2, &order);
    EXPECT_FALSE(budget.Query(Gold(1), covered));
    EXPECT_EQ(covered[RES_GOLD], 0);
    EXPECT_EQ(budget.Reserved()[RES_GOLD], 7000);
}

TEST(ResBudget, SpendingKeepsTheMoneyOfAMoreUrgentOrderThatCannotPay)
{
    struct Case
    {
        int32_t gold;
        std::vector<std::string> spent;
    };
    const Case cases[] = {
        {3000, {"first"}}, // 1000 left after the first: the second cannot pay
        {1000, {}},        // the first cannot pay, and the second may not use its money
        {3500, {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        iResourceSet stock = Gold(c.gold);
        iResBudget budget(stock);
        std::vector<std::string> log;
        Order second(stock, log, "second");
        Order first(stock, log, "first");
        budget.Reserve(Gold(1500), 2, &second);
        budget.Reserve(Gold(2000), 1, &first);
        budget.Spend();
        EXPECT_EQ(log, c.spent);
        EXPECT_EQ(budget.EntryCount(), 0u);
        EXPECT_EQ(budget.Reserved(), iResourceSet{});
    }

    // Of equal priorities the earlier reservation acts first.
    iResourceSet stock = Gold(10000);
    iResBudget budget(stock);
    std::vector<std::string> log;
    Order a(stock, log, "a"), b(stock, log, "b"), c(stock, log, "c");
    budget.Reserve(Gold(100), 3, &a);
    budget.Reserve(Gold(100), 1, &b);
    budget.Reserve(Gold(100), 3, &c);
    budget.Spend();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(stock[RES_GOLD], 9700);
}

TEST(Tally, TheMostFrequentKeyAndTheFirstOnTies)
{
    iTally empty;
    EXPECT_EQ(empty.TopKey(), -1);
    iTally two;
    two.Add(37);
    two.Add(36);
    EXPECT_EQ(two.TopKey(), 37);
    iTally three;
    for (uint16_t key : {5, 3, 3, 5, 3})
        three.Add(key);
    EXPECT_EQ(three.TopKey(), 3);
}

// A castle of the nation and size whose buildings with the listed ids are built (states only, no effects).
struct Kingdom
{
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    iCastle& castle;

    Kingdom(int32_t nation, int32_t size, std::initializer_list<int32_t> built = {})
        : castle(w.SizedCastle({12, 12}, &computer, nation, size))
    {
        w.Start();
        computer.Resources() = StartingResources(true, 3);
        for (int32_t id : built)
            if (iBuilding* building = castle.Buildings().Find(id))
                building->SetState(BS_BUILT);
    }

    void BuiltAllBut(const std::vector<int32_t>& left)
    {
        for (iBuilding* building : castle.Buildings())
            if (std::find(left.begin(), left.end(), building->GetId()) == left.end())
                building->SetState(BS_BUILT);
    }
};

TEST(BuildOrder, EachNationBuildsItsTavernThenItsFirstDwelling)
{
    for (int32_t nation = 0; nation < NATION_COUNT; ++nation) {
        SCOPED_TRACE(nation);
        Kingdom fresh(nation, 1);
        iAIBuildTask first(fresh.computer, fresh.castle);
        ASSERT_TRUE(first.GetBuilding());
        EXPECT_EQ(first.GetBuilding()->GetId(), BLD_TAVERN);
        EXPECT_EQ(first.GetPriority(), 1);
        EXPECT_EQ(fresh.computer.Budget().Reserved(), gBuildingDesc[BLD_TAVERN].cost);

        Kingdom tavern(nation, 1, {BLD_TAVERN});
        iAIBuildTask second(tavern.computer, tavern.castle);
        ASSERT_TRUE(second.GetBuilding());
        EXPECT_EQ(second.GetBuilding()->GetId(), 6 * nation);
    }
}

TEST(BuildOrder, TheListsGiveThePriorities)
{
    struct Case
    {
        std::string name;
        int32_t nation;
        int32_t size;
        std::vector<int32_t> left; // everything else is built
        int32_t building;
        int32_t priority;
    };
    const Case cases[] = {
        {"the basic list", 0, 2, {1, 43, 56}, 1, 1},
        {"the second list", 0, 2, {2, 56, 4}, 2, 2},
        {"the third list", 1, 3, {10, 46}, 10, 3},
        {"the economy list", 4, 3, {46, 52}, 46, 3},
        {"defences as the last resort", 0, 3, {52, 53}, 52, 4},
        {"cover of darkness as the last resort", 5, 2, {73}, 73, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kingdom k(c.nation, c.size);
        k.BuiltAllBut(c.left);
        iAIBuildTask order(k.computer, k.castle);
        ASSERT_TRUE(order.GetBuilding());
        EXPECT_EQ(order.GetBuilding()->GetId(), c.building);
        EXPECT_EQ(order.GetPriority(), c.priority);
    }

    // Everything built: nothing is chosen or reserved.
    Kingdom done(2, 3);
    done.BuiltAllBut({});
    iAIBuildTask order(done.computer, done.castle);
    EXPECT_FALSE(order.GetBuilding());
    EXPECT_EQ(done.computer.Budget().EntryCount(), 0u);
}

TEST(BuildOrder, AThreatPutsTheDefencesFirst)
{
    // A hero of another player within a day's travel threatens the castle.
    Kingdom k(0, 2, {BLD_TAVERN});
    iPlayer& enemy = k.w.Computer(1);
    k.w.ArmedHero(enemy, {15, 12}, ArmyOf({{3, 20}}));
    k.computer.Danger().Rebuild();
    ASSERT_GT(k.computer.Danger().ThreatAt(k.castle.GetPos()), 0);
    iAIBuildTask order(k.computer, k.castle);
    ASSERT_TRUE(order.GetBuilding());
    EXPECT_EQ(order.GetBuilding()->GetId(), BLD_MOAT);
    EXPECT_EQ(order.GetPriority(), 1);

    // A small castle has no defences: the basic list, still at priority 1.
    Kingdom small(0, 1, {BLD_TAVERN});
    small.w.ArmedHero(small.w.Computer(1), {15, 12}, ArmyOf({{3, 20}}));
    small.computer.Danger().Rebuild();
    iAIBuildTask basic(small.computer, small.castle);
    ASSERT_TRUE(basic.GetBuilding());
    EXPECT_EQ(basic.GetBuilding()->GetId(), 0);
    EXPECT_EQ(basic.GetPriority(), 1);
}

TEST(BuildOrder, BuildsWhenTheBudgetIsSpentAndOnlyOnceADay)
{
    Kingdom k(0, 1);
    iAIBuildTask order(k.computer, k.castle);
    const int32_t gold = k.computer.Resources()[RES_GOLD];
    k.computer.Budget().Spend();
    EXPECT_TRUE(k.castle.Buildings().Find(BLD_TAVERN)->IsBuilt());
    EXPECT_EQ(k.computer.Resources()[RES_GOLD], gold - gBuildingDesc[BLD_TAVERN].cost[RES_GOLD]);
    EXPECT_FALSE(order.GetBuilding());

    // The castle has built today: the next order keeps its choice, reserves it, and builds nothing.
    iAIBuildTask again(k.computer, k.castle);
    ASSERT_TRUE(again.GetBuilding());
    EXPECT_EQ(again.GetBuilding()->GetId(), 0);
    EXPECT_EQ(again.GetBuilding()->GetState(), BS_UNAVAILABLE);
    k.computer.Budget().Spend();
    EXPECT_FALSE(k.castle.Buildings().Find(0)->IsBuilt());
}

TEST(Recruiter, ValuesAndBuysHighestLevelFirst)
{
    Kingdom k(0, 2, {BLD_TAVERN, 0, 1, 2, 3});
    iBldDwelling& peasants = *DynamicCast<iBldDwelling>(k.castle.Buildings().Find(0));
    iBldDwelling& swordsmen = *DynamicCast<iBldDwelling>(k.castle.Buildings().Find(3));
    DynamicCast<iBldDwelling>(k.castle.Buildings().Find(1))->SetAvailable(0);
    DynamicCast<iBldDwelling>(k.castle.Buildings().Find(2))->SetAvailable(0);
    peasants.SetAvailable(10);
    swordsmen.SetAvailable(2);
    const iCreatureDesc& peasant = gCreatureDesc[0];
    const iCreatureDesc& swordsman = gCreatureDesc[3];
    // Gold for one swordsman and three peasants.
    const iResourceSet stock = Gold(swordsman.cost[RES_GOLD] + 3 * peasant.cost[RES_GOLD]);
    EXPECT_EQ(iAIRecruiter(k.castle).AffordableValue(stock), swordsman.value + 3 * peasant.value);

    // One strength point more than the army has: exactly one creature, of the highest level it can pay for.
    k.computer.Resources() = stock;
    iArmy army = ArmyOf({{0, 5}});
    iAIRecruiter(k.castle).RecruitUpTo(army, static_cast<uint32_t>(army.Strength() + 1));
    EXPECT_EQ(army, ArmyOf({{0, 5}, {3, 1}}));
    EXPECT_EQ(swordsmen.GetAvailable(), 1);
    EXPECT_EQ(k.computer.Resources()[RES_GOLD], 3 * peasant.cost[RES_GOLD]);

    // Without a limit it buys all it can pay, and no creature the army has no room for.
    iArmy full = ArmyOf({{6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}});
    iAIRecruiter(k.castle).RecruitUpTo(full, iAIRecruiter::cNoLimit);
    EXPECT_EQ(k.computer.Resources()[RES_GOLD], 3 * peasant.cost[RES_GOLD]);
    iAIRecruiter(k.castle).RecruitUpTo(army, iAIRecruiter::cNoLimit);
    EXPECT_EQ(army, ArmyOf({{0, 8}, {3, 1}}));
    EXPECT_EQ(k.computer.Resources()[RES_GOLD], 0);
}

TEST(Recruiter, AComputerHeroBuysOnTheMapWithWhatTheBudgetLeavesFree)
{
    Kingdom k(0, 1);
    k.computer.Resources() = Gold(1000);
    iAIBuildTask order(k.computer, k.castle); // reserves the tavern's 1000 gold
    k.computer.Resources() = Gold(1000 + 250 * 3 + 100);
    iArmy army = ArmyOf({{0, 1}});
    iArmyStack offer{2, 10}; // Pikemen, 250 gold each
    EXPECT_TRUE(k.computer.RecruitStack(army, offer));
    EXPECT_EQ(offer.count, 3);
    EXPECT_EQ(army, ArmyOf({{0, 1}, {2, 3}}));
    EXPECT_EQ(k.computer.Resources()[RES_GOLD], 1100);
    iArmyStack more{2, 10};
    EXPECT_FALSE(k.computer.RecruitStack(army, more)) << "the rest is reserved";
    EXPECT_EQ(more.count, 10);
}

} // namespace
