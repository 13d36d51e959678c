// SPDX-License-Identifier: GPL-3.0-or-later
// The player: selection of heroes and castles, income and resources, the puzzle, the tavern, the known
// objects and the cost map.
#include "PlayWorld.h"
#include "world/iRouteFinder.h"

#include <gtest/gtest.h>

namespace {

using playworld::PlayWorld;

TEST(Player, HeroesAndCastlesWrapAroundAndACurrentOneIsAlwaysThere)
{
    PlayWorld w(12, 12);
    iPlayer& red = w.Player(0);
    EXPECT_EQ(red.NextHero(), nullptr);
    EXPECT_EQ(red.PrevCastle(), nullptr);
    EXPECT_EQ(red.CurHeroIndex(), 0);
    iHero& a = w.Hero(red, {1, 1});
    EXPECT_EQ(red.NextHero(), &a);
    EXPECT_EQ(red.PrevHero(), &a);
    iHero& b = w.Hero(red, {3, 1});
    iHero& c = w.Hero(red, {5, 1});
    EXPECT_EQ(red.GetCurHero(), &a);
    EXPECT_EQ(red.PrevHero(), &c);
    EXPECT_EQ(red.CurHeroIndex(), 2);
    EXPECT_EQ(red.NextHero(), &a);
    EXPECT_EQ(red.NextHero(), &b);
    EXPECT_TRUE(w.sink.Saw("focus hero " + std::to_string(b.GetId())));

    // Removing the current hero selects the first one left.
    w.sink.calls.clear();
    red.RemoveHero(&b);
    EXPECT_EQ(red.GetCurHero(), &a);
    EXPECT_TRUE(w.sink.Saw("focus hero " + std::to_string(a.GetId())));
    red.RemoveHero(&a);
    red.RemoveHero(&c);
    EXPECT_EQ(red.GetCurHero(), nullptr);
    EXPECT_EQ(red.CurHeroIndex(), 0);

    iCastle& north = w.Castle({4, 4}, &red, 0, u"North");
    iCastle& south = w.Castle({4, 9}, &red, 0, u"South");
    EXPECT_EQ(red.GetCurCastle(), &north);
    EXPECT_EQ(red.NextCastle(), &south);
    EXPECT_EQ(red.NextCastle(), &north);
    EXPECT_EQ(red.PrevCastle(), &south);
    EXPECT_EQ(red.CurCastleIndex(), 1);
    // Without a hero the next turn start focuses the current castle.
    w.sink.calls.clear();
    red.OnStartTurn(false, true);
    EXPECT_TRUE(w.sink.Saw("focus castle South"));
    red.RemoveCastle(&south);
    EXPECT_EQ(red.GetCurCastle(), &north);
    w.world.OwnerlessCastles().PushBack(&south); // the world deletes it
    // Heroes removed from the player are the test's: back into the pool.
    for (iHero* hero : {&a, &b, &c}) {
        w.data.ReturnHero(hero);
    }
}

TEST(Player, IncomeAtTheNewDayAndResourcesNeverBelowZero)
{
    PlayWorld w(12, 12);
    iPlayer& red = w.Player(0);
    w.Castle({4, 4}, &red);
    red.Stats()[STAT_INCOME_GOLD + int32_t{RES_MERCURY}] = 2;
    red.Resources()[RES_GOLD] = 100;
    red.NewDay();
    EXPECT_EQ(red.Resources()[RES_GOLD], 600);
    EXPECT_EQ(red.Resources()[RES_MERCURY], 2);
    EXPECT_EQ(red.AddResource(RES_GOLD, -1000), 0);
    EXPECT_EQ(red.AddResource(RES_ORE, 5), 5);
}

TEST(Player, PuzzlePiecesFollowTheObelisksVisited)
{
    PlayWorld w(4, 4);
    iPlayer& red = w.Player(0);
    EXPECT_EQ(red.VisitObelisk(), 0);
    EXPECT_EQ(red.PuzzlePieces(), 0);
    red.SetObelisksVisited(0);
    w.world.SetObeliskCount(3);
    for (int32_t pieces : {15, 30, 45}) {
        EXPECT_EQ(red.VisitObelisk(), 15);
        EXPECT_EQ(red.PuzzlePieces(), pieces);
    }
    EXPECT_EQ(red.VisitObelisk(), 0);
    EXPECT_EQ(red.PuzzlePieces(), 45);
}

TEST(Player, TheTavernOffersAHeroOfTheCastlesNationsWhileThePoolHasOne)
{
    PlayWorld w(12, 12);
    iPlayer& red = w.Player(0);
    red.NewTavernHero(nullptr);
    EXPECT_EQ(red.GetTavernHero(), nullptr); // no castle, no offer
    w.Castle({4, 4}, &red, 3);
    for (int32_t round = 0; round < 6; ++round) {
        red.NewTavernHero(nullptr);
        ASSERT_NE(red.GetTavernHero(), nullptr);
        EXPECT_EQ(red.GetTavernHero()->GetClass(), 3);
    }
    // Without a hero of that class in the pool any class is offered.
    red.NewTavernHero(w.data.TakeHero(0)); // the warlock held goes back to the pool
    std::vector<iHero*> warlocks{w.data.TakeHero(3), w.data.TakeHero(9)};
    red.NewTavernHero(nullptr);
    ASSERT_NE(red.GetTavernHero(), nullptr);
    EXPECT_NE(red.GetTavernHero()->GetClass(), 3);
    for (iHero* hero : warlocks) {
        ASSERT_NE(hero, nullptr);
        w.data.ReturnHero(hero);
    }

    // Hiring: the price is paid, the hero stands at the castle facing up and is current; a new offer follows.
    red.Resources()[RES_GOLD] = 3000;
    iHero* hired = red.GetTavernHero();
    iCastle& castle = *red.Castles().First();
    EXPECT_EQ(red.HireTavernHero(castle), hired);
    EXPECT_EQ(red.Resources()[RES_GOLD], 500);
    EXPECT_EQ(hired->GetPos(), castle.GetPos());
    EXPECT_EQ(hired->GetFacing(), 1);
    EXPECT_EQ(hired->GetStandingIn(), &castle);
    EXPECT_EQ(red.GetCurHero(), hired);
    EXPECT_NE(red.GetTavernHero(), nullptr);
    EXPECT_NE(red.GetTavernHero(), hired);
}

TEST(Player, NewlySeenObjectsAreReportedOnceAfterAFogUpdate)
{
    PlayWorld w(30, 10);
    iPlayer& red = w.Player(0);
    iHero& hero = w.Hero(red, {2, 5});
    iMapItem& chest = w.Chest({12, 5});
    iMapEvent* event = new iMapEvent({3, 5});
    event->SetPlayerMask(1);
    w.world.AddMapEvent(event);
    w.Start();
    EXPECT_TRUE(red.HasNewlySeen()); // itself, the first time
    red.ClearVisibilityChanges();
    EXPECT_FALSE(red.HasNewlySeen());
    for (const auto& entry : red.KnownObjects()) {
        EXPECT_NE(entry.value, static_cast<iRootObj*>(event)); // events are never known
    }

    w.world.MoveHero({2, 5}, {8, 5});
    hero.SetPos({8, 5});
    red.UpdateFog();
    ASSERT_TRUE(red.HasNewlySeen());
    ASSERT_EQ(red.NewlySeen().Size(), 1u);
    EXPECT_EQ(red.NewlySeen().ValueAt(0), static_cast<iRootObj*>(&chest));
    red.UpdateFog();
    EXPECT_FALSE(red.HasNewlySeen());

    // Walking away loses the chest from view; it is known again only when seen again.
    w.world.MoveHero({8, 5}, {1, 5});
    hero.SetPos({1, 5});
    red.UpdateFog();
    ASSERT_EQ(red.LostFromView().Size(), 1u);
    EXPECT_TRUE(red.HasNewlySeen());
    EXPECT_EQ(red.KnownObjects().Size(), 1u); // the hero
}

TEST(Player, TheCostMapHidesWhatIsUnexploredOrOutOfSightAndEasesRoughTerrain)
{
    PlayWorld w(30, 10, 4); // swamp: 14
    iPlayer& human = w.Player(0);
    iPlayer& computer = w.Player(1, PCT_COMPUTER);
    iHero& scout = w.Hero(human, {2, 5});
    w.Hero(computer, {27, 5});
    w.Hero(computer, {5, 3});
    w.Start();
    // The enemy hero's cell was seen, then the scout looks away from it.
    w.world.MoveHero({2, 5}, {2, 8});
    scout.SetPos({2, 8});
    human.RebuildCostMap();
    EXPECT_EQ(human.CostMap().At(5, 3), cCostObject);
    human.Fog().DimVisible();
    human.Fog().RevealDisc({2, 8}, 2);
    human.MarkCostMapDirty();
    human.RebuildCostMap();
    EXPECT_EQ(human.CostMap().At(5, 3), 14); // a human does not know who stands out of sight
    EXPECT_EQ(human.CostMap().At(29, 0), cCostBlocked);
    EXPECT_EQ(human.CostMap().At(2, 8), cCostObject);

    computer.Fog().RevealDisc({5, 3}, 20);
    computer.Fog().DimVisible();
    computer.MarkCostMapDirty();
    computer.RebuildCostMap();
    EXPECT_EQ(computer.CostMap().At(2, 8), cCostObject);
    EXPECT_EQ(computer.CostMap().At(5, 3), cCostObject);

    // Pathfinding 50 %: 14 becomes 14 - 50 x 8 / 100 = 10; the cheapest terrain stays as it is.
    scout.GetBaseStats()[STAT_PATHFINDING] = 50;
    w.world.At(4, 8) = MakeCell(2, 2, 2, 2);
    w.world.BuildPassMap();
    human.MarkCostMapDirty();
    human.RebuildCostMap();
    EXPECT_EQ(human.CostMap().At(3, 8), 10);
    EXPECT_EQ(human.CostMap().At(4, 8), 6);
    scout.GetBaseStats()[STAT_PATHFINDING] = 300;
    human.MarkCostMapDirty();
    human.RebuildCostMap();
    EXPECT_EQ(human.CostMap().At(3, 8), 6); // never below the cheapest terrain
}

TEST(Player, ShowingEnemyTurnsRevealsEveryPlayersSightToTheHuman)
{
    PlayWorld w(40, 10);
    w.world.SetOptions({true, true});
    iPlayer& human = w.Player(0);
    iPlayer& computer = w.Player(1, PCT_COMPUTER);
    w.Hero(human, {2, 5});
    w.Hero(computer, {35, 5});
    w.Start();
    w.world.StartFirstTurn(-1, true);
    EXPECT_FALSE(human.Fog().IsHidden({35, 5}));
    EXPECT_TRUE(computer.Fog().IsHidden({2, 5}));
}

} // namespace

namespace {

TEST(HeroInfo, DetailLevelAndRatingForTheComputerPlayersAndThePopups)
{
    PlayWorld w(12, 12);
    iPlayer& red = w.Player(0);
    iHero& hero = w.Hero(red, {2, 2});
    hero.Army().Clear();
    hero.Army().SetStack(0, 0, 10);
    int32_t radius = -1;
    EXPECT_EQ(hero.InfoDetailLevel(radius), 0);
    EXPECT_EQ(radius, 0);
    w.Castle({6, 6}, &red);
    EXPECT_EQ(hero.InfoDetailLevel(radius), 1);
    hero.Army().SetStack(3, 36, 1); // a Rogue
    EXPECT_EQ(hero.InfoDetailLevel(radius), 2);
    EXPECT_EQ(radius, 5);
    hero.AddMapSpell(15, 9); // Visions
    EXPECT_EQ(hero.InfoDetailLevel(radius), 2);
    EXPECT_EQ(radius, 9);

    iStatSet& base = hero.GetBaseStats();
    base = iStatSet{};
    base[STAT_ATTACK] = 3;
    base[STAT_DEFENCE] = 2;
    base[STAT_POWER] = 1;
    base[STAT_KNOWLEDGE] = 4;
    hero.GetDerivedStats()[STAT_ATTACK] = 50; // only the base stats count
    EXPECT_EQ(hero.StatRating(), 30 + 16 + 8 + 24);

    EXPECT_EQ(ChebyshevDist({1, 1}, {4, -2}), 3);
    EXPECT_EQ(ChebyshevDist({0, 0}, {-7, 2}), 7);
    EXPECT_EQ(ChebyshevDist({5, 5}, {5, 5}), 0);
}

} // namespace
