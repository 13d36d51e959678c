// SPDX-License-Identifier: GPL-3.0-or-later
// The scenarios the game ships: each is what the scenario list says of it, together they cover the map sizes,
// every nation and a hot-seat game, and on every map each player can walk to every castle.
#include "WorldTestData.h"
#include "world/iCastle.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

bool StartMap(iGameWorld& world, const std::string& path)
{
    world.SetClock({[] { return 99u; }, [] { return 220'000'000u; }});
    iDynBuffer image;
    return ReadMapImage(iString::FromUtf8(path), image) && LoadWorldImage(world, image, true);
}

struct iPlayerCase
{
    int32_t colour;
    int32_t nation; // of its castle, 0 Citadel to 5 Necropolis
    int32_t type;   // PT_HUMAN or PT_COMPUTER at the start
};

struct iScenarioCase
{
    const char* file;
    int32_t side;
    int32_t sizeClass;
    int32_t mode;
    bool even; // the players' lands are turns or mirror images of each other
    std::vector<iPlayerCase> players;
};

int32_t Distance(const iPoint& a, const iPoint& b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// What lies within a few days' walk of a castle: mines and other ownables not yet the player's, and
// pick-up items.
struct iNearby
{
    int32_t ownables = 0;
    int32_t items = 0;

    bool operator==(const iNearby& other) const { return ownables == other.ownables && items == other.items; }
};

iNearby Nearby(iGameWorld& world, const iPoint& castle)
{
    constexpr int32_t cReach = 16;
    iNearby nearby;
    for (const iOwnable& ownable : world.OwnerlessOwnables()) {
        nearby.ownables += Distance(ownable.GetPos(), castle) <= cReach;
    }
    for (const iMapItem& item : world.MapItems()) {
        nearby.items += Distance(item.GetPos(), castle) <= cReach;
    }
    return nearby;
}

TEST(ScenarioCatalogue, EachScenarioIsWhatItsListingPromises)
{
    const iScenarioCase cases[] = {
        {"ford_of_tarn.twm", 36, 0, GM_SINGLE, false, {{0, 0, PT_HUMAN}, {2, 5, PT_COMPUTER}}},
        {"four_banners.twm",
         72,
         1,
         GM_SINGLE,
         false,
         {{0, 0, PT_HUMAN}, {1, 2, PT_COMPUTER}, {2, 4, PT_COMPUTER}, {5, 3, PT_COMPUTER}}},
        {"hollow_crown.twm",
         144,
         3,
         GM_SINGLE,
         false,
         {{0, 0, PT_HUMAN},
          {1, 1, PT_COMPUTER},
          {2, 2, PT_COMPUTER},
          {3, 3, PT_COMPUTER},
          {4, 4, PT_COMPUTER},
          {5, 5, PT_COMPUTER}}},
        {"hollowmere.twm", 32, 0, GM_SINGLE, false, {{0, 1, PT_HUMAN}, {2, 2, PT_COMPUTER}}},
        {"split_crown.twm", 64, 1, GM_HOTSEAT, true, {{1, 4, PT_HUMAN}, {4, 5, PT_HUMAN}}},
        {"starfall_sea.twm",
         100,
         2,
         GM_SINGLE,
         true,
         {{0, 3, PT_HUMAN}, {2, 2, PT_COMPUTER}, {5, 1, PT_COMPUTER}, {4, 5, PT_COMPUTER}}},
    };
    for (const iScenarioCase& c : cases) {
        SCOPED_TRACE(c.file);
        iGameWorld world(BuiltGameData());
        ASSERT_TRUE(StartMap(world, std::string(TARNWICK_BUILT_MAPS) + "/" + c.file));
        EXPECT_EQ(world.GetWidth(), c.side);
        EXPECT_EQ(world.GetHeight(), c.side);
        EXPECT_EQ(world.GetMapSizeClass(), c.sizeClass);
        EXPECT_EQ(world.GetGameMode(), c.mode);
        EXPECT_GE(world.GetMapDescription().Length(), 200u) << "a description worth reading";
        ASSERT_EQ(world.Players().GetCount(), c.players.size());
        size_t i = 0;
        std::vector<iNearby> starts;
        for (const iPlayer& player : world.Players()) {
            const iPlayerCase& expected = c.players[i++];
            EXPECT_EQ(player.GetId(), expected.colour);
            EXPECT_EQ(player.GetType(), expected.type);
            // Every player starts with a castle of its nation, its hero inside, and something to take nearby.
            ASSERT_EQ(player.Castles().GetCount(), 1) << "player " << player.GetId();
            EXPECT_EQ(player.Castles().First()->GetNation(), expected.nation);
            EXPECT_EQ(player.GetNation(), expected.nation + 1);
            ASSERT_EQ(player.Heroes().GetCount(), 1);
            EXPECT_EQ(player.Heroes().First()->GetStandingIn(), player.Castles().First());
            starts.push_back(Nearby(world, player.Castles().First()->GetPos()));
            EXPECT_GE(starts.back().ownables, 1) << "nothing to take near player " << player.GetId();
            EXPECT_GE(starts.back().items, 3) << "little to pick up near player " << player.GetId();
        }
        // A fair map gives every player as much within reach as the others.
        for (const iNearby& start : starts) {
            EXPECT_TRUE(!c.even || start == starts.front())
                << start.ownables << " ownables and " << start.items << " items against " << starts.front().ownables
                << " and " << starts.front().items;
        }
    }
}

TEST(ScenarioCatalogue, TogetherTheyCoverTheSizesEveryNationAndAHotSeatGame)
{
    std::set<int32_t> sizes, nations;
    int32_t hotSeat = 0;
    const std::vector<std::string> maps = BuiltMapPaths();
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        iDynBuffer image;
        iMapInfo info;
        ASSERT_TRUE(ReadMapImage(iString::FromUtf8(path), image));
        ASSERT_EQ(info.Read(image), MapError::None);
        sizes.insert(info.sizeClass);
        int32_t humanOnly = 0;
        for (const iPlayerSetup& setup : info.players) {
            if (setup.allowed != PAT_COMPUTER && setup.nation < NATION_RANDOM) {
                nations.insert(setup.nation); // a nation a player can play
            }
            humanOnly += setup.allowed == PAT_HUMAN;
        }
        // A map for two or more at one table starts with all of them human.
        if (humanOnly >= 2) {
            ++hotSeat;
            EXPECT_EQ(info.CountHumanPlayers(), humanOnly);
        }
    }
    EXPECT_GE(maps.size(), 5u);
    for (int32_t size : {0, 1, 2, 3}) {
        EXPECT_EQ(sizes.count(size), 1u) << "no map of size class " << size;
    }
    EXPECT_EQ(nations, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_GE(hotSeat, 1);
}

// The cells a hero can walk to from a cell, eight ways, never through a construction: an entrance is where a
// walk ends.
std::vector<uint8_t> Walkable(const iGameWorld& world, const iPoint& from)
{
    const int32_t w = world.GetWidth(), h = world.GetHeight();
    std::vector<uint8_t> closed(static_cast<size_t>(w * h), 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            closed[y * w + x] = world.PassMap().At(x, y) <= 0;
        }
    }
    const auto close = [&](auto&& list) {
        for (const auto& construction : list) {
            closed[construction.GetPos().y * w + construction.GetPos().x] = 1;
        }
    };
    close(world.Visitables());
    close(world.OwnerlessOwnables());
    close(world.OwnerlessCastles());
    for (iPlayer& player : world.Players()) {
        close(player.Ownables());
        close(player.Castles());
    }
    std::vector<uint8_t> seen(closed.size(), 0);
    std::deque<iPoint> open{from};
    seen[from.y * w + from.x] = 1;
    while (!open.empty()) {
        const iPoint at = open.front();
        open.pop_front();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const iPoint next{at.x + dx, at.y + dy};
                if (next.x >= 0 && next.y >= 0 && next.x < w && next.y < h && !seen[next.y * w + next.x] &&
                    !closed[next.y * w + next.x]) {
                    seen[next.y * w + next.x] = 1;
                    open.push_back(next);
                }
            }
        }
    }
    return seen;
}

TEST(ScenarioCatalogue, EveryPlayerCanWalkToEveryCastle)
{
    for (const std::string& path : BuiltMapPaths()) {
        SCOPED_TRACE(path);
        iGameWorld world(BuiltGameData());
        ASSERT_TRUE(StartMap(world, path));
        world.BuildPassMap();
        const int32_t w = world.GetWidth();
        // A castle is entered from the cell to its right or the cell below it.
        const auto doors = [&](const iCastle& castle) {
            const iPoint at = castle.GetPos();
            std::vector<iPoint> ways;
            for (const iPoint& way : {iPoint{at.x + 1, at.y}, iPoint{at.x, at.y + 1}}) {
                if (way.x < world.GetWidth() && way.y < world.GetHeight() && world.PassMap().At(way.x, way.y) > 0) {
                    ways.push_back(way);
                }
            }
            return ways;
        };
        for (const iPlayer& player : world.Players()) {
            ASSERT_FALSE(player.Castles().IsEmpty());
            const std::vector<iPoint> out = doors(*player.Castles().First());
            ASSERT_FALSE(out.empty()) << "player " << player.GetId() << " cannot leave its castle";
            const std::vector<uint8_t> reach = Walkable(world, out.front());
            const auto expectReached = [&](auto&& castles) {
                for (const iCastle& castle : castles) {
                    bool reached = false;
                    for (const iPoint& way : doors(castle)) {
                        reached = reached || reach[way.y * w + way.x];
                    }
                    EXPECT_TRUE(reached) << "player " << player.GetId() << " cannot reach the castle at "
                                         << castle.GetPos().x << ", " << castle.GetPos().y;
                }
            };
            for (iPlayer& rival : world.Players()) {
                expectReached(rival.Castles());
            }
            expectReached(world.OwnerlessCastles());
        }
    }
}

} // namespace
