// SPDX-License-Identifier: GPL-3.0-or-later
// A computer hero's planning: what each object is worth, the choice of the target, the route, the defence of a
// castle and the value of a castle's surroundings.
#include "AIWorld.h"

#include "ai/iAIHeroPlanner.h"
#include "world/iMapItem.h"
#include "world/iOwnTemplate.h"
#include "world/iPathKind.h"

#include <functional>
#include <optional>
#include <string>

namespace {

using aiworld::AIWorld;

using aiworld::cGrass;

// Ten straight steps over grass at 6 each. The far stable in the travel bonus test is placed to
// lie beyond this.
constexpr int32_t cTravel = 60;

// A computer player's hero at [10, 10] of a 24 x 24 grass map, with 10 archers (strength 1400), and an enemy.
struct PlanWorld : AIWorld
{
    // The member initialisers run before the constructor's body and in the order of declaration,
    // so both players exist when Start is called. The hero can only be made after that, which is
    // why it is a pointer filled in the body.
    iComputerPlayer& computer = Computer(0);
    iPlayer& enemy = Computer(1);
    iHero* hero = nullptr;

    PlanWorld()
    {
        Start();
        hero = &ArmedHero(computer, {10, 10}, ArmyOf({{1, 10}}), cTravel);
    }

    // After a search as wide as the map, the object's score.
    std::optional<uint32_t> Score(const iRootObj& object, iAIHeroPlanner& planner)
    {
        uint32_t best = 0;
        // Called for its side effect: the search fills the planner's path map, from which
        // ScoreObject takes its costs. The chosen target and the best score are not used here.
        planner.ChooseTarget(computer.KnownObjects(), {}, 1000, 0, best);
        return planner.ScoreObject(object, 0);
    }
    // The computer player's budget reserves the gold for an order that spends nothing.
    void ReserveGold(int32_t amount)
    {
        // The budget is given the owner's address, so the owner is static and outlives every world
        // of these tests. It can be shared between them because it has no state.
        static struct : iBudgetOwner
        {
            bool Execute(const iResourceSet&) override { return true; }
        } owner;
        iResourceSet cost;
        cost[RES_GOLD] = amount;
        computer.Budget().Reserve(cost, 1, &owner);
    }
    // Returns the item as a reference, so a case can create it, put it on the map and hand it over
    // as the object to score in one expression.
    iMapItem& Item(iMapItem* item)
    {
        world.AddMapItem(item);
        return *item;
    }
    uint16_t Road()
    {
        data.AddPathKind(std::make_unique<iPathKind>(iPathKind{0, 501, 1, 0, 4}));
        // The decoration is the base plus the index of the kind just added. The count must
        // therefore be read after AddPathKind: when it becomes 1, the index is 0.
        return static_cast<uint16_t>(cPathDecorationBase + data.PathKindCount() - 1);
    }
};

// A score is a travel cost divided by a weight for the kind of object, so lower is better and a
// greater weight makes up for a longer way. No value means that the object is no target at all.
// Map items, monsters and heroes are measured by the cost of acting on them, constructions and
// castles by the cost of standing on their cell.
TEST(HeroPlanner, EachKindOfObjectHasItsScore)
{
    struct Case
    {
        std::string name;
        // Makes the object and gives the expected score from its stand-on and act-on costs.
        std::function<const iRootObj&(PlanWorld&)> make;
        // Takes the costs as parameters, since they are known only after the planner's search. The
        // table thus fixes the weights without repeating any path costs.
        std::function<std::optional<uint32_t>(uint32_t s, uint32_t a)> score;
    };
    using Score = std::optional<uint32_t>;
    const Case cases[] = {
        {"a chest",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Chest({14, 10});
         },
         [](uint32_t, uint32_t a) { return Score(a / 4); }},
        {"a heap of gold nobody needs",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Item(new iMapItemResource({14, 10}, RES_GOLD, 500));
         },
         [](uint32_t, uint32_t a) { return Score(a / 3); }},
        {"a heap of gold the budget lacks 4000 of",
         [](PlanWorld& w) -> const iRootObj& {
             // The shortage adds to the weight of the heap, one for each 1000 gold lacking: 3
             // without need, 3 + 4 = 7 here.
             w.ReserveGold(4000);
             return w.Item(new iMapItemResource({14, 10}, RES_GOLD, 500));
         },
         [](uint32_t, uint32_t a) { return Score(a / 7); }},
        {"a mana crystal",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Item(new iMapItemManaCrystal({14, 10}, 5));
         },
         [](uint32_t, uint32_t a) { return Score(a / 2); }},
        {"a campfire",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Item(new iMapItemCampfire({14, 10}, RES_WOOD, 5, 500));
         },
         [](uint32_t, uint32_t a) { return Score(a / 3); }},
        {"a spell scroll",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Item(new iMapItemSpellScroll({14, 10}, 3));
         },
         [](uint32_t, uint32_t a) { return Score(a / 3); }},
        {"an artifact of value 2",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Item(new iMapItemArtifact({14, 10}, w.Artifact(2, 0), 0));
         },
         [](uint32_t, uint32_t a) { return Score(a / 9); }},
        {"a border guard",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Item(new iMapItemKeyGuard({14, 10}, 0));
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"a chest guarded beyond three quarters of the hero's strength",
         [](PlanWorld& w) -> const iRootObj& {
             iMapItem& chest = w.Chest({14, 10});
             // The limit is three quarters of 1400, which is 1050. At 15 a creature, 70 guards
             // would come to exactly 1050 and 71 come to 1065, the first number above it.
             chest.Guards().SetStack(0, 0, 71); // 1065 of 1400
             return chest;
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"a weak monster",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Monster({14, 10}, 0, 10);
         },
         [](uint32_t, uint32_t a) { return Score(a / 2); }},
        {"a weak monster on a road",
         [](PlanWorld& w) -> const iRootObj& {
             // The road is laid under the monster's own cell, and that alone doubles the weight
             // from 2 to 4.
             w.world.At(14, 10) = MakeCell(cGrass, cGrass, cGrass, cGrass, w.Road());
             return w.Monster({14, 10}, 0, 10);
         },
         [](uint32_t, uint32_t a) { return Score(a / 4); }},
        {"a monster between three quarters of the hero's strength and all of it",
         [](PlanWorld& w) -> const iRootObj& {
             // Weaker than the hero is not enough: 80 * 15 = 1200 is below 1400 but above the
             // limit of 1050.
             return w.Monster({14, 10}, 0, 80);
         }, // 1200
         [](uint32_t, uint32_t) { return Score(); }},
        {"a plain construction to capture",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Ownable({14, 10});
         },
         [](uint32_t s, uint32_t) { return Score(s / 5); }},
        {"an own construction",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Ownable({14, 10}, &w.computer);
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"a gold mine while gold is short",
         [](PlanWorld& w) -> const iRootObj& {
             iStatSet deltas;
             deltas[STAT_INCOME_GOLD] = 1000;
             // The template is given the current template count as its index, so it has to be
             // built before AddOwnTemplate raises that count.
             auto tmpl = std::make_unique<iStatOwnTemplate>(uint16_t(598), uint16_t(w.data.OwnTemplateCount()),
                                                            int16_t(599), cNoPicture, uint8_t(3), deltas);
             const uint16_t avatar = w.Avatar({{0, 0, 6}});
             tmpl->AddAvatar(avatar, *w.data.GetAvatar(avatar), 0, 0);
             // Taken before the move. Moving the unique_ptr passes on the pointer and leaves the
             // object where it is, so the reference stays valid as long as the data keeps the
             // template.
             const iOwnTemplate& ref = *tmpl;
             w.data.AddOwnTemplate(std::move(tmpl));
             iOwnable* mine = ref.CreateInstance({14, 10}).release();
             w.world.AddOwnable(mine);
             // The same rule as for the heap of gold: a plain construction weighs 5, and a lack of
             // 3000 adds 3 for a mine that yields gold, which makes 8.
             w.ReserveGold(3000);
             return *mine;
         },
         [](uint32_t s, uint32_t) { return Score(s / 8); }},
        {"an ownerless castle",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Castle({14, 10});
         },
         [](uint32_t s, uint32_t) { return Score(s / 8); }},
        {"an enemy castle",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Castle({14, 10}, &w.enemy);
         },
         [](uint32_t s, uint32_t) { return Score(s / 12); }},
        {"an enemy castle too strong to take",
         [](PlanWorld& w) -> const iRootObj& {
             iCastle& castle = w.Castle({14, 10}, &w.enemy);
             // An archer counts 140, so the garrison has 8 * 140 = 1120, above the 1050 the hero
             // would take on. Without it the same castle has the weight 12.
             castle.Garrison().SetStack(0, 1, 8); // 1120 of 1400
             return castle;
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"an own castle with nothing to offer",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Castle({14, 10}, &w.computer);
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"a plain visitable construction",
         [](PlanWorld& w) -> const iRootObj& {
             return w.Visitable({14, 10});
         },
         [](uint32_t s, uint32_t) { return Score(s / 2); }},
        {"a construction the hero has visited",
         [](PlanWorld& w) -> const iRootObj& {
             iVisitable& visitable = w.Visitable({14, 10});
             // The visit is made before the planner exists, so the hero already counts as a
             // visitor when the construction is scored.
             visitable.Activate(*w.hero, false);
             return visitable;
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"a weak enemy hero",
         [](PlanWorld& w) -> const iRootObj& {
             // Five creatures at 15 make 75, far below the limit of 1050, so the enemy hero is
             // prey with a high weight.
             return w.ArmedHero(w.enemy, {14, 10}, ArmyOf({{0, 5}}));
         },
         [](uint32_t, uint32_t a) { return Score(a / 10); }},
        {"a strong enemy hero",
         [](PlanWorld& w) -> const iRootObj& {
             return w.ArmedHero(w.enemy, {14, 10}, ArmyOf({{5, 5}}));
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"an own hero with nothing for the main hero",
         [](PlanWorld& w) -> const iRootObj& {
             return w.ArmedHero(w.computer, {14, 10}, ArmyOf({{0, 1}}));
         },
         [](uint32_t, uint32_t) { return Score(); }},
        {"the hero itself", [](PlanWorld& w) -> const iRootObj& { return *w.hero; },
         [](uint32_t, uint32_t) { return Score(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanWorld w;
        const iRootObj& object = c.make(w);
        // The order matters: the object is on the map before the pass map is built, and fog and
        // dangers are brought up to date before the planner is made, so its search and its
        // strength checks see the object.
        w.world.BuildPassMap();
        w.computer.UpdateFog();
        w.computer.Danger().Rebuild();
        iAIHeroPlanner planner(w.computer, *w.hero);
        const std::optional<uint32_t> score = w.Score(object, planner);
        const iPoint cell = MapObjectCell(object);
        // The expected value is worked out from the planner's own path map after the search, with
        // the same whole-number division as the score.
        EXPECT_EQ(score, c.score(planner.PathMap().StandOn(cell), planner.PathMap().ActOn(cell)));
    }
}

TEST(HeroPlanner, TravelBonusesAndDefenceAreForToday)
{
    // A stable within today's travel is worth a quarter of its cost; beyond it, nothing.
    PlanWorld w;
    auto tmpl = std::make_unique<iVisitTemplateOf<VK_TRAVEL_BONUS>>(
        uint16_t(506), uint16_t(w.data.VisitTemplateCount()), uint16_t(0), uint16_t(0));
    const uint16_t avatar = w.Avatar({{0, 0, 6}});
    tmpl->AddAvatar(avatar, *w.data.GetAvatar(avatar), 0, 0);
    // Both stables come from this one template, so only their distance can make their scores
    // differ.
    const iVisitTemplate& ref = *tmpl;
    w.data.AddVisitTemplate(std::move(tmpl));
    iVisitable* near = ref.CreateInstance(w.world, {14, 10}).release();
    iVisitable* far = ref.CreateInstance(w.world, {22, 10}).release();
    w.world.AddVisitable(near);
    w.world.AddVisitable(far);
    w.world.BuildPassMap();
    iAIHeroPlanner planner(w.computer, *w.hero);
    const std::optional<uint32_t> nearScore = w.Score(*near, planner);
    EXPECT_EQ(nearScore, planner.PathMap().StandOn(near->GetPos()) / 4);
    // Guards the set-up: 12 columns at 6 a step are about 72 points, more than the 60 of today.
    // Were the stable within reach, the next check would say nothing about the rule.
    EXPECT_GT(planner.PathMap().StandOn(far->GetPos()), uint32_t{cTravel});
    EXPECT_EQ(w.Score(*far, planner), std::nullopt);

    // An own castle that an enemy stronger than its garrison can reach must be defended today: score 1.
    iCastle& castle = w.Castle({14, 14}, &w.computer);
    // Three creatures, 3 * 15 = 45, are enough to threaten the castle, because its garrison is
    // empty.
    w.ArmedHero(w.enemy, {18, 14}, ArmyOf({{0, 3}}));
    // The castle and the enemy were added after the first build, so the pass map and then the
    // dangers are made anew before a second planner is created.
    w.world.BuildPassMap();
    w.computer.Danger().Rebuild();
    iAIHeroPlanner defender(w.computer, *w.hero);
    EXPECT_EQ(w.Score(castle, defender), 1u);
}

TEST(HeroPlanner, AnEnemyThreateningACastleWithinReachIsHuntedFirst)
{
    PlanWorld w;
    w.Castle({4, 10}, &w.computer);
    // The raider stands three columns from the castle and is worth 5 * 15 = 75, too much for an
    // empty garrison and little for the hero's 1400.
    iHero& raider = w.ArmedHero(w.enemy, {7, 12}, ArmyOf({{0, 5}}));
    w.Chest({11, 10}); // right next to the hero
    w.world.BuildPassMap();
    w.computer.UpdateFog();
    w.computer.Danger().Rebuild();
    // If the raider were not counted as a threat to the castle, the chest beside the hero would be
    // the natural choice and the test would check something else.
    ASSERT_TRUE(w.computer.Danger().IsCastleThreat(raider));
    iAIHeroPlanner planner(w.computer, *w.hero);
    uint32_t best = 0;
    EXPECT_EQ(planner.ChooseTarget(w.computer.KnownObjects(), {}, 1000, 0, best), raider.GetPos());
    // Zero is below any score that comes from a cost and a weight, so the threat wins however near
    // other objects are.
    EXPECT_EQ(best, 0u);
}

TEST(HeroPlanner, AGoalWithTheWholePuzzleBeatsANearerFrontier)
{
    // The goal at x = 27 lies outside the 24 columns of the usual test map, hence the wider one.
    AIWorld w(40, 12);
    iComputerPlayer& computer = w.Computer(0);
    w.Start();
    iHero& hero = w.ArmedHero(computer, {2, 5}, ArmyOf({{1, 10}}));
    w.world.SetDifficulty(0);
    w.world.SetObeliskCount(45);
    w.world.SetUltimateCell({27, 5}); // 25 straight steps of 6: 150
    computer.SetObelisksVisited(45);
    computer.ChooseGoal();
    ASSERT_EQ(computer.GetGoal(), (iPoint{27, 5}));
    iAIHeroPlanner planner(computer, hero);
    iDynArray<iPoint> frontier;
    frontier.PushBack({2, 9}); // 24 away
    uint32_t best = 0;
    EXPECT_EQ(planner.ChooseTarget(computer.KnownObjects(), frontier, 1000, 0, best), (iPoint{27, 5}));
    // The goal's cost of 150 is divided by 15 when the whole puzzle is known, which gives 10 and
    // beats the frontier's 24.
    EXPECT_EQ(best, 10u);
    // With less of the puzzle the same goal loses.
    computer.SetObelisksVisited(40);
    // ChooseGoal is not called again, so the goal stays at [27, 5] and only its weight falls with
    // the 40 pieces. Its score is now worse than 24, and the undivided cost of the frontier cell
    // wins.
    EXPECT_EQ(planner.ChooseTarget(computer.KnownObjects(), frontier, 1000, 0, best), (iPoint{2, 9}));
    EXPECT_EQ(best, 24u);
}

TEST(HeroPlanner, TheRouteStopsAtTheFirstObjectOnTheWay)
{
    // A corridor from the hero west to a construction, which the cheapest way enters from the right and leaves
    // downwards.
    AIWorld w;
    iComputerPlayer& computer = w.Computer(0);
    w.Chest({8, 5});
    w.Visitable({6, 5});
    w.Start();
    iHero& hero = w.ArmedHero(computer, {10, 5}, ArmyOf({{1, 10}}));
    // The whole map is closed first and single cells are then opened by writing their cost into
    // the pass map, so the corridor is the only way. The construction's own cell [6, 5] is not
    // among those opened, yet it can be entered.
    w.Wall(0, 0, 23, 23);
    for (const iPoint& open : {iPoint{9, 5}, iPoint{8, 5}, iPoint{7, 5}, iPoint{6, 7}, iPoint{6, 8}})
        w.world.PassMap().At(open.x, open.y) = 6;
    // Swamp below the construction: going through it (5 + 14) is cheaper than the diagonal past it (21).
    w.world.PassMap().At(6, 6) = 14;
    // The target lies beyond the construction. From [7, 5] the way through it costs 5 + 14 = 19
    // against 21 for the diagonal, so the cheapest path leads over both the chest and the
    // construction.
    const iPoint target{6, 8};
    // A new planner is made on each call, so the second plan searches the map without the chest.
    // The route may end before the target, therefore its total is compared with the cost of the
    // cell where it stops.
    const auto plan = [&](iPath& route) {
        iAIHeroPlanner planner(computer, hero);
        uint32_t best = 0;
        planner.ChooseTarget(computer.KnownObjects(), {}, 1000, 0, best);
        EXPECT_NE(planner.PathMap().StandOn(target), iAIPathMap::cUnreached);
        const iPoint stop = planner.BuildRoute(target, route);
        EXPECT_EQ(route.TotalCost(), static_cast<int32_t>(planner.PathMap().StandOn(stop)));
        return stop;
    };
    iPath route(hero.GetPos());
    EXPECT_EQ(plan(route), (iPoint{8, 5}));
    // The steps are [9, 5] and [8, 5]: the chest cuts the route short although the target was [6,
    // 8].
    EXPECT_EQ(route.Steps().GetSize(), 2u);
    EXPECT_EQ(route.GetEnd(), (iPoint{8, 5}));
    // Aimed at the chest itself, the last step acts on it from the neighbour and costs the act alone.
    iAIHeroPlanner direct(computer, hero);
    uint32_t best = 0;
    direct.ChooseTarget(computer.KnownObjects(), {}, 1000, 0, best);
    iPath act(hero.GetPos());
    EXPECT_EQ(direct.BuildRoute({8, 5}, act), (iPoint{8, 5}));
    ASSERT_EQ(act.Steps().GetSize(), 2u);
    EXPECT_EQ(act.Steps().Back().cost, 5);

    // Without the chest the route ends in the construction: the hero enters it rather than walk through.
    w.world.RemoveMapItem(static_cast<iMapItem*>(w.world.GetCellObj({8, 5})->AsMapObj()));
    EXPECT_EQ(plan(route), (iPoint{6, 5}));
    // The steps are [9, 5], [8, 5], [7, 5] and [6, 5]. The same route object was used before, so 4
    // also shows that BuildRoute replaces the old steps instead of adding to them.
    EXPECT_EQ(route.Steps().GetSize(), 4u);
}

TEST(HeroPlanner, AThreatenedCastleKeepsAWeakHeroAndSendsAStrongOneToAttack)
{
    struct Case
    {
        int32_t archers; // the hero's army, against 10 archers (1400)
        bool attacks;
    };
    // Being stronger is not enough to leave the castle: 12 * 140 = 1680 exceeds the enemy's 1400
    // and the hero still stays. With 21 * 140 = 2940, a little more than twice the enemy, it
    // attacks.
    for (const Case& c : {Case{12, false}, Case{21, true}}) {
        SCOPED_TRACE(c.archers);
        AIWorld w;
        iComputerPlayer& computer = w.Computer(0);
        iPlayer& enemy = w.Computer(1);
        iCastle& castle = w.Castle({10, 10}, &computer);
        w.Start();
        w.ArmedHero(enemy, {14, 10}, ArmyOf({{1, 10}}));
        computer.UpdateFog();
        computer.Danger().Rebuild();
        ASSERT_EQ(computer.Danger().ThreatAt(castle.GetPos()), 1400);
        // The hero comes into the castle after the turn's danger map was made.
        iHero& hero = w.ArmedHero(computer, castle.GetPos(), ArmyOf({{1, c.archers}}), 100);
        // Only the fog is updated for the new hero. The dangers stay as they were before it came,
        // and the visibility changes caused by placing it are cleared before Act runs.
        computer.UpdateFog();
        computer.ClearVisibilityChanges();
        const bool moving = iAIHeroPlanner(computer, hero).Act(computer.KnownObjects());
        EXPECT_EQ(moving, c.attacks);
        // Counting battles tells a real attack from a mere move out of the castle, since Act
        // returns true only to say that the hero is moving.
        EXPECT_EQ(w.sink.battles, c.attacks ? 1 : 0);
        if (!c.attacks) {
            EXPECT_EQ(hero.GetPos(), castle.GetPos());
            EXPECT_EQ(hero.GetTravelPoints(), 100);
        }
    }
}

TEST(HeroPlanner, ACastleIsWorthWhatLiesAroundIt)
{
    PlanWorld w;
    iCastle& castle = w.Castle({10, 10}, &w.computer);
    w.Chest({13, 10});
    w.Chest({10, 13});
    w.Chest({22, 22});
    w.world.BuildPassMap();
    // Together the two strips cut off the map's lower right corner, the cells from 21 to 23 both
    // ways, with the chest at [22, 22] inside.
    w.Wall(20, 20, 23, 20); // the third chest cannot be reached
    w.Wall(20, 20, 20, 23);
    // With all of the map visible, the third chest is left out because there is no way to it and
    // not because it is unseen.
    std::fill_n(w.computer.Fog().GetBytes(), w.computer.Fog().GetByteCount(), uint8_t{FOG_VISIBLE});
    w.computer.UpdateVisibleObjects();
    // This planner starts from the castle's cell and not from where the hero stands, with a range
    // of 1000 that takes in the whole map.
    iAIHeroPlanner planner(w.computer, *w.hero, castle.GetPos(), 1000);
    // Two chests at a fixed 100 each score 25; the hero standing in the castle's cell is not counted.
    EXPECT_EQ(planner.AreaValue(w.computer.KnownObjects()), 2 * (65536u / 25));
}

} // namespace
