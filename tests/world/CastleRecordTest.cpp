// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of castles: their buildings, owner effects, build states and the castle record.
#include "RecordTestUtil.h"

#include "shell/RandomUpTo.h"
#include "world/iBldDwelling.h"
#include "world/iBldMageGuild.h"
#include "world/iBldOwnerStat.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iMapInfo.h"
#include "world/iPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using recordtest::ReadBack;
using recordtest::Written;

// Checks that a castle gets the right buildings, moves its effects between owners, and survives
// being written to a record and read back. World supplies five castle templates and two players.
// CastleRecord and Built write record bytes by hand, iCastle::ReadRecord turns them into a castle,
// and Init then activates its buildings and fills in what the record left to chance. Tests that
// depend on chance copy the random state first and repeat the same draws on the copy. The
// enumerators double as template indices, so their order must match the AddCastleTemplate calls in
// World.
enum CastleTemplateIndex : uint16_t
{
    C_CITADEL_LARGE, // nation 0, size 3, variant 0
    C_TOWER_MEDIUM,  // nation 2, size 2, variant 1
    C_RANDOM_MEDIUM, // nation 6, size 2, variant 1
    C_DUNGEON_SMALL, // nation 3, size 1, variant 2
    C_RANDOM_SMALL,  // nation 6, size 1, variant 2
};

// The inherited context, world and random state belong to one object, so a test that makes its own
// World starts with fresh owner stats and a fresh sequence of draws.
struct World : recordtest::Context
{
    iGameData& data = worldData;
    iPlayer red{world, PAT_ANY, 0, 1};  // nation 1: castles of nation 0
    iPlayer blue{world, PAT_ANY, 2, 3}; // nation 3: castles of nation 2

    World()
    {
        // The lambda keeps this and hands out the addresses of red and blue, so a World must stay
        // where it was built. Id 1 gives nullptr, which the case "owner not a player" relies on.
        context.findPlayer = [this](int32_t id) { return id == 0 ? &red : id == 2 ? &blue : nullptr; };
        // The arguments begin with nation, index, variant and size. Variant comes before size
        // here, the reverse of the enumerators' comments.
        data.AddCastleTemplate(std::make_unique<iCastleTemplate>(0, C_CITADEL_LARGE, 0, 3, 0));
        data.AddCastleTemplate(std::make_unique<iCastleTemplate>(2, C_TOWER_MEDIUM, 1, 2, 0));
        data.AddCastleTemplate(std::make_unique<iCastleTemplate>(NATION_RANDOM, C_RANDOM_MEDIUM, 1, 2, 0));
        data.AddCastleTemplate(std::make_unique<iCastleTemplate>(3, C_DUNGEON_SMALL, 2, 1, 1));
        data.AddCastleTemplate(std::make_unique<iCastleTemplate>(NATION_RANDOM, C_RANDOM_SMALL, 2, 1, 1));
        // Runs once the templates are in place and takes the random state by name, so a test that
        // predicts draws has to copy random after World is built.
        data.PrepareGame(random);
    }

    // Goes round both ReadRecord and Init: the castle has no owner and none of its buildings is
    // built. The template must exist, since the pointer is dereferenced unchecked.
    iCastle Make(uint16_t index, bool startingHero = false)
    {
        return iCastle(*data.GetCastleTemplate(index), {2, 2}, iString(u"Keep"), startingHero, world);
    }
};

// The list index of a building id in a castle.
uint16_t IndexOf(const iCastle& castle, int32_t id)
{
    // Records name buildings by list position, not by id. The two differ because the list leaves
    // out buildings that the castle's nation or size doesn't allow.
    for (uint16_t i = 0; i < castle.Buildings().GetCount(); ++i)
        if (castle.Buildings().At(i)->GetId() == id)
            return i;
    // ADD_FAILURE marks the test as failed but doesn't leave the function, so a value still has to
    // be returned.
    ADD_FAILURE() << "no building " << id;
    return 0xFFFF;
}

// A castle record up to the buildings record, which buildings() writes.
iDynBuffer CastleRecord(uint16_t index, uint8_t owner, uint8_t flags, const std::function<void(iDynBuffer&)>& buildings,
                        const iArmy& garrison = {}, iPoint cell = {4, 4}, const iString& name = iString(u"Tarnhold"))
{
    // The fields carry no tags, so the order and width of these writes are the format itself. An
    // owner byte of 0xFF stands for no owner.
    iDynBuffer out;
    out.WriteValue(index);
    out.WriteString(name);
    out.WriteValue(owner);
    out.WritePoint(cell);
    out.WriteValue(flags);
    WriteArmy(out, garrison);
    out.WriteValue(uint8_t{1});
    buildings(out);
    return ReadBack(out);
}

// Mode 1: the listed buildings are built.
std::function<void(iDynBuffer&)> Built(std::vector<uint16_t> indices)
{
    // Captures the vector by copy, because the returned function runs after the argument is gone.
    return [indices](iDynBuffer& s) {
        // Built({}) writes mode 1 with a count of 0, which means nothing is built. That differs
        // from mode 0, where the castle gets its default buildings.
        s.WriteValue(uint8_t{1});
        s.WriteValue(uint16_t(indices.size()));
        for (uint16_t index : indices)
            s.WriteValue(index), s.WriteValue(uint8_t{1});
    };
}

std::vector<uint8_t> Saved(const iCastle& castle)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    iDynBuffer out;
    EXPECT_TRUE(castle.SaveRecord(out));
    return Written(out);
}

TEST(Castle, BuildingsByNationAndSize)
{
    World w;
    const iCastle citadel = w.Make(C_CITADEL_LARGE);
    // Starts below the lowest id, so that building 0 passes the first strict comparison.
    int32_t last = -1;
    uint32_t expected = 0;
    // Counts the descriptions that allow nation 0 (bit 0 of nationMask) and size 3 (bit 3, 0x08,
    // of sizeMask), as an independent check on the list.
    for (int32_t id = 0; id < BLD_COUNT; ++id)
        expected += (gBuildingDesc[id].nationMask & 1) && (gBuildingDesc[id].sizeMask & 0x08);
    ASSERT_EQ(citadel.Buildings().GetCount(), expected);
    for (const iBuilding* building : citadel.Buildings()) {
        EXPECT_GT(building->GetId(), last); // in id order
        last = building->GetId();
        EXPECT_EQ(building->GetState(), BS_UNAVAILABLE);
        EXPECT_FALSE(building->IsActivated());
    }
    EXPECT_EQ(citadel.Buildings().At(0)->GetId(), 0); // the Peasants' Hut
    EXPECT_TRUE(DynamicCast<iBldDwelling>(citadel.Buildings().Find(0)));
    EXPECT_TRUE(DynamicCast<iBldLookout>(citadel.Buildings().Find(62)));
    EXPECT_EQ(citadel.Buildings().Find(39), nullptr); // Citadels have no fourth guild
    EXPECT_EQ(citadel.GetOwner(), -1);
    // The radius fits 5 + 3 * size, here 5 + 9 = 14. The Lookout Tower adds 4, which gives the 18
    // in the round trip test.
    EXPECT_EQ(citadel.GetSightRadius(), 14);
}

TEST(Castle, DefaultBuildingsAreActivatedAtInit)
{
    World w;
    iDynBuffer in = CastleRecord(C_DUNGEON_SMALL, 0xFF, 0, [](iDynBuffer& s) { s.WriteValue(uint8_t{0}); });
    std::unique_ptr<iCastle> castle = iCastle::ReadRecord(in, w.context, w.world);
    ASSERT_TRUE(castle);
    // Nothing may be left over, or whatever follows the castle in a longer stream would be read
    // from the wrong place.
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_TRUE(castle->Buildings().Find(BLD_TAVERN)->IsBuilt());
    EXPECT_TRUE(castle->Buildings().Find(18)->IsBuilt()); // the Centaurs' Cave
    // Counting the whole list shows that the tavern and the cave are the sole defaults.
    uint32_t built = 0;
    for (const iBuilding* building : castle->Buildings())
        built += building->IsBuilt();
    EXPECT_EQ(built, 2u);
    castle->Init(true);
    EXPECT_TRUE(castle->Buildings().Find(BLD_TAVERN)->IsActivated());
    EXPECT_TRUE(castle->Buildings().Find(18)->IsActivated());
}

TEST(Castle, RandomGarrisonFollowsTheGenerator)
{
    World w;
    iDynBuffer in = CastleRecord(C_DUNGEON_SMALL, 0xFF, 0, [](iDynBuffer& s) { s.WriteValue(uint8_t{3}); });
    std::unique_ptr<iCastle> castle = iCastle::ReadRecord(in, w.context, w.world);
    ASSERT_TRUE(castle);
    // Copied after ReadRecord and before Init, so the comparison covers just the draws Init makes.
    uint32_t expected = w.random;
    castle->Init(true);
    iArmy garrison;
    // One draw is made per level, whether or not it adds creatures. Levels 1 to 3 are creatures
    // 18, 19 and 20, and a level joins when its draw divides by 3.
    for (int32_t level = 1; level <= 3; ++level) {
        if (RandomUpTo(expected, 0x7FFF) % 3 == 0)
            garrison.AddCreatures(18 + level - 1, gCreatureDesc[18 + level - 1].growth);
    }
    EXPECT_EQ(castle->Garrison(), garrison);
    // Equal states prove that Init made these draws and no others.
    EXPECT_EQ(w.random, expected);
}

TEST(Castle, OwnerIncomeAndBuildingEffectsMove)
{
    World w;
    iCastle castle = w.Make(C_CITADEL_LARGE);
    // The cast gives the braced list a single element type, without which the loop wouldn't
    // compile. SetState marks the buildings while there is no owner, so their effects first show
    // at SetOwner.
    for (int32_t id : {int32_t{BLD_TAVERN}, 36, 45, 62})
        castle.Buildings().Find(id)->SetState(BS_BUILT);
    castle.SetOwner(&w.blue);
    EXPECT_EQ(w.blue.Stats()[STAT_INCOME_GOLD], 500 + 1500); // the castle and its City Hall
    EXPECT_EQ(w.blue.Stats()[STAT_TRAVEL_BONUS], 5);         // the Lookout Tower
    castle.SetOwner(&w.red);
    // IsZero looks at the whole set, so an effect added on capture but not taken back on loss
    // would show here.
    EXPECT_TRUE(w.blue.Stats().IsZero());
    EXPECT_EQ(w.red.Stats()[STAT_INCOME_GOLD], 2000);
    castle.SetOwner(nullptr);
    EXPECT_TRUE(w.red.Stats().IsZero());
}

TEST(Castle, BuildStatesAndMissingPrerequisites)
{
    World w;
    iCastle castle = w.Make(C_CITADEL_LARGE);
    castle.Buildings().Find(BLD_TAVERN)->SetState(BS_BUILT);
    castle.Buildings().Find(0)->SetState(BS_BUILT);
    iDynArray<int32_t> missing;
    // The nearest prerequisite comes first, then what that one needs in turn: 2, then 1. The
    // tavern and the hut are built, so they are left out.
    castle.Buildings().CollectMissingPrereqs(*castle.Buildings().Find(3), missing); // Barracks
    ASSERT_EQ(missing.GetSize(), 2u);
    EXPECT_EQ(missing[0], 2);
    EXPECT_EQ(missing[1], 1);

    castle.UpdateBuildStates(); // ownerless: unchanged
    EXPECT_EQ(castle.Buildings().Find(1)->GetState(), BS_UNAVAILABLE);
    castle.SetOwner(&w.blue);
    // Exactly the price of the Archers' Tower, so a stock equal to the cost must count as enough.
    w.blue.Resources()[RES_GOLD] = 1000;
    w.blue.Resources()[RES_WOOD] = 5;
    castle.UpdateBuildStates();
    EXPECT_EQ(castle.Buildings().Find(1)->GetState(), BS_AVAILABLE);     // Archers' Tower: 1000 gold, 5 wood
    EXPECT_EQ(castle.Buildings().Find(2)->GetState(), BS_UNAVAILABLE);   // needs the tower
    EXPECT_EQ(castle.Buildings().Find(52)->GetState(), BS_UNAFFORDABLE); // the Moat needs ore
    EXPECT_EQ(castle.Buildings().Find(0)->GetState(), BS_BUILT);
}

TEST(CastleRecord, SavedGameRoundTripKeepsStateAndSight)
{
    World w;
    // Serves only to turn ids into list positions, which hold for the castle read later because
    // both use the same template.
    const iCastle probe = w.Make(C_CITADEL_LARGE);
    const std::vector<uint16_t> built = {IndexOf(probe, 0), IndexOf(probe, 36), IndexOf(probe, BLD_TAVERN),
                                         IndexOf(probe, 45), IndexOf(probe, 62)};
    iArmy garrison;
    // Slot 3 holds creature 2 with a count of 0, which leaves the number open. Once Init has run
    // it must be above 0.
    garrison.SetStack(3, 2, 0);
    iDynBuffer in = CastleRecord(C_CITADEL_LARGE, 2, 0, Built(built), garrison, {4, 4}, iString());
    std::unique_ptr<iCastle> castle = iCastle::ReadRecord(in, w.context, w.world);
    ASSERT_TRUE(castle);
    EXPECT_FALSE(castle->GetName().Empty()); // drawn from the nation's pool
    castle->Init(true);
    EXPECT_GT(castle->Garrison()[3].count, 0);
    EXPECT_EQ(castle->GetSightRadius(), 18);
    EXPECT_EQ(DynamicCast<iBldMageGuild>(castle->Buildings().Find(36))->Spells().GetSize(), 5u);
    const iStatSet stats = w.blue.Stats();
    // Saved after Init, so the drawn name, garrison count and spells are part of the bytes.
    const std::vector<uint8_t> saved = Saved(*castle);

    // A second World shares nothing with the first, so whatever matches below must have come
    // through the saved bytes.
    World again;
    iDynBuffer reread;
    reread.Assign(saved.data(), uint32_t(saved.size()));
    std::unique_ptr<iCastle> restored = iCastle::ReadRecord(reread, again.context, again.world);
    ASSERT_TRUE(restored);
    const uint32_t random = again.random;
    restored->Init(false);
    EXPECT_EQ(again.random, random); // everything was stored: nothing is drawn
    EXPECT_EQ(restored->GetSightRadius(), 18);
    EXPECT_EQ(again.blue.Stats(), stats);
    EXPECT_EQ(Saved(*restored), saved);
}

TEST(CastleRecord, RandomNationTakesTheOwnersOrADraw)
{
    World w;
    // Flag 0x01 asks for the owner's nation. Blue owns castles of nation 2, so the random template
    // gives way to the one of nation 2 with the same size and variant.
    iDynBuffer owners = CastleRecord(C_RANDOM_MEDIUM, 2, 0x01, Built({}));
    std::unique_ptr<iCastle> castle = iCastle::ReadRecord(owners, w.context, w.world);
    ASSERT_TRUE(castle);
    EXPECT_EQ(castle->GetNation(), 2);
    EXPECT_EQ(&castle->GetTemplate(), w.data.GetCastleTemplate(C_TOWER_MEDIUM));
    iDynBuffer drawn = CastleRecord(C_RANDOM_SMALL, 0xFF, 0, Built({}));
    // Copied before ReadRecord, which draws the nation itself.
    uint32_t expected = w.random;
    // Only nation 3 has a castle of variant 2; any other draw leaves the castle of no nation.
    const bool dungeon = RandomUpTo(expected, 6) == 3;
    EXPECT_EQ(iCastle::ReadRecord(drawn, w.context, w.world) != nullptr, dungeon);
}

TEST(CastleRecord, HostileRecordsAreRejected)
{
    World probeWorld;
    const iCastle probe = probeWorld.Make(C_CITADEL_LARGE);
    const uint16_t guild = IndexOf(probe, 36);
    const uint16_t tavern = IndexOf(probe, BLD_TAVERN);
    const uint16_t hut = IndexOf(probe, 0);
    const auto withState = [](uint16_t index, std::function<void(iDynBuffer&)> state) {
        return [index, state](iDynBuffer& s) {
            // Mode 2 with one entry: list position, a byte of 1, then the building's own state as
            // written by the callback.
            s.WriteValue(uint8_t{2}), s.WriteValue(uint16_t{1}), s.WriteValue(index), s.WriteValue(uint8_t{1});
            state(s);
        };
    };
    iArmy badGarrison;
    badGarrison.SetStack(0, 45, 1);
    // Each case spoils one thing. Template 5 is one past the last of five. Owner 0 is a player
    // whose castles are of nation 0, but that nation has no template of size 2 and variant 1.
    const struct
    {
        const char* what;
        iDynBuffer record;
    } cases[] = {
        {"unknown template", CastleRecord(5, 0xFF, 0, Built({}))},
        {"owner not a player", CastleRecord(C_CITADEL_LARGE, 1, 0, Built({}))},
        {"unknown flags", CastleRecord(C_CITADEL_LARGE, 0xFF, 0x04, Built({}))},
        {"owner's nation without an owner", CastleRecord(C_RANDOM_MEDIUM, 0xFF, 0x01, Built({}))},
        {"owner's nation without a castle of it", CastleRecord(C_RANDOM_MEDIUM, 0, 0x01, Built({}))},
        {"off the map", CastleRecord(C_CITADEL_LARGE, 0xFF, 0, Built({}), {}, {10, 4})},
        {"bad garrison", CastleRecord(C_CITADEL_LARGE, 0xFF, 0, Built({}), badGarrison)},
        {"index past the list",
         CastleRecord(C_CITADEL_LARGE, 0xFF, 0, Built({uint16_t(probe.Buildings().GetCount())}))},
        {"index twice", CastleRecord(C_CITADEL_LARGE, 0xFF, 0, Built({hut, hut}))},
        {"guild spell 45", CastleRecord(C_CITADEL_LARGE, 0xFF, 0,
                                        withState(guild,
                                                  [](iDynBuffer& s) {
                                                      // A guild's state is a count and its spells, then a
                                                      // count and its visitors. Here spell 45 is the bad
                                                      // value and the visitor list is empty.
                                                      s.WriteValue(uint16_t{1}), s.WriteValue(uint16_t{45});
                                                      s.WriteValue(uint16_t{0});
                                                  }))},
        {"guild visitor past the pool", CastleRecord(C_CITADEL_LARGE, 0xFF, 0,
                                                     withState(guild,
                                                               [](iDynBuffer& s) {
                                                                   s.WriteValue(uint16_t{0}), s.WriteValue(uint16_t{1});
                                                                   // Visitor 4 follows an empty spell list, so the
                                                                   // visitor is what gets the record refused.
                                                                   s.WriteValue(uint16_t{4});
                                                               }))},
        {"rumour 39",
         CastleRecord(C_CITADEL_LARGE, 0xFF, 0,
                      withState(tavern, [](iDynBuffer& s) { s.WriteValue(uint16_t{39}), s.WriteValue(uint8_t{0}); }))},
        {"negative dwelling count",
         CastleRecord(C_CITADEL_LARGE, 0xFF, 0, withState(hut, [](iDynBuffer& s) { s.WriteValue(int32_t{-1}); }))},
        {"cut short", CastleRecord(C_CITADEL_LARGE, 0xFF, 0, [](iDynBuffer& s) { s.WriteValue(uint8_t{1}); })},
    };
    // A fresh World per case keeps a refused record from influencing the next one.
    for (const auto& test : cases) {
        World w;
        iDynBuffer in = ReadBack(test.record);
        EXPECT_FALSE(iCastle::ReadRecord(in, w.context, w.world)) << test.what;
        // A refused castle must not leave income or effects with its owner. This matters for the
        // case with owner 0, which is red.
        EXPECT_TRUE(w.red.Stats().IsZero()) << test.what;
    }
}

} // namespace
