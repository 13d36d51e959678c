// SPDX-License-Identifier: GPL-3.0-or-later
// iAutoplayGame: loading, the tick loop, automatic battles, and the hash and save checks.
#include "tools/headless/AutoplayGame.h"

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

iComputerPlayerMaker StandInPlayerMaker(uint32_t& random)
{
    return [&random](iGameWorld& world, int32_t allowed, int32_t id, int32_t nation) {
        return new iStandInPlayer(world, allowed, id, nation, random);
    };
}

bool StartWorld(iGameWorld& world, iDynBuffer& image, bool newGame, uint32_t seed, std::string& error)
{
    iMapInfo info;
    if (const MapError header = info.Read(image); header != MapError::None) {
        error = MapErrorText(header);
        return false;
    }
    info.newGame = newGame ? 1 : 0;
    info.ArrangePlayers();
    if (newGame) {
        info.seed = seed != 0 ? seed : 1; // a map's 0 would take the clock
    }
    world.SetClock(FixedClock());
    if (!world.Load(info, image)) {
        error = MapErrorText(world.GetLoadError());
        return false;
    }
    world.BuildPassMap();
    world.PlaceUltimateArt();
    world.StartFirstTurn(info.currentPlayer, !newGame);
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

bool SaveRoundTrips(const iGameWorld& world, iGameData& data, std::string& error)
{
    iDynBuffer first;
    if (!world.SaveImage(first)) {
        error = "the game cannot be saved";
        return false;
    }
    uint32_t unused = 1; // the reloaded game is only saved again, never played
    iGameWorld reloaded(data);
    reloaded.SetComputerPlayerMaker(StandInPlayerMaker(unused));
    iDynBuffer image;
    image.Assign(first.GetData(), first.GetSize());
    if (!StartWorld(reloaded, image, false, 0, error)) {
        error = "the saved game does not load: " + error;
        return false;
    }
    iDynBuffer second;
    if (!reloaded.SaveImage(second)) {
        error = "the reloaded game cannot be saved";
        return false;
    }
    if (second.GetSize() != first.GetSize() ||
        !std::equal(first.GetData(), first.GetData() + first.GetSize(), second.GetData())) {
        error = "the reloaded game saves to other bytes";
        return false;
    }
    return true;
}

iAutoplayGame::iAutoplayGame(iGameData& data, uint32_t seed)
    : m_world(data), m_random(seed ^ 0x9E3779B9u), m_humanTurn(m_random)
{
    m_world.SetSink(this);
    m_world.SetComputerPlayerMaker(StandInPlayerMaker(m_random));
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
    return StartWorld(m_world, image, true, m_random ^ 0x9E3779B9u, error);
}

bool iAutoplayGame::PlayUntil(int32_t day)
{
    for (int64_t ticks = 0; m_world.GetDay() < day; ++ticks) {
        if (ticks > cMaxTicksPerDay * (day - m_world.GetDay())) {
            return false;
        }
        m_world.Process(cTick);
        iPlayer* player = m_world.GetCurPlayer();
        if (player && player->GetType() == PT_HUMAN) {
            m_humanTurn.Tick(*player);
        }
    }
    return true;
}

void iAutoplayGame::OnTurnStart(iPlayer& player, bool)
{
    if (player.GetType() == PT_HUMAN) {
        m_humanTurn.Begin();
    }
}

void iAutoplayGame::StartBattle(iBattleInfo& info)
{
    // Nobody watches: every battle is fought by the combat AI for both sides, without a result dialog.
    FightAutoBattle(info);
}
