// SPDX-License-Identifier: GPL-3.0-or-later
// iAutoplayGame: loading, the tick loop, automatic battles, and the hash and reload checks.
#include "tools/headless/AutoplayGame.h"

#include "ai/iComputerPlayer.h"
#include "combat/iAutoBattle.h"
#include "shell/iDynBuffer.h"
#include "world/iGameData.h"

namespace {

// A tick of the world every 30 ms, as the game's main loop runs it (16.16 seconds).
constexpr int32_t cTick = 30 * 65536 / 1000;
// No day of a scenario needs this many ticks; a driver past it is stuck in a turn that never ends.
constexpr int64_t cMaxTicksPerDay = 1'000'000;

// Saved games carry a time stamp: a fixed one keeps the hash of a run the same from run to run.
iWorldClock FixedClock()
{
    return {[] { return 1u; }, [] { return 0u; }};
}

} // namespace

bool LoadWorld(iGameWorld& world, iDynBuffer& image, bool newGame, uint32_t seed, bool allComputer,
               int32_t& firstPlayer, std::string& error)
{
    iMapInfo info;
    if (const MapError header = info.Read(image); header != MapError::None) {
        error = MapErrorText(header);
        return false;
    }
    info.newGame = newGame ? 1 : 0;
    if (newGame && allComputer) {
        for (iPlayerSetup& setup : info.players) {
            setup.controller = PCT_COMPUTER;
        }
    }
    info.ArrangePlayers();
    if (newGame) {
        info.seed = seed != 0 ? seed : 1; // a map's 0 would take the clock
    }
    world.SetClock(FixedClock());
    world.SetComputerPlayerMaker(ComputerPlayerMaker());
    if (!world.Load(info, image)) {
        error = MapErrorText(world.GetLoadError());
        return false;
    }
    world.BuildPassMap();
    world.PlaceUltimateArt();
    firstPlayer = info.currentPlayer;
    return true;
}

bool StartWorld(iGameWorld& world, iDynBuffer& image, bool newGame, uint32_t seed, bool allComputer, std::string& error)
{
    int32_t firstPlayer = -1;
    if (!LoadWorld(world, image, newGame, seed, allComputer, firstPlayer, error)) {
        return false;
    }
    world.StartFirstTurn(firstPlayer, !newGame);
    return true;
}

uint32_t WorldHash(const iGameWorld& world)
{
    iDynBuffer image;
    world.SaveImage(image);
    uint32_t hash = 2166136261u;
    for (uint32_t i = 0; i < image.GetSize(); ++i) {
        hash = (hash ^ image.GetData()[i]) * 16777619u;
    }
    return hash;
}

bool CheckReload(const iGameWorld& world, iGameData& data, std::string& error)
{
    iDynBuffer saved;
    if (!world.SaveImage(saved)) {
        error = "the game cannot be saved";
        return false;
    }
    // The reloaded game is compared before its turn goes on: a computer player's turn start makes choices of
    // its own (a new digging goal may draw from the generator), since its plans are not saved.
    iGameWorld reloaded(data);
    iDynBuffer image;
    image.Assign(saved.GetData(), saved.GetSize());
    int32_t firstPlayer = -1;
    if (!LoadWorld(reloaded, image, false, 0, false, firstPlayer, error)) {
        error = "the saved game does not load: " + error;
        return false;
    }
    const bool same = WorldHash(reloaded) == WorldHash(world);
    reloaded.Clear(); // its heroes go back to the check's own pool
    if (!same) {
        error = "the reloaded game has another hash";
        return false;
    }
    return true;
}

iAutoplayGame::iAutoplayGame(iGameData& data, uint32_t seed, bool passiveHumans)
    : m_world(data), m_seed(seed), m_passiveHumans(passiveHumans)
{
    m_world.SetSink(this);
}

iAutoplayGame::~iAutoplayGame()
{
    m_world.Clear();
}

bool iAutoplayGame::Start(const iString& mapPath, std::string& error)
{
    iDynBuffer image;
    if (!ReadMapImage(mapPath, image)) {
        error = "cannot read " + mapPath.ToUtf8();
        return false;
    }
    return StartWorld(m_world, image, true, m_seed, !m_passiveHumans, error);
}

bool iAutoplayGame::PlayUntil(int32_t day)
{
    for (int64_t ticks = 0; m_world.GetDay() < day; ++ticks) {
        if (ticks > cMaxTicksPerDay * (day - m_world.GetDay())) {
            return false;
        }
        m_world.Process(cTick);
        if (const iPlayer* player = m_world.GetCurPlayer(); player && player->GetType() == PT_HUMAN) {
            m_world.NextPlayer(); // a passive human ends its turn at once
        }
    }
    return true;
}

void iAutoplayGame::StartBattle(iBattleInfo& info)
{
    // Nobody watches: every battle is fought by the combat AI for both sides, without a result dialog.
    FightAutoBattle(info);
}

void iAutoplayGame::OnHeroRemoved(iHero& hero)
{
    iPlayer* current = m_world.GetCurPlayer();
    if (current && current->GetType() == PT_COMPUTER) {
        static_cast<iAIPlayer*>(current)->OnHeroRemoved(hero);
    }
}
