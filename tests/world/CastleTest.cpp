// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what castles and their buildings do: building, income, weekly growth, the mage guild, the tavern
// and the buildings that act on heroes, owners and the fog.
#include "EncounterWorld.h"
#include "WorldTestData.h"

#include "shell/RandomUpTo.h"
#include "world/SpellTable.h"
#include "world/iBldDarkness.h"
#include "world/iBldDwelling.h"
#include "world/iBldMageGuild.h"
#include "world/iBldManaVortex.h"
#include "world/iBldMysticPond.h"
#include "world/iBldTavern.h"
#include "world/iCastleTemplate.h"
#include "world/iWeekInfo.h"

#include <gtest/gtest.h>

namespace {

using encounter::EncounterWorld;

// Builds the buildings of the castle as play does (their effects, then their activation), without paying.
void BuildAll(iCastle& castle, std::initializer_list<int32_t> ids)
{
    // Calls Build on the building and not on the castle, so neither the price nor the limit of one
    // building a day applies and several can go up at once.
    for (int32_t id : ids) {
        iBuilding* building = castle.Buildings().Find(id);
        // ASSERT leaves this helper but not the test that called it, which goes on after the
        // failure.
        ASSERT_NE(building, nullptr) << id;
        building->Build();
    }
}

iWeekInfo Week(int32_t type, int32_t creature = -1, bool newMonth = false)
{
    // Judging by the growth table below, type 0 is a normal week, 1 a plague, 2 a creature's week
    // and 3 a creature's month. newMonth is a separate field, so an ordinary week can also open a
    // month.
    iWeekInfo week;
    week.type = type;
    week.creature = creature;
    week.newMonth = newMonth ? 1 : 0;
    return week;
}

TEST(CastleBuild, OneBuildingADayPaidByTheOwner)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({5, 5}, &w.human, NATION_CITADEL, 2);
    // The tavern takes 1000 of the first resource and 5 of the third, leaving the 2000, 10 and 5
    // checked after the purchase.
    w.human.Resources() = {{3000, 10, 10, 0, 0, 0, 0}};
    castle.UpdateBuildStates();
    iBuildingList& list = castle.Buildings();
    iBuilding& tavern = *list.Find(BLD_TAVERN);
    EXPECT_EQ(tavern.GetState(), BS_AVAILABLE);
    EXPECT_EQ(list.Find(0)->GetState(), BS_UNAVAILABLE); // the Peasants' Hut needs the tavern

    ASSERT_TRUE(castle.Build(tavern));
    EXPECT_TRUE(tavern.IsBuilt());
    EXPECT_TRUE(tavern.IsActivated());
    EXPECT_EQ(w.human.Resources(), (iResourceSet{{2000, 10, 5, 0, 0, 0, 0}}));
    // Once the day's building is done, the others turn unavailable even where the owner could pay
    // for them.
    EXPECT_FALSE(castle.CanBuildToday());
    for (const iBuilding* building : list)
        EXPECT_EQ(building->GetState(), building->IsBuilt() ? BS_BUILT : BS_UNAVAILABLE) << building->GetId();

    // Nothing more today: the purchase changes nothing.
    iBuilding& hut = *list.Find(0);
    EXPECT_FALSE(castle.Build(hut));
    // The index one past the last building must be refused, not looked up.
    EXPECT_FALSE(castle.BuildByIndex(list.GetCount()));
    EXPECT_FALSE(hut.IsBuilt());
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 2000);

    // Frees the castle to build again and refreshes the states without a call to
    // UpdateBuildStates. It pays no income: with another 500 gold the owner would have the 2500
    // for the Town Hall, which is still unaffordable below.
    castle.NewDay();
    EXPECT_TRUE(castle.CanBuildToday());
    EXPECT_EQ(hut.GetState(), BS_AVAILABLE);                         // 200 gold
    EXPECT_EQ(list.Find(BLD_MARKETPLACE)->GetState(), BS_AVAILABLE); // 500 gold, 5 wood
    EXPECT_EQ(list.Find(44)->GetState(), BS_UNAFFORDABLE);           // the Town Hall costs 2500
    EXPECT_EQ(list.Find(1)->GetState(), BS_UNAVAILABLE);             // the Archers' Tower needs the hut
    EXPECT_TRUE(castle.Build(hut));

    // Nobody builds in a castle without an owner.
    iCastle& neutral = w.SizedCastle({10, 5}, nullptr, NATION_CITADEL, 2);
    EXPECT_FALSE(castle.Build(*neutral.Buildings().Find(BLD_TAVERN))); // not this castle's building
    EXPECT_FALSE(neutral.Build(*neutral.Buildings().Find(BLD_TAVERN)));
}

TEST(CastleBuild, NewBuildingsActOnTheirOwner)
{
    EncounterWorld w;
    iCastle& citadel = w.SizedCastle({4, 4}, &w.human, NATION_CITADEL, 2);
    // A castle brings its owner 500 gold before anything is built in it.
    EXPECT_EQ(w.human.Stats()[STAT_INCOME_GOLD], 500);
    // The castle already has an owner, so the effects must reach the player's stats as the
    // buildings go up. The Town Hall adds 500 to the income.
    BuildAll(citadel, {BLD_TAVERN, 44, 62}); // Town Hall, Lookout Tower
    EXPECT_EQ(w.human.Stats()[STAT_INCOME_GOLD], 1000);
    EXPECT_EQ(w.human.Stats()[STAT_TRAVEL_BONUS], 5);
    // A base of 5, 3 for each of the two size steps, and 4 from the Lookout Tower.
    EXPECT_EQ(citadel.GetSightRadius(), 5 + 6 + 4);

    iCastle& tower = w.SizedCastle({10, 4}, &w.human, NATION_TOWER, 3);
    BuildAll(tower, {36, 37, 41}); // Mage Guild 1 and 2, Magic Node
    EXPECT_EQ(w.human.Stats()[STAT_MYSTICISM], 1);
    iCastle& necropolis = w.SizedCastle({4, 10}, &w.human, NATION_NECROPOLIS, 2);
    BuildAll(necropolis, {72});
    EXPECT_EQ(w.human.Stats()[STAT_NECROMANCY], 10);

    // Captured, every owner effect moves at once.
    const iStatSet before = w.human.Stats();
    necropolis.SetOwner(&w.computer);
    EXPECT_EQ(w.human.Stats()[STAT_NECROMANCY], 0);
    EXPECT_EQ(w.computer.Stats()[STAT_NECROMANCY], 10);
    EXPECT_EQ(w.computer.Stats()[STAT_INCOME_GOLD], 500);
    // Just the castle's own 500 leaves with the necropolis, since the Town Hall stands in the
    // citadel.
    EXPECT_EQ(w.human.Stats()[STAT_INCOME_GOLD], before[STAT_INCOME_GOLD] - 500);

    // A day's income follows the stats: three castles less the one lost, and the Town Hall.
    const int32_t gold = w.human.Resources()[RES_GOLD];
    // Income is paid by the player's NewDay, not by the castle's.
    w.human.NewDay();
    EXPECT_EQ(w.human.Resources()[RES_GOLD], gold + 500 + 500 + 500);
}

TEST(CastleBuild, DefenceValueCountsTurretsAndMoat)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_CITADEL, 3);
    EXPECT_EQ(castle.GetDefenceValue(false), 0); // no garrison
    EXPECT_EQ(castle.GetDefenceValue(true), 0);
    BuildAll(castle, {BLD_MOAT, BLD_MAIN_TURRET, BLD_LEFT_TURRET, BLD_FORTIFICATIONS});
    // Passing true counts the defences of an empty castle. Passing false gives 0 until a garrison
    // stands there, and then both parts are added: 10 * 15 for the Peasants plus 3000.
    EXPECT_EQ(castle.GetDefenceValue(true), 3000);
    EXPECT_EQ(castle.GetDefenceValue(false), 0);
    castle.Garrison().SetStack(0, 0, 10); // ten Peasants of value 15
    EXPECT_EQ(castle.GetDefenceValue(false), 150 + 3000);
}

TEST(CastleWeek, DwellingsGrowByTheKindOfWeek)
{
    // The Ogre fort (9) of a Stronghold: Ogres (creature 9) grow by 6, and the Adobe (65) adds 6 more.
    const struct
    {
        const char* what;
        iWeekInfo week;
        bool adobe;
        int32_t available;
        // A normal week adds the growth: 10 + 6 = 16. The plague adds none and halves: 7 / 2 = 3.
        // The Ogre's own week gives 5 on top: 10 + 6 + 5 = 21. The Ogre's month doubles stock and
        // growth together: (10 + 6) * 2 = 32, or (10 + 12) * 2 = 44 with the Adobe. Another
        // creature's week or month counts as a normal one.
        int32_t expected;
    } cases[] = {
        {"a normal week", Week(0), false, 10, 16},
        {"a plague halves, dropping the rest", Week(1), false, 7, 3},
        {"the week of the Ogre", Week(2, 9), false, 10, 21},
        {"the week of another creature", Week(2, 8), false, 10, 16},
        {"the month of the Ogre", Week(3, 9), false, 10, 32},
        {"the month of the Ogre, with the Adobe", Week(3, 9), true, 10, 44},
        {"the month of another creature", Week(3, 1), true, 10, 22},
    };
    for (const auto& test : cases) {
        EncounterWorld w;
        iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_STRONGHOLD, 2);
        BuildAll(castle, {9});
        auto& dwelling = *DynamicCast<iBldDwelling>(castle.Buildings().Find(9));
        EXPECT_EQ(dwelling.GetAvailable(), 6) << test.what; // a new dwelling holds one week's growth
        if (test.adobe)
            BuildAll(castle, {65});
        // The weekly growth doesn't depend on the kind of week, which comes into play in NewWeek.
        EXPECT_EQ(dwelling.WeeklyGrowth(), test.adobe ? 12 : 6) << test.what;
        // Set after the Adobe is built, so the week starts from exactly the stock in the table.
        dwelling.SetAvailable(test.available);
        castle.NewWeek(test.week);
        EXPECT_EQ(dwelling.GetAvailable(), test.expected) << test.what;
    }
}

TEST(CastleWeek, OnlyAnOwnerlessCastleGrowsItsGarrisonByChance)
{
    EncounterWorld w;
    iCastle& neutral = w.SizedCastle({4, 4}, nullptr, NATION_DUNGEON, 1);
    iCastle& owned = w.SizedCastle({10, 4}, &w.human, NATION_DUNGEON, 1);
    // A copy of the world's random state, taken before either castle has its new week.
    uint32_t expected = w.world.Random();
    iArmy garrison;
    // One draw per level, made even when nothing joins. Skipping a draw would shift the ones after
    // it.
    for (int32_t level = 1; level <= 3; ++level) {
        const int32_t type = 18 + level - 1;
        if (RandomUpTo(expected, 0x7FFF) % 3 == 0)
            garrison.AddCreatures(type, gCreatureDesc[type].growth);
    }
    neutral.NewWeek(Week(0));
    owned.NewWeek(Week(0));
    EXPECT_EQ(neutral.Garrison(), garrison);
    // The owned castle had its new week too, so equal states also prove that it drew nothing.
    EXPECT_EQ(w.world.Random(), expected);
    EXPECT_TRUE(owned.Garrison().IsEmpty());
}

TEST(CastleStart, TheStartingHeroIsOfTheCastlesClass)
{
    EncounterWorld w;
    // SizedCastle is used here to find a template of the wanted nation. The castle under test is a
    // second one, six cells further down, made with the starting hero flag set.
    auto starting = [&w](const iPoint& cell, iPlayer* owner, int32_t nation) -> iCastle& {
        iCastle& probe = w.SizedCastle(cell, owner, nation, 1);
        auto* castle = new iCastle(probe.GetTemplate(), {cell.x, cell.y + 6}, u"Start", true, w.world);
        castle->SetOwner(owner);
        w.world.AddCastle(castle);
        // Owner and place in the world are settled before Init, which is the step that brings in
        // the starting hero.
        castle->Init(true);
        return *castle;
    };
    // The calls share one pool of heroes and each hero taken is gone, so the order of these checks
    // matters: the first two use up the Warlocks and the third has to take another class.
    const iCastle& warlocks = starting({2, 2}, &w.human, NATION_DUNGEON);
    const iHero* hero = warlocks.GetVisitingHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetClass(), NATION_DUNGEON);
    EXPECT_EQ(hero->GetOwner(), &w.human);
    EXPECT_EQ(hero->GetFacing(), 1);
    // The pool's other Warlock next, then any hero once no Warlock is left.
    EXPECT_EQ(starting({6, 2}, &w.human, NATION_DUNGEON).GetVisitingHero()->GetClass(), NATION_DUNGEON);
    const iHero* any = starting({10, 2}, &w.human, NATION_DUNGEON).GetVisitingHero();
    ASSERT_NE(any, nullptr);
    EXPECT_NE(any->GetClass(), NATION_DUNGEON);
    // An ownerless castle gets none.
    EXPECT_EQ(starting({14, 2}, nullptr, NATION_DUNGEON).GetVisitingHero(), nullptr);
    // A castle the map put a hero into keeps that one.
    iCastle& probe = w.SizedCastle({18, 2}, &w.human, NATION_TOWER, 1);
    auto* occupied = new iCastle(probe.GetTemplate(), {18, 8}, u"Held", true, w.world);
    occupied->SetOwner(&w.human);
    w.world.AddCastle(occupied);
    // Placed on the castle's cell before Init, which must then find the castle occupied.
    iHero& placed = w.Hero(w.human, {18, 8});
    const uint32_t heroes = w.human.Heroes().GetCount();
    occupied->Init(true);
    EXPECT_EQ(occupied->GetVisitingHero(), &placed);
    // The count was taken with the placed hero included, so equality shows that no second hero was
    // created.
    EXPECT_EQ(w.human.Heroes().GetCount(), heroes);
}

TEST(MageGuild, AHeroLearnsWhatItsWisdomAllows)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_TOWER, 2);
    BuildAll(castle, {36, 37, 38});
    // The guild levels have consecutive ids from 36, so level 1 is 35 + 1.
    const auto guild = [&castle](int32_t level) {
        return DynamicCast<iBldMageGuild>(castle.Buildings().Find(35 + level));
    };
    EXPECT_EQ(guild(1)->Spells().GetSize(), 5u);
    EXPECT_EQ(guild(2)->Spells().GetSize(), 4u);
    EXPECT_EQ(guild(3)->Spells().GetSize(), 3u);
    for (int32_t level = 1; level <= 3; ++level) {
        for (uint16_t spell : guild(level)->Spells()) {
            // Spell levels count from 0 and guild levels from 1.
            EXPECT_EQ(gSpellDesc[spell].level, level - 1);
            EXPECT_NE(gSpellDesc[spell].school, SPS_FIRE); // a Tower's guild has no fire spells
        }
    }

    iHero& novice = w.Hero(w.human, {4, 4}); // wisdom 0: levels 1 and 2 only
    for (int32_t level = 1; level <= 3; ++level) {
        for (uint16_t spell : guild(level)->Spells())
            EXPECT_EQ(novice.SpellBook().Knows(spell), level < 3) << spell;
        // Level 3 counts as visited even though the hero could learn nothing there.
        EXPECT_TRUE(guild(level)->IsVisited(novice));
    }
    // MoveHero and SetPos are called as a pair with the same target throughout these tests. A move
    // that leaves one out would put the world and the hero at odds about the position.
    w.world.MoveHero({4, 4}, {4, 6});
    novice.SetPos({4, 6});

    // Created outside the castle so that its wisdom can be raised before it enters; what a hero
    // learns is settled on entry.
    iHero& sage = w.Hero(w.human, {4, 7});
    sage.GetBaseStats()[STAT_WISDOM] = 1;
    w.world.MoveHero({4, 7}, {4, 4});
    sage.SetPos({4, 4});
    for (uint16_t spell : guild(3)->Spells())
        EXPECT_TRUE(sage.SpellBook().Knows(spell)) << spell;

    // Each day the guild gives the hero inside its spell points back.
    sage.GetBaseStats()[STAT_KNOWLEDGE] = 2;
    // The maximum is 10 points per point of knowledge, so knowledge 2 must bring the hero from 3
    // back to 20.
    sage.SetSpellPoints(3);
    castle.NewDay();
    EXPECT_EQ(sage.GetSpellPoints(), 20);
}

TEST(MageGuild, TheLibraryRestocksTheGuildsEachMonth)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_TOWER, 2);
    BuildAll(castle, {36, 37, 67});
    auto& first = *DynamicCast<iBldMageGuild>(castle.Buildings().Find(36));
    iHero& visitor = w.Hero(w.human, {4, 4});
    ASSERT_TRUE(first.IsVisited(visitor));
    // Copied out, since the guild's own list is refilled later in the test.
    const std::vector<uint16_t> spells(first.Spells().begin(), first.Spells().end());
    const uint32_t random = w.world.Random();

    castle.NewWeek(Week(0)); // an ordinary week
    // An unchanged random state shows that the guilds didn't draw at all, which is stronger than
    // finding the same spells.
    EXPECT_EQ(w.world.Random(), random);
    EXPECT_EQ(std::vector<uint16_t>(first.Spells().begin(), first.Spells().end()), spells);

    // The hero leaves before the month turns, so the visitor check below isn't affected by someone
    // standing in the guild.
    w.world.MoveHero({4, 4}, {4, 6});
    visitor.SetPos({4, 6});
    // The week itself is ordinary. The newMonth field alone sets off the restocking.
    castle.NewWeek(Week(0, -1, true));
    EXPECT_NE(w.world.Random(), random);
    EXPECT_EQ(first.Spells().GetSize(), 5u);
    EXPECT_FALSE(first.IsVisited(visitor)); // the visitors are forgotten with the old spells
}

TEST(Tavern, MoraleOnlyWhileTheHeroIsInside)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_CITADEL, 2);
    iHero& hero = w.Hero(w.human, {4, 4});
    EXPECT_EQ(hero.GetStat(STAT_MORALE), 0);
    BuildAll(castle, {BLD_TAVERN}); // built with the hero inside: it enters the new tavern
    EXPECT_EQ(hero.GetStat(STAT_MORALE), 1);
    // Repeated visits would expose a bonus that is added on entry but not fully taken back on
    // leaving, as the morale would creep up.
    for (int32_t visit = 0; visit < 3; ++visit) {
        w.world.MoveHero({4, 4}, {4, 6});
        hero.SetPos({4, 6});
        EXPECT_EQ(hero.GetStat(STAT_MORALE), 0) << visit;
        w.world.MoveHero({4, 6}, {4, 4});
        hero.SetPos({4, 4});
        EXPECT_EQ(hero.GetStat(STAT_MORALE), 1) << visit;
    }
    // Removal from the world has to take the bonus back as leaving does. The hero object is still
    // there to be asked afterwards.
    w.world.RemoveHero(&hero, false);
    EXPECT_EQ(hero.GetStat(STAT_MORALE), 0);
}

TEST(Tavern, HiringTakesTheOfferOncePerWeek)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_DUNGEON, 2);
    BuildAll(castle, {BLD_TAVERN});
    iBldTavern& tavern = *castle.GetTavern(true);
    EXPECT_EQ(tavern.GetHireState(), HS_NO_HERO);
    // The offer belongs to the player, and the tavern shows it. Until the player has one, the
    // state is HS_NO_HERO.
    w.human.NewTavernHero(nullptr);
    iHero* offer = tavern.GetHeroForHire();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetClass(), NATION_DUNGEON);

    EXPECT_EQ(tavern.GetHireState(), HS_UNAFFORDABLE); // 2500 gold
    EXPECT_FALSE(tavern.HireHero());
    // Enough for the price of 2500, so the next obstacle comes to light. It leaves the 500 checked
    // after hiring.
    w.human.Resources()[RES_GOLD] = 3000;
    iHero& guest = w.Hero(w.human, {4, 4});
    EXPECT_EQ(tavern.GetHireState(), HS_OCCUPIED);
    w.world.MoveHero({4, 4}, {4, 6});
    guest.SetPos({4, 6});
    // With the guest these make four heroes, which is too many. Removing the guest leaves three
    // and hiring becomes possible.
    for (int32_t i = 0; i < 3; ++i)
        w.Hero(w.human, {8 + i, 8});
    EXPECT_EQ(tavern.GetHireState(), HS_TOO_MANY_HEROES);
    w.world.RemoveHero(&guest, false);
    ASSERT_TRUE(tavern.CanHireHero());

    ASSERT_TRUE(tavern.HireHero());
    EXPECT_EQ(castle.GetVisitingHero(), offer);
    EXPECT_EQ(offer->GetOwner(), &w.human);
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 500);
    EXPECT_EQ(offer->GetStat(STAT_MORALE), 1); // hired into a tavern
    // The tavern offers nobody for the rest of the week, although the player already holds the
    // next hero.
    EXPECT_EQ(tavern.GetHeroForHire(), nullptr);
    EXPECT_EQ(tavern.GetHireState(), HS_HIRED);
    EXPECT_NE(w.human.GetTavernHero(), nullptr); // the next offer waits for next week

    // The player's new week is enough to clear the tavern's mark; the test doesn't call the
    // castle's NewWeek.
    w.human.NewWeek(Week(0));
    EXPECT_FALSE(tavern.HiredThisWeek());
    EXPECT_NE(tavern.GetHeroForHire(), nullptr);
    EXPECT_GE(tavern.GetRumour(), 0);
    EXPECT_LT(tavern.GetRumour(), TAVERN_RUMOURS);
}

TEST(CastleBuildings, VisitBonusAndVortexCountOncePerHeroAndWeek)
{
    EncounterWorld w;
    iCastle& hall = w.SizedCastle({4, 4}, &w.human, NATION_STRONGHOLD, 2);
    BuildAll(hall, {BLD_TAVERN, 64}); // the Hall of Valhalla: attack + 1
    iHero& hero = w.Hero(w.human, {4, 4});
    // The bonus goes into the base stats and stays after the hero leaves, unlike the tavern's
    // morale.
    EXPECT_EQ(hero.GetBaseStats()[STAT_ATTACK], 1);
    w.world.MoveHero({4, 4}, {4, 6});
    hero.SetPos({4, 6});
    w.world.MoveHero({4, 6}, {4, 4});
    hero.SetPos({4, 4});
    EXPECT_EQ(hero.GetBaseStats()[STAT_ATTACK], 1); // twice visited, once raised

    iCastle& dungeon = w.SizedCastle({10, 4}, &w.human, NATION_DUNGEON, 2);
    BuildAll(dungeon, {36, 69});
    auto& vortex = *DynamicCast<iBldManaVortex>(dungeon.Buildings().Find(69));
    iHero& full = w.StatHero(w.human, {14, 10}, 1); // 10 spell points
    // Twice the maximum of 10, the most the vortex gives, so this visit must not use it up.
    full.SetSpellPoints(20);
    w.world.MoveHero({14, 10}, {10, 4});
    full.SetPos({10, 4});
    EXPECT_FALSE(vortex.UsedThisWeek()); // already at twice its maximum: the vortex stays free
    // The first hero has to make room before the next one can enter.
    w.world.MoveHero({10, 4}, {10, 6});
    full.SetPos({10, 6});
    iHero& caster = w.StatHero(w.human, {12, 12}, 1);
    w.world.MoveHero({12, 12}, {10, 4});
    caster.SetPos({10, 4});
    // The vortex fills the caster to twice its maximum: 2 * 10.
    EXPECT_EQ(caster.GetSpellPoints(), 20);
    EXPECT_TRUE(vortex.UsedThisWeek());
    // Emptied so that a second helping in the same week would be visible.
    caster.SetSpellPoints(0);
    w.world.MoveHero({10, 4}, {10, 7});
    caster.SetPos({10, 7});
    w.world.MoveHero({10, 7}, {10, 4});
    caster.SetPos({10, 4});
    EXPECT_EQ(caster.GetSpellPoints(), 0); // used this week
    dungeon.NewWeek(Week(0));              // free again, and the hero inside uses it at once
    EXPECT_EQ(caster.GetSpellPoints(), 20);
    EXPECT_TRUE(vortex.UsedThisWeek());
}

TEST(CastleBuildings, TreasuryAndPondPayTheirOwnerEachWeek)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({4, 4}, &w.human, NATION_FORTRESS, 2);
    BuildAll(castle, {71});
    auto& pond = *DynamicCast<iBldMysticPond>(castle.Buildings().Find(71));
    iString line;
    // Before the first payment the pond has nothing to report and shows a text of its own.
    ASSERT_TRUE(pond.GetInfoText(line));
    EXPECT_EQ(line.ToUtf8(), EncounterWorld::Text(774));

    BuildAll(castle, {BLD_TAVERN, BLD_MARKETPLACE, 25, 60, 70}); // up to the Treasury
    // The other resources start at 0, so the pond's gift can be read straight from the stock.
    w.human.Resources() = {{1009, 0, 0, 0, 0, 0, 0}};
    castle.NewWeek(Week(0));
    // The gain of 100 is a tenth of 1009 with the remainder dropped.
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 1109);
    // ASSERT, because the value is used as an index into the resources a few lines down.
    ASSERT_GE(pond.GetResource(), RES_MERCURY);
    ASSERT_LE(pond.GetResource(), RES_SULFUR);
    EXPECT_GE(pond.GetAmount(), 2);
    EXPECT_LE(pond.GetAmount(), 5);
    EXPECT_EQ(w.human.Resources()[pond.GetResource()], pond.GetAmount());
    ASSERT_TRUE(pond.GetInfoText(line));
    // The number 1346 + resource is written as four hex digits (1346 itself would be 0542),
    // followed by the amount in decimal.
    EXPECT_EQ(line.ToUtf8(),
              iString(GameText(775), iString(u"#I%04X%d", 1346 + pond.GetResource(), pond.GetAmount())).ToUtf8());

    // Without an owner neither pays anything.
    castle.SetOwner(nullptr);
    const uint32_t random = w.world.Random();
    const iResourceSet stock = w.human.Resources();
    castle.NewWeek(Week(0));
    EXPECT_EQ(w.human.Resources(), stock);
    EXPECT_NE(w.world.Random(), random); // the tavern's rumour and the garrison still draw
}

TEST(CastleBuildings, TheCoverOfDarknessHidesTheCastleFromOthers)
{
    EncounterWorld w;
    iCastle& castle = w.SizedCastle({10, 10}, &w.human, NATION_NECROPOLIS, 2);
    // Wider than the castle's sight radius of 5 + 6 = 11, so the cells checked below were visible
    // to the computer beforehand.
    w.computer.Fog().RevealDisc({10, 10}, 12);
    w.human.UpdateFog();
    ASSERT_FALSE(w.computer.Fog().IsUnexplored({10, 10}));
    BuildAll(castle, {73});
    EXPECT_TRUE(w.computer.Fog().IsUnexplored({10, 10}));
    // With a radius of 11 this is x = 20, close to the rim, so the cover reaches well beyond the
    // castle itself.
    EXPECT_TRUE(w.computer.Fog().IsUnexplored({10 + castle.GetSightRadius() - 1, 10}));
    EXPECT_FALSE(w.human.Fog().IsUnexplored({10, 10}));
    // The other player explores the place again, and the castle's next day must cover it once
    // more.
    w.computer.Fog().RevealDisc({10, 10}, 3);
    castle.NewDay();
    EXPECT_TRUE(w.computer.Fog().IsUnexplored({10, 10}));
}

// A game saved while a hero stands in a castle plays on as before once loaded: the hero has the tavern's
// morale once, and what the buildings gave it is not given again.
TEST(CastleSave, AHeroInsideGetsBackOnlyWhatItsRecordLacks)
{
    iGameData& data = BuiltGameData();
    iGameWorld world(data);
    ASSERT_TRUE(world.InitMap(16, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            world.At(x, y) = MakeCell(3, 3, 3, 3);
    // Both worlds get the same constant functions, so time can't make the two saves differ.
    world.SetClock({[] { return 1u; }, [] { return 0u; }});
    uint32_t seed = 3;
    data.PrepareGame(seed);
    iPlayer* owner = world.AddPlayer(PAT_ANY, 0, 4, PCT_HUMAN);
    uint16_t dungeon = 0;
    // The search has no other end, so the game data must hold a Dungeon template of size 2.
    while (data.GetCastleTemplate(dungeon)->GetNation() != NATION_DUNGEON ||
           data.GetCastleTemplate(dungeon)->GetSize() != 2)
        ++dungeon;
    auto* castle = new iCastle(*data.GetCastleTemplate(dungeon), {8, 8}, u"Keep", false, world);
    castle->SetOwner(owner);
    world.AddCastle(castle);
    BuildAll(*castle, {BLD_TAVERN, 36, 69});
    // Placed outside the castle, so the morale read next is the value without the tavern.
    iHero* hero = world.AddHero(data.TakeHero(0), owner, {8, 10}, 0, false);
    const int32_t morale = hero->GetStat(STAT_MORALE);
    world.MoveHero({8, 10}, {8, 8});
    hero->SetPos({8, 8});
    ASSERT_EQ(hero->GetStat(STAT_MORALE), morale + 1);
    hero->SetSpellPoints(0); // cast after the vortex was used
    const std::vector<uint8_t> saved = Saved(world);

    // Loaded separately, because the first game has already prepared its data and taken a hero
    // from it.
    iGameData reloadData;
    ASSERT_EQ(reloadData.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")), GameDataError::None);
    iGameWorld reloaded(reloadData);
    reloaded.SetClock({[] { return 1u; }, [] { return 0u; }});
    iDynBuffer image;
    image.Assign(saved.data(), uint32_t(saved.size()));
    ASSERT_TRUE(LoadWorldImage(reloaded, image, false));
    const iHero* back = reloaded.FindPlayer(0)->Heroes().First();
    ASSERT_NE(back, nullptr);
    // A bonus lost on loading would give morale, and one applied twice would give morale + 2.
    EXPECT_EQ(back->GetStat(STAT_MORALE), morale + 1);
    // Points above 0 would mean that the vortex or the guild had acted again on loading.
    EXPECT_EQ(back->GetSpellPoints(), 0);
    // Saving the reloaded game must give the same bytes, which also covers state that the checks
    // above don't look at.
    EXPECT_EQ(Saved(reloaded), saved);
}

} // namespace
