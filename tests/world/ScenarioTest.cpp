// SPDX-License-Identifier: GPL-3.0-or-later
// The built scenario maps load as new games, and their saved games round-trip byte for byte.
#include "WorldTestData.h"
#include "shell/iDynBuffer.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Drives real map images through the world's load and save paths. LoadFile reads a file into a
// buffer and gives it to a world either as a new game or as a saved one, and each world gets the
// fixed clock before it loads. One test compares a world with the reload of its own save, one pins
// the contents of a single map, and one feeds damaged bodies to Load. That last one must go in
// order: save, read the header, unpack, spoil a byte, repack, read the new header, load.
iWorldClock FixedClock()
{
    // Both readings are constants, so no passing time can make the saves of two worlds differ.
    return {[] { return 99u; }, [] { return 220'000'000u; }};
}

// Pass true for a built map and false for a saved game. If the file cannot be read, the result is
// false and the world is never asked to load.
bool LoadFile(iGameWorld& world, const iString& path, bool newGame)
{
    iDynBuffer image;
    return ReadMapImage(path, image) && LoadWorldImage(world, image, newGame);
}

TEST(Scenario, EveryBuiltMapLoadsAndItsSavedGameRoundTrips)
{
    int32_t maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_BUILT_MAPS)) {
        // Other files in the directory are skipped before the count, so they cannot satisfy the
        // minimum at the end.
        if (entry.path().extension() != ".twm")
            continue;
        ++maps;
        SCOPED_TRACE(entry.path().string());
        iGameWorld world(BuiltGameData());
        world.SetClock(FixedClock());
        ASSERT_TRUE(LoadFile(world, iString::FromUtf8(entry.path().string()), true));
        EXPECT_FALSE(world.GetMapName().Empty());
        EXPECT_FALSE(world.GetMapDescription().Empty());
        EXPECT_GE(world.Players().GetCount(), 2);
        EXPECT_EQ(world.Players().First()->GetType(), PT_HUMAN);

        // Each map reuses this one name, so the file is removed at the end of the pass.
        const std::string save = TempFilePath("scenario.tws");
        ASSERT_TRUE(world.SaveFile(iString::FromUtf8(save)));
        iGameWorld reloaded(BuiltGameData());
        reloaded.SetClock(FixedClock());
        ASSERT_TRUE(LoadFile(reloaded, iString::FromUtf8(save), false));
        EXPECT_EQ(reloaded.GetRandomState(), world.GetRandomState());
        // Comparing whole images also covers state that has no check of its own here.
        EXPECT_EQ(Saved(reloaded), Saved(world));
        std::filesystem::remove(save);
    }
    // An empty directory would run the loop zero times and pass without this check.
    EXPECT_GE(maps, 2);
}

TEST(Scenario, TheFordOfTarnIsASmallMapForOneHumanAndOneComputer)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadFile(world, iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS) + "/ford_of_tarn.twm"), true));
    EXPECT_EQ(world.GetWidth(), 36);
    EXPECT_EQ(world.GetHeight(), 36);
    EXPECT_EQ(world.GetMapSizeClass(), 0);
    EXPECT_EQ(world.GetGameMode(), GM_SINGLE);
    // Last() is dereferenced next, so a wrong count has to stop the test here.
    ASSERT_EQ(world.Players().GetCount(), 2);
    EXPECT_EQ(world.Players().Last()->GetType(), PT_COMPUTER);
    EXPECT_EQ(world.GetUltimateCell(), (iPoint{8, 30}));
    EXPECT_EQ(world.GetUltimateRadius(), 3);
    // The lower bounds still hold if the map gains objects; the exact counts do not.
    EXPECT_GE(world.MapItems().GetCount(), 10);
    EXPECT_GE(world.Monsters().GetCount(), 5);
    EXPECT_EQ(world.MapEvents().GetCount(), 2);
    EXPECT_EQ(world.TimedEvents().GetSize(), 2u);
    EXPECT_EQ(world.GetPathKind(7, 17), 0); // the road over the ford
    EXPECT_GE(world.Visitables().GetCount(), 10);
    EXPECT_EQ(world.Gates().GetSize(), 2u);
    EXPECT_EQ(world.GetObeliskCount(), 2);
    EXPECT_GE(world.OwnerlessOwnables().GetCount(), 4);
    for (const iPlayer& player : world.Players()) {
        EXPECT_EQ(player.Heroes().GetCount(), 1);
        EXPECT_EQ(player.Ownables().GetCount(), 1);
        ASSERT_EQ(player.Castles().GetCount(), 1);
        // Every player starts with a hero in its castle.
        EXPECT_EQ(player.Heroes().First()->GetStandingIn(), player.Castles().First());
    }
    EXPECT_EQ(world.OwnerlessCastles().GetCount(), 1);
}

// A corpus made from the scenario's saved game: every few bytes of the unpacked body spoilt in three ways, the
// body repacked, so each spoilt value reaches the section readers. Each file either fails and leaves an empty
// world, or loads a whole world that saves again.
TEST(Scenario, SpoiltBodiesFailCleanlyOrLoadWhole)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadFile(world, iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS) + "/ford_of_tarn.twm"), true));
    iDynBuffer saved;
    ASSERT_TRUE(world.SaveImage(saved));
    // Read back as a file is: exactly its bytes.
    iDynBuffer image;
    image.Assign(saved.GetData(), saved.GetSize());
    iMapInfo info;
    // The header comes first because its kind is needed to unpack the body.
    ASSERT_EQ(info.Read(image), MapError::None);
    iDynBuffer body;
    ASSERT_EQ(UnpackMapBody(info.kind, image, body), MapError::None);

    int32_t rejected = 0;
    for (uint32_t pos = 0; pos < body.GetCapacity(); pos += 41) {
        // The sum is cut to a byte, so 0xFF becomes 0x00. A variant may equal the original byte,
        // as 0x00 does on a zero, and then the body is unchanged and may rightly load.
        for (const uint8_t spoilt : {uint8_t{0xFF}, uint8_t{0x00}, uint8_t(body.GetData()[pos] + 1)}) {
            iDynBuffer changed;
            // A fresh copy for each variant keeps one spoilt byte per file, so the position in a
            // failure message is the whole cause.
            changed.Write(body.GetData(), body.GetCapacity(), 1);
            changed.GetData()[pos] = spoilt;
            iDynBuffer packed;
            ASSERT_TRUE(PackMapImage(info, changed, packed));
            iDynBuffer file;
            file.Assign(packed.GetData(), packed.GetSize());
            iMapInfo header;
            // The damage is in the body alone, so the header must still read well.
            ASSERT_EQ(header.Read(file), MapError::None);
            iGameWorld target(BuiltGameData());
            target.SetClock(FixedClock());
            if (target.Load(header, file)) {
                iDynBuffer again;
                EXPECT_TRUE(target.SaveImage(again)) << "byte " << pos;
            } else {
                ++rejected;
                // A failed load must leave nothing behind from the sections read before the bad
                // one.
                EXPECT_EQ(target.GetCells(), nullptr) << "byte " << pos;
                EXPECT_TRUE(target.Players().IsEmpty()) << "byte " << pos;
                EXPECT_TRUE(target.Visitables().IsEmpty()) << "byte " << pos;
            }
        }
    }
    // Without this floor, a loader that accepted every value would pass.
    EXPECT_GT(rejected, 50);
}

} // namespace
