// SPDX-License-Identifier: GPL-3.0-or-later
// The scenarios hold every kind of object the rules know, and their gates, castles and starting heroes work.
#include "EncounterWorld.h"
#include "WorldTestData.h"

#include "world/iGate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using encounter::ScriptedSink;

// Starts the built scenarios as new games and checks what the loaded worlds hold and how their
// gates and hero pool behave. StartScenario sets a fixed clock, reads the map image and loads it,
// so a test that passes the same tick gets the same random draws. The worlds are all built on
// BuiltGameData(), whose hero pool the gate test takes heroes from and the last test inspects
// after a second load. The gate test also hooks a scripted sink into its world to see which
// messages, meetings and battles a visit causes.
iWorldClock ClockWithTick(uint32_t tick)
{
    // The tick is captured by value because the clock outlives this call.
    return {[tick] { return tick; }, [] { return 220'000'000u; }};
}

// A scenario started as a new game whose random seed is the tick.
bool StartScenario(iGameWorld& world, const char* name, uint32_t tick = 99)
{
    // The clock has to be in place before the load, which already draws random values from the
    // seed it gives.
    world.SetClock(ClockWithTick(tick));
    iDynBuffer image;
    // The load is tried only if the file could be read, and true marks a new game rather than a
    // saved one.
    return ReadMapImage(iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS) + "/" + name), image) &&
           LoadWorldImage(world, image, true);
}

TEST(Scenarios, TogetherTheyHoldEveryKindOfObject)
{
    // The sets collect over both maps, so a kind may be missing from one scenario as long as the
    // other has it.
    std::set<int32_t> visitKinds, ownKinds, itemKinds, dispositions;
    std::set<std::string> guarded;
    bool fixedMonster = false, rewardEvent = false;
    for (const char* name : {"ford_of_tarn.twm", "four_banners.twm"}) {
        iGameWorld world(BuiltGameData());
        ASSERT_TRUE(StartScenario(world, name)) << name;
        for (const iVisitable& visitable : world.Visitables()) {
            visitKinds.insert(visitable.GetTemplate().GetKind());
            if (!visitable.GetGuards().IsEmpty())
                guarded.insert("visitable");
        }
        // Ownables are spread over the ownerless list and the list of each player, so both loops
        // below feed this one check.
        const auto ownable = [&](const iOwnable& o) {
            ownKinds.insert(o.GetTemplate().GetKind());
            if (!o.GetGuards().IsEmpty())
                guarded.insert("ownable");
        };
        for (const iOwnable& o : world.OwnerlessOwnables())
            ownable(o);
        for (const iPlayer& player : world.Players())
            for (const iOwnable& o : player.Ownables())
                ownable(o);
        for (const iMapItem& item : world.MapItems()) {
            itemKinds.insert(item.GetKind());
            if (!item.Guards().IsEmpty())
                guarded.insert("item");
        }
        for (const iMapEvent& event : world.MapEvents()) {
            if (!event.Guards().IsEmpty())
                guarded.insert("event");
            rewardEvent = rewardEvent || !event.Rewards().IsEmpty();
        }
        // Only a neutral castle with a garrison counts as guarded here; the players' castles are
        // not looked at.
        for (const iCastle& castle : world.OwnerlessCastles())
            if (!castle.Garrison().IsEmpty())
                guarded.insert("castle");
        for (const iMapMonster& monster : world.Monsters()) {
            dispositions.insert(monster.GetDisposition());
            fixedMonster = fixedMonster || monster.HasNoGrowth();
        }
    }
    // A set holds each kind once, so its size equals the count only when that many different kinds
    // were met.
    EXPECT_EQ(visitKinds.size(), size_t{VK_COUNT});
    EXPECT_EQ(ownKinds.size(), size_t{OK_COUNT});
    EXPECT_EQ(itemKinds.size(), size_t{MIK_COUNT});
    EXPECT_EQ(dispositions.size(), size_t{MD_COUNT});
    EXPECT_TRUE(fixedMonster);
    EXPECT_TRUE(rewardEvent);
    // The comparison is exact: every one of the five sources must have been found guarded at least
    // once.
    EXPECT_EQ(guarded, (std::set<std::string>{"castle", "event", "item", "ownable", "visitable"}));
}

TEST(Scenarios, CastlesStartWithTheirBuildingsHeroesAndNations)
{
    iGameWorld four(BuiltGameData());
    ASSERT_TRUE(StartScenario(four, "four_banners.twm"));
    // Yellow's castle has a starting hero of its nation's class; the map placed none.
    const iPlayer& yellow = *four.FindPlayer(5);
    ASSERT_EQ(yellow.Heroes().GetCount(), 1);
    const iCastle& dungeon = *yellow.Castles().First();
    EXPECT_EQ(dungeon.GetVisitingHero(), yellow.Heroes().First());
    // Hero classes and castle nations share their numbering, so the two can be compared directly.
    EXPECT_EQ(yellow.Heroes().First()->GetClass(), dungeon.GetNation());
    // Blue's castle of random nation takes blue's.
    const iPlayer& blue = *four.FindPlayer(2);
    // A player's nation is numbered one above its castle's: blue's castle of nation 4 belongs to a
    // player with nation 5.
    EXPECT_EQ(blue.Castles().First()->GetNation(), blue.GetNation() - 1);
    // Without a list, a castle has its nation's defaults, activated.
    for (const iPlayer& player : four.Players()) {
        for (const iCastle& castle : player.Castles()) {
            int32_t built = 0;
            for (const iBuilding* building : castle.Buildings()) {
                built += building->IsBuilt();
                // Both ways are checked: what is built is activated, and what is not built is not.
                EXPECT_EQ(building->IsActivated(), building->IsBuilt());
            }
            EXPECT_EQ(built, 2);
            EXPECT_NE(castle.GetTavern(true), nullptr);
            // Building numbers come in blocks of six for each nation, so yellow's castle of nation
            // 3 must have building 18.
            EXPECT_TRUE(castle.Buildings().FindBuilt(6 * castle.GetNation()));
        }
    }

    // The Ford's neutral castle takes a nation drawn at load.
    std::set<int32_t> nations;
    // Each tick is another seed. Which nation comes up is left open; twelve loads need only give
    // two different ones, which a nation fixed in the map could not.
    for (uint32_t tick = 1; tick <= 12; ++tick) {
        iGameWorld ford(BuiltGameData());
        ASSERT_TRUE(StartScenario(ford, "ford_of_tarn.twm", tick));
        ASSERT_EQ(ford.OwnerlessCastles().GetCount(), 1);
        nations.insert(ford.OwnerlessCastles().First()->GetNation());
        // Tarnhold starts with the buildings the map lists.
        const iCastle& tarnhold = *ford.FindPlayer(0)->Castles().First();
        EXPECT_TRUE(tarnhold.Buildings().FindBuilt(36)); // Mage Guild 1
        EXPECT_TRUE(tarnhold.Buildings().FindBuilt(1));  // Archers' Tower
    }
    EXPECT_GE(nations.size(), 2u);
}

TEST(Scenarios, GatesLeadToTheirPairUnlessTheOtherEndIsTaken)
{
    iGameWorld world(BuiltGameData());
    ScriptedSink script;
    // The sink is declared after the world and so is destroyed before it, which is why the test
    // unhooks it at the end.
    world.SetSink(&script);
    ASSERT_TRUE(StartScenario(world, "four_banners.twm"));
    world.BuildPassMap();
    world.StartFirstTurn(0, true);
    iPlayer& red = *world.FindPlayer(0);
    iPlayer& green = *world.FindPlayer(1);
    iGate* entrance = world.FindGate({8, 36});
    iGate* exit = world.FindGate({64, 36});
    iGate* north = world.FindGate({36, 6});
    iGate* south = world.FindGate({36, 66});
    ASSERT_TRUE(entrance && exit && north && south);
    // A gate's target is an index into the world's gate list, not a pointer or an id.
    EXPECT_EQ(world.Gates()[uint32_t(entrance->GetTarget())], exit);
    EXPECT_EQ(world.Gates()[uint32_t(north->GetTarget())], south);

    // Whichever hero is first in the pool will do; it is placed on the entrance's own cell, as if
    // it had just walked there.
    iHero& hero = *world.AddHero(BuiltGameData().TakeHero(BuiltGameData().GetHeroPool()[0]->GetId()), &red,
                                 entrance->GetPos(), 0, false);
    EXPECT_TRUE(entrance->Visit(hero, true));
    EXPECT_EQ(hero.GetPos(), exit->GetPos());
    // The hero now covers the exit in the cell lookup, while the entrance it left is uncovered.
    EXPECT_EQ(world.GetCellObj(exit->GetPos()), &hero);
    EXPECT_EQ(world.GetCellObj(entrance->GetPos()), entrance); // the gate shows again
    EXPECT_TRUE(script.Saw("teleport 8,36 to 64,36"));
    iString info;
    ASSERT_TRUE(exit->GetInfoText(&hero, info));
    EXPECT_EQ(info.ToUtf8(), encounter::EncounterWorld::Text(595));
    EXPECT_FALSE(exit->ShowsVisited());

    // An exit leads nowhere.
    script.calls.clear();
    // Visit returns true here too, so its result does not tell whether the hero was moved.
    EXPECT_TRUE(exit->Visit(hero, true));
    EXPECT_EQ(hero.GetPos(), exit->GetPos());
    EXPECT_EQ(script.calls.back(),
              "message [" + encounter::EncounterWorld::Text(525) + "] " + encounter::EncounterWorld::Text(597));

    // A hero on the other end of a two-way gate is met or attacked there instead.
    world.MoveHero(hero.GetPos(), north->GetPos());
    hero.SetPos(north->GetPos());
    iHero& guard = *world.AddHero(BuiltGameData().TakeHero(BuiltGameData().GetHeroPool()[0]->GetId()), &green,
                                  south->GetPos(), 0, false);
    script.calls.clear();
    EXPECT_TRUE(north->Visit(hero, true));
    EXPECT_EQ(hero.GetPos(), north->GetPos());
    // Clearing the calls leaves this counter alone, so 1 means a single battle since the test
    // began.
    EXPECT_EQ(script.battles, 1);
    // Green's hero must leave the south gate before one of red's can take its place.
    world.RemoveHero(&guard, false);
    iHero& friendHero = *world.AddHero(BuiltGameData().TakeHero(BuiltGameData().GetHeroPool()[0]->GetId()), &red,
                                       south->GetPos(), 0, false);
    EXPECT_TRUE(north->Visit(hero, true));
    EXPECT_TRUE(script.Saw("meeting"));
    // The meeting leaves both heroes where they were, so the friend still stands on the south
    // gate.
    EXPECT_EQ(world.GetCellObj(south->GetPos()), &friendHero);
    world.SetSink(nullptr);
}

// A world that loads one game after another hands the first game's tavern heroes back before the pool is
// made anew, so the next game's saved pool names every hero once and loads again.
TEST(Scenarios, ALoadOverAGameLeavesEveryHeroOnceInThePool)
{
    iGameWorld world(BuiltGameData());
    ASSERT_TRUE(StartScenario(world, "four_banners.twm"));
    // Without an offer held by the first game, the second load would have no tavern hero to hand
    // back and the test would prove nothing.
    ASSERT_NE(world.FindPlayer(0)->GetTavernHero(), nullptr);
    ASSERT_TRUE(StartScenario(world, "ford_of_tarn.twm"));
    std::set<uint16_t> ids;
    // The insertion reports false for an id already in the set, so a hero listed twice fails and
    // its id is printed.
    for (const iHero* hero : BuiltGameData().GetHeroPool())
        EXPECT_TRUE(ids.insert(hero->GetId()).second) << hero->GetId();
    const std::vector<uint8_t> saved = Saved(world);
    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(ClockWithTick(99));
    iDynBuffer image;
    image.Assign(saved.data(), uint32_t(saved.size()));
    // Loaded as a saved game, so the pool is read from the saved bytes, and a new world must
    // accept them.
    EXPECT_TRUE(LoadWorldImage(reloaded, image, false));
}

} // namespace
