// SPDX-License-Identifier: GPL-3.0-or-later
// Every scenario the game ships can be won: a hero of its first human player, given an army no guard can stand
// against, walks by the game's own rules (its routes, its travel points, its battles fought out) to every rival
// castle and hero, clearing the monsters and items that bar its way, until the game declares its victory. The
// rivals only end their turns.
#include "combat/iAutoBattle.h"
#include "world/GameTables.h"
#include "world/WorldTestData.h"
#include "world/iCastle.h"
#include "world/iGameSink.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The game's sink with every battle fought out at once, and the victory noted.
class ConquestSink final : public iGameSink
{
public:
    void StartBattle(iBattleInfo& info) override { FightAutoBattle(info); }
    void OnVictory() override { won = true; }

    bool won = false;
};

// Starts the map as a new game, as the game start does.
bool StartNewGame(iGameWorld& world, const std::string& path)
{
    world.SetClock({[] { return 99u; }, [] { return 220'000'000u; }});
    iDynBuffer image;
    iMapInfo info;
    if (!ReadMapImage(iString::FromUtf8(path), image) || info.Read(image) != MapError::None) {
        return false;
    }
    info.newGame = 1;
    info.ArrangePlayers();
    if (!world.Load(info, image)) {
        return false;
    }
    world.BuildPassMap();
    world.PlaceUltimateArt();
    world.StartFirstTurn(info.currentPlayer, false);
    return true;
}

// The creature type of most worth: seven stacks of it beat every guard and garrison of a scenario.
int32_t StrongestCreature()
{
    int32_t best = 0;
    for (int32_t type = 1; type < CREAT_COUNT; ++type) {
        best = gCreatureDesc[type].value > gCreatureDesc[best].value ? type : best;
    }
    return best;
}

// Where the rivals stand: their castles, and their heroes outside castles.
std::vector<iPoint> RivalCells(const iGameWorld& world, const iPlayer& conqueror)
{
    std::vector<iPoint> cells;
    for (const iPlayer& player : world.Players()) {
        if (&player == &conqueror) {
            continue;
        }
        for (const iCastle& castle : player.Castles()) {
            cells.push_back(castle.GetPos());
        }
        for (const iHero& hero : player.Heroes()) {
            if (!hero.GetStandingIn()) { // a hero in a castle is fought in its siege
                cells.push_back(hero.GetPos());
            }
        }
    }
    return cells;
}

// The route of least cost to any of the cells, if there is one.
std::optional<iPath> CheapestRoute(iHero& hero, const std::vector<iPoint>& cells)
{
    std::optional<iPath> best;
    for (const iPoint& cell : cells) {
        iPath route;
        if (hero.FindPath(route, cell) && (!best || route.TotalCost() < best->TotalCost())) {
            best = route;
        }
    }
    return best;
}

// Where the hero goes next: the nearest rival it can reach, else the monster or item it can reach that lies
// nearest to a rival (one that bars a pass or a road), else nowhere.
std::optional<iPath> NextRoute(iGameWorld& world, iHero& hero)
{
    const std::vector<iPoint> rivals = RivalCells(world, *hero.GetOwner());
    if (rivals.empty()) {
        return std::nullopt; // the game is won once the world takes note
    }
    if (std::optional<iPath> route = CheapestRoute(hero, rivals)) {
        return route;
    }
    std::vector<iPoint> obstacles;
    for (const iMapMonster& monster : world.Monsters()) {
        obstacles.push_back(monster.GetPos());
    }
    for (const iMapItem& item : world.MapItems()) {
        obstacles.push_back(item.GetPos());
    }
    const auto nearness = [&](const iPoint& cell) {
        int32_t nearest = INT32_MAX;
        for (const iPoint& rival : rivals) {
            nearest = std::min(nearest, ChebyshevDist(cell, rival));
        }
        return nearest;
    };
    std::sort(obstacles.begin(), obstacles.end(),
              [&](const iPoint& a, const iPoint& b) { return nearness(a) < nearness(b); });
    for (const iPoint& cell : obstacles) {
        iPath route;
        if (hero.FindPath(route, cell)) {
            return route;
        }
    }
    return std::nullopt;
}

// One turn of the conqueror: routes walked until the day's travel points run out.
void PlayConquerorTurn(iGameWorld& world, iHero& hero, const ConquestSink& sink)
{
    for (int32_t legs = 0; legs < 32 && !sink.won; ++legs) {
        const std::optional<iPath> route = NextRoute(world, hero);
        if (!route || hero.GetTravelPoints() < route->GetFirstStepCost()) {
            return;
        }
        hero.SetRoute(*route);
        hero.Step(); // the sink takes every step at once: the hero walks as far as it can today
        if (!hero.Route().IsEmpty()) {
            return; // out of travel points on the way
        }
    }
}

TEST(ScenarioConquest, EveryScenarioIsWonByTakingEveryRivalCastleAndHero)
{
    constexpr int32_t cMaxDays = 150;
    constexpr int32_t cTick = 30 * 65536 / 1000; // 30 ms in 16.16 seconds
    const int32_t strongest = StrongestCreature();
    for (const std::string& path : BuiltMapPaths()) {
        SCOPED_TRACE(std::filesystem::path(path).filename().string());
        ConquestSink sink;
        iGameWorld world(BuiltGameData());
        world.SetSink(&sink);
        ASSERT_TRUE(StartNewGame(world, path));
        iPlayer* conqueror = nullptr;
        for (iPlayer& player : world.Players()) {
            if (!conqueror && player.GetType() == PT_HUMAN) {
                conqueror = &player;
            }
        }
        ASSERT_NE(conqueror, nullptr);
        ASSERT_FALSE(conqueror->Heroes().IsEmpty());
        iHero& hero = *conqueror->Heroes().First();
        for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
            hero.Army().SetStack(slot, strongest, 500);
        }
        // The conqueror knows the whole map, as a player who has explored it.
        conqueror->Fog().RevealDisc({world.GetWidth() / 2, world.GetHeight() / 2},
                                    std::max(world.GetWidth(), world.GetHeight()));
        conqueror->MarkCostMapDirty();

        // Its rivals stand still, humans and computer players alike: they end their turns at once, so what is
        // tried is the map, not how well they defend it.
        while (!sink.won && world.GetDay() <= cMaxDays) {
            iPlayer* current = world.GetCurPlayer();
            ASSERT_NE(current, nullptr);
            if (current == conqueror) {
                PlayConquerorTurn(world, hero, sink);
            }
            world.NextPlayer();
            world.Process(cTick); // the defeats the turn brought
        }
        EXPECT_TRUE(sink.won) << "no victory in " << cMaxDays << " days; " << RivalCells(world, *conqueror).size()
                              << " rival castles and heroes left";
        ASSERT_EQ(world.Players().GetCount(), 1u);
        EXPECT_EQ(world.Players().First(), conqueror);
        world.SetSink(nullptr);
        world.Clear();
    }
}

} // namespace
