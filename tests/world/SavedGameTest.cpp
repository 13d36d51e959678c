// SPDX-License-Identifier: GPL-3.0-or-later
// What a saved game keeps of a running game: the tavern offers, the routes heroes were walking, and a game
// saved into a memory stream that is read back from that same stream.
#include "WorldTestData.h"
#include "shell/iDynBuffer.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

iWorldClock FixedClock()
{
    return {[] { return 99u; }, [] { return 220'000'000u; }};
}

const std::string cFord = std::string(TARNWICK_BUILT_MAPS) + "/ford_of_tarn.twm";

// The scenario started as a new game, as the game start does.
void StartFord(iGameWorld& world)
{
    world.SetClock(FixedClock());
    iDynBuffer image;
    ASSERT_TRUE(ReadMapImage(iString::FromUtf8(cFord), image));
    ASSERT_TRUE(LoadWorldImage(world, image, true));
    world.BuildPassMap();
    world.PlaceUltimateArt();
    world.StartFirstTurn(-1, false);
}

std::vector<uint8_t> Bytes(const iDynBuffer& image)
{
    return {image.GetData(), image.GetData() + image.GetSize()};
}

bool LoadSaved(iGameWorld& world, const std::vector<uint8_t>& bytes)
{
    world.SetClock(FixedClock());
    iDynBuffer image;
    image.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return LoadWorldImage(world, image, false);
}

TEST(SavedGame, AGameSavedIntoAStreamLoadsFromThatSameStream)
{
    iGameWorld world(BuiltGameData());
    StartFord(world);
    iDynBuffer image;
    ASSERT_TRUE(world.SaveImage(image));
    ASSERT_GT(image.GetCapacity(), image.GetSize()); // the stream has room past the saved bytes
    const std::vector<uint8_t> saved = Bytes(image);
    image.SetPos(0);
    iMapInfo info;
    ASSERT_EQ(info.Read(image), MapError::None);
    ASSERT_TRUE(world.Load(info, image)) << MapErrorText(world.GetLoadError());
    EXPECT_EQ(Saved(world), saved);
}

TEST(SavedGame, TheTavernOffersTheSameHeroAfterAReload)
{
    std::vector<uint8_t> saved;
    std::vector<uint16_t> offered;
    {
        iGameWorld world(BuiltGameData());
        StartFord(world);
        for (const iPlayer& player : world.Players()) {
            ASSERT_NE(player.GetTavernHero(), nullptr);
            offered.push_back(player.GetTavernHero()->GetId());
        }
        world.Players().First()->GetTavernHero()->SetName(u"Wanderer");
        saved = Saved(world);
    }
    iGameWorld reloaded(BuiltGameData());
    ASSERT_TRUE(LoadSaved(reloaded, saved));
    size_t i = 0;
    for (const iPlayer& player : reloaded.Players()) {
        ASSERT_NE(player.GetTavernHero(), nullptr);
        EXPECT_EQ(player.GetTavernHero()->GetId(), offered[i++]);
    }
    EXPECT_EQ(reloaded.Players().First()->GetTavernHero()->GetName(), u"Wanderer");
    EXPECT_EQ(Saved(reloaded), saved); // no new draw: the generator is where the save left it

    // A player that holds no offer while it has a castle (it took its first one during the week) keeps none.
    iPlayer& last = *reloaded.Players().Last();
    iCastle* castle = last.RemoveCastle(last.Castles().First());
    last.NewTavernHero(nullptr);
    ASSERT_EQ(last.GetTavernHero(), nullptr);
    last.AddCastle(castle, false);
    const std::vector<uint8_t> none = Saved(reloaded);
    iGameWorld again(BuiltGameData());
    ASSERT_TRUE(LoadSaved(again, none));
    EXPECT_EQ(again.Players().Last()->GetTavernHero(), nullptr);
    EXPECT_EQ(Saved(again), none);
}

TEST(SavedGame, ARouteBeingWalkedIsPlannedAgainOnceThePassabilityGridExists)
{
    std::vector<uint8_t> saved;
    iPoint target;
    {
        iGameWorld world(BuiltGameData());
        StartFord(world);
        iHero& hero = *world.Players().First()->Heroes().First();
        bool planned = false;
        for (int32_t dy = -4; dy <= 4 && !planned; ++dy) {
            for (int32_t dx = 3; dx <= 6 && !planned; ++dx) {
                target = {hero.GetPos().x + dx, hero.GetPos().y + dy};
                hero.MoveTo(target);
                planned = hero.Route().EndsAt(target) && hero.Route().Steps().GetSize() >= 3;
            }
        }
        ASSERT_TRUE(planned);
        saved = Saved(world);
    }
    iGameWorld reloaded(BuiltGameData());
    ASSERT_TRUE(LoadSaved(reloaded, saved));
    iHero& hero = *reloaded.Players().First()->Heroes().First();
    EXPECT_TRUE(hero.Route().IsEmpty());
    EXPECT_EQ(hero.GetPendingTarget(), target);
    reloaded.BuildPassMap();
    EXPECT_TRUE(hero.Route().EndsAt(target));
    EXPECT_EQ(hero.GetPendingTarget(), cInvalidPoint);
    EXPECT_EQ(Saved(reloaded), saved);
}

} // namespace
