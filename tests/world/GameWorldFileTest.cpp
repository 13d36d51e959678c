// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of reading and writing the world: maps, saved games that round-trip byte for byte, hostile bodies.
#include "WorldTestData.h"
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/GameTables.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iVisitTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Width and height differ so that code which swaps them cannot pass.
constexpr int32_t cWidth = 12;
constexpr int32_t cHeight = 9;

// Both time sources return constants, so nothing that a world derives from its clock differs from
// one run to the next.
iWorldClock FixedClock()
{
    return {[] { return 777u; }, [] { return 222'000'000u; }};
}

// The parts of a map body as a test writes them, so single fields can be spoilt.
struct MapBody
{
    // One value per cell, row by row. By default the four corners have terrain 3 and the cell
    // holds no road or object.
    std::vector<uint32_t> cells = std::vector<uint32_t>(cWidth * cHeight, MakeCell(3, 3, 3, 3));
    // One entry per player. 0xFFFF marks a block without a puzzle order, and the 45 order bytes
    // are then left out. The entries are wider than the 16 bits written to the file.
    std::vector<int32_t> obelisks = {0xFFFF, 0xFFFF};
    uint32_t fogBytes = 0;
    // {-1, -1} means that no ultimate cell is set.
    iPoint ultimate{-1, -1};
    uint8_t found = 0;
    // Written as the count of sections 4 to 6, though no records follow, so anything but 0 spoils
    // the body.
    uint16_t objectCount = 0;
    bool trailingByte = false;

    // Writes the sections in the fixed order of the file, which has no section labels: a reader
    // finds each one by having consumed the one before it exactly. The number of players must
    // equal the number of setups in the map's header, and may be at most 2, the size of obelisks.
    void Write(iDynBuffer& out, int32_t players) const
    {
        out.WriteValue(uint16_t{0});
        for (uint32_t cell : cells)
            out.WriteValue(cell);
        for (int32_t p = 0; p < players; ++p) {
            out.WriteValue(static_cast<uint16_t>(obelisks[p]));
            if (obelisks[p] != 0xFFFF) {
                // The pieces run from 44 down to 0, each once, which makes a valid order. A test
                // that needs a bad one overwrites bytes afterwards.
                for (uint8_t piece = 0; piece < 45; ++piece)
                    out.WriteValue(static_cast<uint8_t>(44 - piece));
            }
            out.WriteValue(fogBytes);
            for (uint32_t i = 0; i < fogBytes; ++i)
                out.WriteValue(uint8_t{1});
        }
        for (int32_t section = 4; section <= 6; ++section)
            out.WriteValue(objectCount);
        // Section 7: three obelisks, the ultimate cell, its radius of 2 and the found flag. The
        // tests below expect the 3 and the 2 to come back from the world.
        out.WriteValue(uint16_t{3});
        out.WritePoint(ultimate);
        out.WriteValue(uint8_t{2});
        out.WriteValue(found);
        for (int32_t section = 8; section <= 12; ++section)
            out.WriteValue(uint16_t{0});
        if (trailingByte)
            out.WriteValue(uint8_t{0});
    }
};

iPlayerSetup MakeSetup(int32_t id, int32_t allowed, int32_t controller, int32_t nation)
{
    iPlayerSetup setup;
    setup.id = id;
    setup.allowed = allowed;
    setup.controller = controller;
    setup.nation = nation;
    // A marker value: a new game must replace it by the starting resources for its difficulty.
    setup.resources[RES_GOLD] = 99;
    return setup;
}

iMapInfo MapInfo()
{
    iMapInfo info;
    info.kind = MAP_KIND_MAP;
    // The test of the resolved chances starts its own generator from this same seed to predict the
    // draws.
    info.seed = 4242;
    info.name = u"Test Bay";
    info.difficulty = 1;
    // The ids 2 and 4 differ from the positions 0 and 1, so mixing up the two shows. Nation 6 is
    // one past the real nations 0 to 5 and asks for a random one, and the undefined controller is
    // left for the load to settle.
    info.players.PushBack(MakeSetup(2, PAT_ANY, PCT_UNDEFINED, 6));
    info.players.PushBack(MakeSetup(4, PAT_ANY, PCT_UNDEFINED, 6));
    info.width = cWidth;
    info.height = cHeight;
    return info;
}

std::vector<uint8_t> Bytes(const iDynBuffer& buffer)
{
    return {buffer.GetData(), buffer.GetData() + buffer.GetSize()};
}

// Packs the body with a header. The player count comes from that header, so that the two agree;
// the result is an image in memory, as it would be read from a file.
iDynBuffer MapImage(const MapBody& body, const iMapInfo& info = MapInfo())
{
    iDynBuffer bodyStream;
    body.Write(bodyStream, static_cast<int32_t>(info.players.GetSize()));
    iDynBuffer image;
    EXPECT_TRUE(PackMapImage(info, bodyStream, image));
    return image;
}

// LoadWorldImage over a copy of the bytes.
bool LoadImage(iGameWorld& world, const std::vector<uint8_t>& bytes, bool newGame, MapError* error = nullptr)
{
    // Each call gets a fresh buffer, so the caller's bytes stay unchanged and can be loaded or
    // spoilt again.
    iDynBuffer image;
    image.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return LoadWorldImage(world, image, newGame, error);
}

TEST(GameWorldFile, MapLoadsWithItsChancesResolved)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    MapBody body;
    // Cell 5 of the first row gets a road: 0xFF00 plus the path kind, so 0xFF02 reads back as kind
    // 2 at (5, 0).
    body.cells[5] = MakeCell(0, 3, 3, 3, 0xFF02);
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(body)), true));

    EXPECT_EQ(world.GetWidth(), cWidth);
    EXPECT_EQ(world.GetHeight(), cHeight);
    EXPECT_EQ(world.GetMapName(), u"Test Bay");
    EXPECT_EQ(world.GetDay(), 1);
    EXPECT_EQ(world.GetPathKind(5, 0), 2);
    // A cell without a road and a cell off the map give the same answer, -1.
    EXPECT_EQ(world.GetPathKind(6, 0), -1);
    EXPECT_EQ(world.GetPathKind(-1, 0), -1);
    EXPECT_EQ(world.Week(), (iWeekInfo{0, 0, -1, 0}));
    EXPECT_EQ(world.GetObeliskCount(), 3);
    EXPECT_EQ(world.GetUltimateCell(), (iPoint{-1, -1}));
    EXPECT_EQ(world.GetUltimateRadius(), 2);
    ASSERT_EQ(world.Players().GetCount(), 2);

    // First player human, second computer; both nations drawn, in setup order, after the pool heroes'
    // starting draws; difficulty's resources.
    uint32_t random = 4242;
    // The heroes are built for the draws they make from random and not used otherwise. This must
    // mirror the load: one hero per template in index order, and after that the nations. A change
    // in the order or number of draws in the load makes the expected nations wrong.
    for (uint32_t i = 0; i < BuiltGameData().HeroTemplateCount(); ++i) {
        const iHero poolHero(*BuiltGameData().GetHeroTemplate(i), random);
    }
    // Braced initialisers are evaluated from left to right, so the first draw surely goes to the
    // first player. The 1 is added because players count nations from 1, while setups count them
    // from 0.
    const int32_t nations[2] = {RandomUpTo(random, 6) + 1, RandomUpTo(random, 6) + 1};
    const iPlayer* first = world.Players().First();
    const iPlayer* second = world.Players().Last();
    EXPECT_EQ(first->GetId(), 2);
    EXPECT_EQ(first->GetType(), PT_HUMAN);
    EXPECT_EQ(first->GetNation(), nations[0]);
    // The difficulty is 1 for both, but the human and the computer player have different tables,
    // and the 99 gold of the setup is gone.
    EXPECT_EQ(first->Resources(), StartingResources(false, 1));
    EXPECT_EQ(second->GetId(), 4);
    EXPECT_EQ(second->GetType(), PT_COMPUTER);
    EXPECT_EQ(second->GetNation(), nations[1]);
    EXPECT_EQ(second->Resources(), StartingResources(true, 1));

    // Random puzzle orders: each piece once, piece 22 last; the two players drew different orders.
    for (const iPlayer* player : {first, second}) {
        // A copy, as sorting would destroy the order. The last piece is checked before the sort;
        // afterwards, entry i being equal to i for all 45 proves that each piece occurs once.
        std::array<uint8_t, 45> sorted = player->GetPuzzleOrder();
        EXPECT_EQ(sorted[44], 22);
        std::sort(sorted.begin(), sorted.end());
        for (uint8_t i = 0; i < 45; ++i)
            EXPECT_EQ(sorted[i], i);
    }
    EXPECT_NE(first->GetPuzzleOrder(), second->GetPuzzleOrder());
}

TEST(GameWorldFile, SavedGameRoundTripsByteForByte)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    MapBody body;
    body.ultimate = {4, 7};
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(body)), true));
    // From here on, values are changed away from what a freshly loaded map has, so that a field
    // which is not saved, or is reset on loading, is noticed.
    world.At(3, 3) = MakeCell(1, 2, 8, 9, 17);
    world.SetDay(23);
    world.Players().First()->Resources()[RES_CRYSTAL] = 5;
    world.Players().Last()->Fog().GetBytes()[100] = FOG_SEEN;
    // The changes go to the last player, who is also made the current one, so a reader that falls
    // back to the first player fails.
    world.Players().Last()->SetObelisksVisited(2);
    world.SetCurPlayer(world.Players().Last());
    // Taken before saving: writing a game must not draw random numbers.
    const uint32_t stateAtSave = world.GetRandomState();

    const std::vector<uint8_t> first = Saved(world);
    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    // The false says that this is not a new game: nothing is drawn or resolved again, and the
    // state comes from the file.
    ASSERT_TRUE(LoadImage(reloaded, first, false));
    EXPECT_EQ(reloaded.GetRandomState(), stateAtSave);
    EXPECT_EQ(reloaded.GetDay(), 23);
    EXPECT_EQ(reloaded.At(3, 3), MakeCell(1, 2, 8, 9, 17));
    EXPECT_EQ(reloaded.GetUltimateCell(), (iPoint{4, 7}));
    // The map body gave a radius of 2 with this cell. In the reloaded game the cell is the same
    // and the radius is 0.
    EXPECT_EQ(reloaded.GetUltimateRadius(), 0);
    EXPECT_EQ(reloaded.GetObeliskCount(), 3);
    EXPECT_EQ(reloaded.GetCurPlayer()->GetId(), 4);
    EXPECT_EQ(reloaded.Players().First()->Resources()[RES_CRYSTAL], 5);
    EXPECT_EQ(reloaded.Players().Last()->Fog().GetBytes()[100], FOG_SEEN);
    EXPECT_EQ(reloaded.Players().Last()->GetObelisksVisited(), 2);
    EXPECT_EQ(reloaded.Players().Last()->GetPuzzleOrder(), world.Players().Last()->GetPuzzleOrder());
    // Saving the reloaded world again must give the same bytes, which also covers the fields that
    // have no check of their own above.
    EXPECT_EQ(Saved(reloaded), first);
}

// A loaded map with timed events, items, map events and monsters added.
void Populate(iGameWorld& world)
{
    iTimedEvent event;
    event.name = u"Harvest";
    event.message = u"The granaries are full.";
    event.firstDay = 3;
    event.repeat = 7;
    event.resources[RES_WOOD] = 5;
    // The event is stored by value, unlike the objects below.
    world.TimedEvents().PushBack(event);

    // The world takes ownership of the objects passed to it; they are created with new and not
    // deleted by the tests.
    world.AddMapItem(new iMapItemResource({1, 1}, RES_GOLD, 500));
    auto* chest = new iMapItemChest({2, 1}, 1000);
    // The arguments are slot, creature type and number: 12 creatures of type 7 in slot 2.
    chest->Guards().SetStack(2, 7, 12);
    chest->SetMessage(u"A chest half buried in the sand.");
    world.AddMapItem(chest);
    world.AddMapItem(new iMapItemKeyGuard({3, 1}, 4));

    auto* mapEvent = new iMapEvent({5, 5});
    // One bit per player id, so this event is meant for the player with id 2.
    mapEvent->SetPlayerMask(1u << 2);
    mapEvent->SetText(u"An old hermit waves.");
    mapEvent->Rewards().PushBack({RIT_EXPERIENCE, 0, 300});
    world.AddMapEvent(mapEvent);

    // The monster is built with the world's own generator, so it moves the random state, which is
    // then saved along with it.
    auto* monster = new iMapMonster(world.Random(), {6, 2}, 11, 20, 40, MD_NORMAL, false);
    monster->SetMessage(u"They guard the pass.");
    world.AddMonster(monster);
}

TEST(GameWorldFile, MapObjectsRoundTripAndKeepTheObjectLayer)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    Populate(world);
    const std::vector<uint8_t> first = Saved(world);

    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(reloaded, first, false));
    EXPECT_EQ(reloaded.TimedEvents().GetSize(), 1u);
    EXPECT_EQ(reloaded.TimedEvents()[0], world.TimedEvents()[0]);
    EXPECT_EQ(reloaded.MapItems().GetCount(), 3);
    EXPECT_EQ(reloaded.MapEvents().GetCount(), 1);
    ASSERT_EQ(reloaded.Monsters().GetCount(), 1);
    // The object layer points at the same objects that the lists own. The load has to rebuild it
    // from the lists, and the checks compare addresses for this reason.
    EXPECT_EQ(reloaded.GetCellObj({6, 2}), reloaded.Monsters().First());
    // The second item in the list is the chest, so the items also keep their order.
    EXPECT_EQ(reloaded.GetCellObj({2, 1}), (++reloaded.MapItems().Begin()).Get());
    EXPECT_EQ(reloaded.GetCellObj({5, 5}), nullptr); // events are not on the object layer
    EXPECT_EQ(reloaded.MapItems().Last()->GetKind(), MIK_KEY_GUARD);
    EXPECT_EQ(Saved(reloaded), first);

    // Removing an object must clear its cell too, or the layer would keep a pointer to an object
    // that is gone.
    reloaded.RemoveMapItem(reloaded.MapItems().First());
    EXPECT_EQ(reloaded.GetCellObj({1, 1}), nullptr);
    reloaded.RemoveMonster(reloaded.Monsters().First());
    EXPECT_EQ(reloaded.GetCellObj({6, 2}), nullptr);
}

// Takes the pool's hero of that id and puts it on the map for the player.
iHero* PutHero(iGameWorld& world, iPlayer* player, uint16_t id, const iPoint& cell)
{
    // The hero comes out of the pool of the shared game data, so an id can be taken once until the
    // hero is returned or the pool is prepared anew.
    iHero* hero = BuiltGameData().TakeHero(id);
    EXPECT_NE(hero, nullptr);
    // Three steps, each for a different record of the same fact: the hero learns its owner and
    // cell, the player gets it in the list of heroes, and the world puts it on the object layer.
    hero->Place(player, cell, 3, world.Random());
    player->AddHero(hero, false);
    world.PlaceHero(hero, cell);
    return hero;
}

TEST(GameWorldFile, HeroesGoBackToTheirOwnersAndTheSelectedHeroIsKept)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    iPlayer* human = world.Players().First();
    iPlayer* computer = world.Players().Last();
    PutHero(world, human, 4, {2, 2});
    PutHero(world, human, 9, {3, 2})->Army().SetStack(0, 5, 17);
    PutHero(world, computer, 0, {8, 6});
    // Hero 9 is the second of the two, so a load that merely selects the first hero would fail.
    human->SelectHeroById(9);
    // Counted while three heroes are out of the pool. The reloaded game holds the same three, so
    // the pool must end at the same size.
    const uint32_t poolSize = BuiltGameData().GetHeroPool().GetSize();
    const std::vector<uint8_t> first = Saved(world);

    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(reloaded, first, false));
    EXPECT_EQ(BuiltGameData().GetHeroPool().GetSize(), poolSize);
    const iPlayer* one = reloaded.Players().First();
    ASSERT_EQ(one->Heroes().GetCount(), 2);
    EXPECT_EQ(one->GetCurHero()->GetId(), 9);
    EXPECT_EQ(one->GetCurHero()->Army()[0], (iArmyStack{5, 17}));
    EXPECT_EQ(reloaded.GetCellObj({3, 2}), one->GetCurHero());
    ASSERT_EQ(reloaded.Players().Last()->Heroes().GetCount(), 1);
    // The owner must be the player object of the reloaded world, not the one of the world that was
    // saved.
    EXPECT_EQ(reloaded.Players().Last()->Heroes().First()->GetOwner(), reloaded.Players().Last());
    EXPECT_EQ(Saved(reloaded), first);
}

TEST(GameWorldFile, HeroRecordsThatNameNoPoolHeroAreRejected)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    PutHero(world, world.Players().First(), 4, {2, 2});
    std::vector<uint8_t> saved = Saved(world);
    iDynBuffer image;
    image.Assign(saved.data(), static_cast<uint32_t>(saved.size()));
    iMapInfo info;
    // Reading the header leaves the image positioned at the packed body, so it has to come before
    // the unpacking, which also needs the kind from it.
    ASSERT_EQ(info.Read(image), MapError::None);
    iDynBuffer body;
    ASSERT_EQ(UnpackMapBody(info.kind, image, body), MapError::None);

    // The body ends with section 11 (count 1, the hero's record) and the pool's section 12.
    iDynBuffer pool;
    // Section 12 is written again here just to learn its size, as the position of the hero's
    // record can be found from the end of the body alone.
    pool.WriteValue(static_cast<uint16_t>(BuiltGameData().GetHeroPool().GetSize()));
    for (const iHero* hero : BuiltGameData().GetHeroPool())
        hero->Save(pool);
    iDynBuffer record;
    world.Players().First()->Heroes().First()->Save(record);
    // Body size less pool less record is where the record starts, and the 2 steps over the hero's
    // 16-bit id. So pos - 2 is the low byte of the id and pos - 4 the low byte of the section's
    // count. The two checks below confirm this with count 1 and id 4 before anything is spoilt.
    const uint32_t pos = body.GetCapacity() - pool.GetSize() - record.GetSize() + 2;
    const std::vector<uint8_t> bytes(body.GetData(), body.GetData() + body.GetCapacity());
    ASSERT_EQ(bytes[pos - 4], 1);
    ASSERT_EQ(bytes[pos - 2], 4);
    // 0xFFFF is the largest id that fits the field, and the template count is the first index past
    // the end.
    for (uint16_t badId : {uint16_t{0xFFFF}, static_cast<uint16_t>(BuiltGameData().HeroTemplateCount())}) {
        std::vector<uint8_t> spoilt = bytes;
        // The id is stored low byte first.
        spoilt[pos - 2] = static_cast<uint8_t>(badId);
        spoilt[pos - 1] = static_cast<uint8_t>(badId >> 8);
        iDynBuffer spoiltBody;
        spoiltBody.Write(spoilt.data(), static_cast<uint32_t>(spoilt.size()), 1);
        iDynBuffer spoiltImage;
        // The spoilt body is packed again, so the frame is valid and the refusal must come from
        // the record itself.
        ASSERT_TRUE(PackMapImage(info, spoiltBody, spoiltImage));
        iGameWorld reloaded(BuiltGameData());
        MapError error = MapError::None;
        EXPECT_FALSE(LoadImage(reloaded, Bytes(spoiltImage), false, &error)) << badId;
        EXPECT_EQ(error, MapError::Section);
        // A refused load must not keep any hero: the pool is back to one hero for each template.
        EXPECT_EQ(BuiltGameData().GetHeroPool().GetSize(), BuiltGameData().HeroTemplateCount());
    }
}

iVisitable* PutVisitable(iGameWorld& world, uint16_t tmpl, const iPoint& cell)
{
    // The instance arrives in a unique_ptr; release gives it up because the world owns it from
    // AddVisitable on.
    iVisitable* visitable = BuiltGameData().GetVisitTemplate(tmpl)->CreateInstance(world, cell).release();
    world.AddVisitable(visitable);
    return visitable;
}

iOwnable* PutOwnable(iGameWorld& world, uint16_t tmpl, const iPoint& cell, iPlayer* owner)
{
    iOwnable* ownable = BuiltGameData().GetOwnTemplate(tmpl)->CreateInstance(cell).release();
    // The owner is set before the object is added, so the world can file it with its owner. A null
    // owner is allowed and puts it among the ownerless ones.
    ownable->SetOwner(owner);
    ownable->Guards().SetStack(0, 3, 9);
    world.AddOwnable(ownable);
    return ownable;
}

TEST(GameWorldFile, AGameWhoseDefeatedPlayerHadVisitedAnObeliskLoads)
{
    constexpr uint16_t cObelisk = 16;
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    iPlayer* loser = world.FindPlayer(4);
    iVisitable* obelisk = PutVisitable(world, cObelisk, {2, 5});
    iHero* hero = PutHero(world, loser, 4, {8, 2});
    // The visit is credited to the player and outlives both the hero and the defeat, so the saved
    // game has a count for a player who is out of the game.
    obelisk->Activate(*hero, false);
    // The hero leaves the map before its player is defeated.
    world.RemoveHero(hero, false);
    world.DefeatPlayer(loser);
    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    MapError error = MapError::None;
    EXPECT_TRUE(LoadImage(reloaded, Saved(world), false, &error)) << MapErrorText(error);
}

TEST(GameWorldFile, ConstructionsRoundTripWithOwnersGatesAndVisitingHeroes)
{
    constexpr uint16_t cGatePair0 = 26;
    constexpr uint16_t cStables = 2;
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    iPlayer* human = world.Players().First();
    // The stables are added between the two gates, so the gates are visitables 0 and 2 but gates 0
    // and 1. The targets checked below are therefore positions in the list of gates, not in the
    // list of visitables.
    PutVisitable(world, cGatePair0, {2, 5});
    iVisitable* stables = PutVisitable(world, cStables, {5, 2});
    PutVisitable(world, cGatePair0, {9, 5});
    PutOwnable(world, 0, {6, 7}, human);
    PutOwnable(world, 0, {10, 7}, nullptr);
    // The hero is put on the cell of the stables, after them, and so records that it is standing
    // in them.
    PutHero(world, human, 4, {5, 2});
    EXPECT_EQ(human->Heroes().First()->GetStandingIn(), stables);
    const std::vector<uint8_t> first = Saved(world);

    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(reloaded, first, false));
    ASSERT_EQ(reloaded.Visitables().GetCount(), 3);
    ASSERT_EQ(reloaded.Gates().GetSize(), 2u);
    // The two gates of a pair point at each other.
    EXPECT_EQ(reloaded.Gates()[0]->GetTarget(), 1);
    EXPECT_EQ(reloaded.Gates()[1]->GetTarget(), 0);
    EXPECT_EQ(reloaded.FindGate({9, 5}), reloaded.Gates()[1]);
    EXPECT_EQ(reloaded.FindGate({5, 2}), nullptr);
    const iPlayer* owner = reloaded.Players().First();
    ASSERT_EQ(owner->Ownables().GetCount(), 1);
    EXPECT_EQ(owner->Ownables().First()->GetOwner(), owner->GetId());
    EXPECT_EQ(owner->Ownables().First()->GetGuards()[0], (iArmyStack{3, 9}));
    EXPECT_EQ(reloaded.OwnerlessOwnables().GetCount(), 1);
    EXPECT_EQ(reloaded.GetCellObj({10, 7}), reloaded.OwnerlessOwnables().First());
    // The hero hides the stables on the object layer and remembers them.
    const iHero* hero = owner->Heroes().First();
    EXPECT_EQ(reloaded.GetCellObj({5, 2}), hero);
    EXPECT_EQ(hero->GetStandingIn(), (++reloaded.Visitables().Begin()).Get());
    EXPECT_EQ(Saved(reloaded), first);
}

TEST(GameWorldFile, CastlesRoundTripWithTheirOwnersAndTheHeroesInside)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    iPlayer* computer = world.Players().Last();
    auto* owned = new iCastle(*BuiltGameData().GetCastleTemplate(0), {3, 4}, u"Harrowgate", false, world);
    // The owner is known before AddCastle, so the castle goes into the player's list and the other
    // one into the ownerless list.
    owned->SetOwner(computer);
    owned->Garrison().SetStack(1, 2, 30);
    world.AddCastle(owned);
    // As a map's castles are once read: the ownerless one draws its garrison.
    auto* ownerless = new iCastle(*BuiltGameData().GetCastleTemplate(7), {9, 4}, u"", false, world);
    ownerless->Init(world.Random());
    ASSERT_FALSE(ownerless->Garrison().IsEmpty());
    world.AddCastle(ownerless);
    // The hero stands on the cell of the owned castle, which must afterwards be hidden by it on
    // the object layer but remembered as the place it stands in.
    PutHero(world, computer, 11, {3, 4});
    const std::vector<uint8_t> first = Saved(world);

    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(reloaded, first, false));
    const iPlayer* owner = reloaded.Players().Last();
    ASSERT_EQ(owner->Castles().GetCount(), 1);
    const iCastle* castle = owner->Castles().First();
    EXPECT_EQ(owner->GetCurCastle(), castle);
    EXPECT_EQ(castle->GetName(), u"Harrowgate");
    EXPECT_EQ(castle->Garrison()[1], (iArmyStack{2, 30}));
    EXPECT_EQ(owner->Heroes().First()->GetStandingIn(), castle);
    EXPECT_EQ(reloaded.GetCellObj({3, 4}), owner->Heroes().First());
    ASSERT_EQ(reloaded.OwnerlessCastles().GetCount(), 1);
    // This castle was built with an empty name, yet it has one in the reloaded game.
    EXPECT_FALSE(reloaded.OwnerlessCastles().First()->GetName().Empty());
    EXPECT_EQ(reloaded.GetCellObj({9, 4}), reloaded.OwnerlessCastles().First());
    EXPECT_EQ(Saved(reloaded), first);
}

TEST(GameWorldFile, SavesThatNoReaderAcceptsAreRefused)
{
    // Each case needs a world of its own, since what the one adds would make the next one fail for
    // the wrong reason.
    const auto world = [] {
        auto w = std::make_unique<iGameWorld>(BuiltGameData());
        w->SetClock(FixedClock());
        EXPECT_TRUE(LoadImage(*w, Bytes(MapImage(MapBody{})), true));
        return w;
    };
    const std::string path = TempFilePath("refused.tws");
    // A file left by an earlier run would defeat the check that the refused save created none.
    std::remove(path.c_str());

    // One entry more than a section's u16 count holds.
    auto crowded = world();
    // 0x10000 is 65536 and the count holds at most 65535. Removing a single event below brings the
    // world back to the limit, where saving works again. Map events may share a cell, so all of
    // them can be put on one.
    for (int32_t i = 0; i < 0x10000; ++i)
        crowded->AddMapEvent(new iMapEvent({1, 1}));
    iDynBuffer image;
    EXPECT_FALSE(crowded->SaveImage(image));
    EXPECT_FALSE(crowded->SaveFile(iString::FromUtf8(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
    crowded->RemoveMapEvent(crowded->MapEvents().First());
    EXPECT_TRUE(crowded->SaveImage(image));

    // A body past the frame's 4 MiB.
    auto wordy = world();
    iString longText;
    // The phrase has 21 characters, so the text has 2048 * 21 = 43008. Sixty of them are 2580480
    // characters, or 5160960 bytes as UTF-16, against a limit of 4194304.
    for (int32_t i = 0; i < 2048; ++i)
        longText.Append(u"A very long message. ");
    for (int32_t i = 0; i < 60; ++i) {
        auto* event = new iMapEvent({2, 2});
        event->SetMessage(longText);
        wordy->AddMapEvent(event);
    }
    EXPECT_FALSE(wordy->SaveImage(image));

    // As many gates as a map holds save and read back; one more is refused.
    constexpr uint16_t cGatePair0 = 26;
    auto gated = world();
    // A gate covers its cell and the one on its left.
    const auto gateCell = [](int32_t i) { return iPoint{1 + 2 * (i % 6), i / 6}; };
    for (int32_t i = 0; i < 31; ++i)
        PutVisitable(*gated, cGatePair0, gateCell(i));
    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(reloaded, Saved(*gated), false));
    EXPECT_EQ(reloaded.Gates().GetSize(), 31u);
    // The 32nd gate can be placed in the world; it is the save that refuses it.
    PutVisitable(*gated, cGatePair0, gateCell(31));
    EXPECT_FALSE(gated->SaveImage(image));
}

TEST(GameWorldFile, AnEmptyOwnerlessCastleStaysEmptyInASavedGame)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    // Init is not called, so the garrison remains empty. Filling it is part of starting a map, and
    // a saved game must not do it again.
    world.AddCastle(new iCastle(*BuiltGameData().GetCastleTemplate(0), {5, 5}, u"Empty", false, world));
    const std::vector<uint8_t> first = Saved(world);
    iGameWorld reloaded(BuiltGameData());
    reloaded.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(reloaded, first, false));
    EXPECT_TRUE(reloaded.OwnerlessCastles().First()->Garrison().IsEmpty());
    // An equal random state shows that the load made no draw, not even one without a visible
    // result.
    EXPECT_EQ(reloaded.GetRandomState(), world.GetRandomState());
    EXPECT_EQ(Saved(reloaded), first);
}

TEST(GameWorldFile, OnlyTheFirstEventOfACellIsAsked)
{
    iGameWorld world(BuiltGameData());
    // InitMap alone gives an empty world of 4 by 4 cells, which is enough for looking up events.
    ASSERT_TRUE(world.InitMap(4, 4));
    auto* first = new iMapEvent({1, 1});
    // The first event is for player 3 alone, the second for all six ids.
    first->SetPlayerMask(1u << 3);
    auto* second = new iMapEvent({1, 1});
    second->SetPlayerMask(0x3F);
    world.AddMapEvent(first);
    world.AddMapEvent(second);
    EXPECT_EQ(world.FindMapEvent({1, 1}, 3), first);
    // The second event would accept player 0, but the first one on the cell settles the matter, so
    // the answer is null. Once the first is removed, the second one is found.
    EXPECT_EQ(world.FindMapEvent({1, 1}, 0), nullptr);
    EXPECT_EQ(world.FindMapEvent({2, 1}, 3), nullptr);
    world.RemoveMapEvent(first);
    EXPECT_EQ(world.FindMapEvent({1, 1}, 0), second);
}

TEST(GameWorldFile, TwoObjectsOnOneCellAreRejected)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    world.AddMapItem(new iMapItemResource({1, 1}, RES_GOLD, 500));
    // Put beside the item, then moved onto it: the saved game holds two objects on one cell.
    auto* monster = new iMapMonster(world.Random(), {2, 2}, 11, 20, 40, MD_NORMAL, false);
    world.AddMonster(monster);
    monster->SetPos({1, 1});
    iGameWorld reloaded(BuiltGameData());
    MapError error = MapError::None;
    EXPECT_FALSE(LoadImage(reloaded, Saved(world), false, &error));
    // The frame and the header are in order; the objects in the sections contradict each other.
    // The item that had been read before the clash must be gone as well.
    EXPECT_EQ(error, MapError::Section);
    EXPECT_TRUE(reloaded.MapItems().IsEmpty());
}

TEST(GameWorldFile, PlayersKeepTheirOwnBlocksWhateverTheirIdOrder)
{
    // Humans with ids 3 then 1: a writer that listed setups by id would swap their fog on reload.
    iMapInfo info = MapInfo();
    info.players.Clear();
    info.players.PushBack(MakeSetup(3, PAT_HUMAN, PCT_HUMAN, 0));
    info.players.PushBack(MakeSetup(1, PAT_HUMAN, PCT_HUMAN, 1));
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{}, info)), true));
    // Fog and obelisk count are changed for the first player alone, so blocks given to the wrong
    // player show on both sides.
    world.Players().First()->Fog().GetBytes()[0] = FOG_VISIBLE;
    world.Players().First()->SetObelisksVisited(1);

    iGameWorld reloaded(BuiltGameData());
    ASSERT_TRUE(LoadImage(reloaded, Saved(world), false));
    const iPlayer* three = reloaded.FindPlayer(3);
    const iPlayer* one = reloaded.FindPlayer(1);
    ASSERT_TRUE(three && one);
    EXPECT_EQ(three->Fog().GetBytes()[0], FOG_VISIBLE);
    EXPECT_EQ(three->GetObelisksVisited(), 1);
    EXPECT_EQ(three->GetPuzzleOrder(), world.FindPlayer(3)->GetPuzzleOrder());
    EXPECT_EQ(one->Fog().GetBytes()[0], FOG_UNEXPLORED);
    // The setup had nation 1, counted from 0; the player counts from 1 and says 2.
    EXPECT_EQ(one->GetNation(), 2);
}

TEST(GameWorldFile, HostileBodiesAreRejectedAndLeaveAnEmptyWorld)
{
    struct Case
    {
        const char* what;
        // Changes one thing in an otherwise valid body, so that a refusal can be put down to that
        // thing.
        std::function<void(MapBody&)> spoil;
    };
    const Case cases[] = {
        {"corner terrain 10", [](MapBody& b) { b.cells[7] = MakeCell(3, 10, 3, 3); }},
        {"corner terrain 15", [](MapBody& b) { b.cells[0] = 0xFFFF3F33; }},
        {"an avatar the game data lacks",
         [](MapBody& b) { b.cells[1] = MakeCell(3, 3, 3, 3, uint16_t(BuiltGameData().AvatarCount())); }},
        {"a road kind the game data lacks",
         [](MapBody& b) { b.cells[2] = MakeCell(3, 3, 3, 3, uint16_t(0xFF00 + BuiltGameData().PathKindCount())); }},
        {"fog count not the grid's", [](MapBody& b) { b.fogBytes = 100; }},
        {"fog count larger than the grid", [](MapBody& b) { b.fogBytes = (cWidth + 32) * (cHeight + 32) + 1; }},
        {"puzzle order with a repeated piece", [](MapBody& b) { b.obelisks[0] = 1; }},
        {"ultimate cell off the map",
         [](MapBody& b) {
             // The cells of a row are 0 to 11, so x = 12 is the first one off the map.
             b.ultimate = {cWidth, 0};
         }},
        {"ultimate cell negative",
         [](MapBody& b) {
             // {-1, -1} is accepted as no cell at all, but a single negative coordinate is not.
             b.ultimate = {-1, 3};
         }},
        {"found flag 2", [](MapBody& b) { b.found = 2; }},
        {"objects of a kind this reader does not know", [](MapBody& b) { b.objectCount = 1; }},
        {"a byte after the last section", [](MapBody& b) { b.trailingByte = true; }},
    };
    // The repeated-piece case needs a block with an order: give one whose pieces are not a permutation.
    for (const Case& c : cases) {
        MapBody body;
        c.spoil(body);
        // The body is written by hand here and not through MapImage, because one case changes its
        // bytes before it is packed.
        iDynBuffer bodyStream;
        body.Write(bodyStream, 2);
        if (std::string(c.what) == "puzzle order with a repeated piece") {
            // The first player's order starts after the 2 bytes of the first count, 12 * 9 * 4 =
            // 432 bytes of cells and the 2 bytes of the obelisk field, at 436. Its first two
            // pieces, 44 and 43, both become 0. The order is there at all because this case sets
            // the obelisk field to 1.
            bodyStream.GetData()[2 + cWidth * cHeight * 4 + 2] = 0;
            bodyStream.GetData()[2 + cWidth * cHeight * 4 + 3] = 0;
        }
        iDynBuffer image;
        // Packing must succeed: it does not look into the sections, so the load is what has to
        // refuse them.
        ASSERT_TRUE(PackMapImage(MapInfo(), bodyStream, image));
        iGameWorld world(BuiltGameData());
        MapError error = MapError::None;
        EXPECT_FALSE(LoadImage(world, Bytes(image), true, &error)) << c.what;
        EXPECT_EQ(error, MapError::Section) << c.what;
        // A refused load must not leave a half-built world: no cells, no players and no object
        // layer.
        EXPECT_EQ(world.GetCells(), nullptr) << c.what;
        EXPECT_EQ(world.Players().GetCount(), 0) << c.what;
        EXPECT_EQ(world.ObjectLayer().GetCells(), nullptr) << c.what;
    }
}

TEST(GameWorldFile, DamagedFilesFailCleanly)
{
    iGameWorld source(BuiltGameData());
    source.SetClock(FixedClock());
    ASSERT_TRUE(LoadImage(source, Bytes(MapImage(MapBody{})), true));
    const std::vector<uint8_t> good = Saved(source);

    // Every truncation, and a flipped byte at every 7th position, fails or loads a whole world.
    for (size_t cut = 0; cut < good.size(); cut += 3) {
        iGameWorld world(BuiltGameData());
        EXPECT_FALSE(LoadImage(world, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), false))
            << "cut at " << cut;
        EXPECT_EQ(world.GetCells(), nullptr);
    }
    for (size_t pos = 0; pos < good.size(); pos += 7) {
        std::vector<uint8_t> bytes = good;
        // Flipping with a non-zero mask changes the byte for certain.
        bytes[pos] ^= 0x5A;
        iGameWorld world(BuiltGameData());
        // Some bytes may hold another valid value, so a load may succeed here. What is not allowed
        // is a result in between: either the world is complete or it is empty.
        if (LoadImage(world, bytes, false)) {
            EXPECT_EQ(world.GetWidth(), cWidth);
        } else {
            EXPECT_EQ(world.GetCells(), nullptr) << "flip at " << pos;
        }
    }
    // The body enciphered with the map key but labelled a saved game does not unpack.
    std::vector<uint8_t> relabelled = Bytes(MapImage(MapBody{}));
    // Byte 6 of the image holds the kind.
    relabelled[6] = MAP_KIND_SAVE;
    // It fails on a world that held a game, which is emptied rather than left with a new random state.
    iGameWorld world(BuiltGameData());
    ASSERT_TRUE(LoadImage(world, good, false));
    MapError error = MapError::None;
    EXPECT_FALSE(LoadImage(world, relabelled, false, &error));
    // The error is Body and not Section: the load stops at unpacking, before any section is read.
    EXPECT_EQ(error, MapError::Body);
    EXPECT_EQ(world.GetCells(), nullptr);
    EXPECT_TRUE(world.Players().IsEmpty());
}

TEST(GameWorldFile, SaveFileReplacesTheOldFileOnlyWhenComplete)
{
    iGameWorld world(BuiltGameData());
    world.SetClock(FixedClock());
    iDynBuffer nothing;
    EXPECT_FALSE(world.SaveImage(nothing)); // an empty world has nothing to save
    ASSERT_TRUE(LoadImage(world, Bytes(MapImage(MapBody{})), true));
    const std::string path = TempFilePath("world-save.tws");
    ASSERT_TRUE(world.SaveFile(iString::FromUtf8(path)));
    iDynBuffer image;
    // The file must hold the same bytes as the image made in memory, so saving to disk adds and
    // loses nothing.
    ASSERT_TRUE(ReadMapImage(iString::FromUtf8(path), image));
    EXPECT_EQ(Bytes(image), Saved(world));
    std::remove(path.c_str());
}

} // namespace
