// SPDX-License-Identifier: GPL-3.0-or-later
// iAutoplayGame: the driver's game: a world started from a map as a new game, played headless by the
// stand-in turns, and its answers to what the world asks of a game.
#pragma once

#include "tools/headless/StandInTurn.h"
#include "world/iGameSink.h"
#include "world/iGameWorld.h"

#include <cstdint>
#include <string>

class iGameData;

class iAutoplayGame final : public iGameSink
{
public:
    // Every player's heroes are moved by the stand-in turns drawing from one generator seeded by seed; the
    // world's own generator starts from the seed too.
    iAutoplayGame(iGameData& data, uint32_t seed);
    ~iAutoplayGame() override;
    iAutoplayGame(const iAutoplayGame&) = delete;
    iAutoplayGame& operator=(const iAutoplayGame&) = delete;

    // Loads the map as a game started from the map list; false with the reason when it does not load.
    bool Start(const iString& mapPath, std::string& error);
    // Plays ticks until the day counter reaches the day; false when that takes implausibly long (a turn that
    // never ends).
    bool PlayUntil(int32_t day);
    iGameWorld& World() { return m_world; }

    void OnTurnStart(iPlayer& player, bool isActive) override;
    void StartBattle(iBattleInfo& info) override;

private:
    iGameWorld m_world;
    uint32_t m_random;
    // The turn of a human player, whom the driver moves as it moves the computer players.
    iStandInTurn m_humanTurn;
};

// Makes the driver's computer players, drawing from the generator.
iComputerPlayerMaker StandInPlayerMaker(uint32_t& random);

// Starts a world from a whole map or saved-game image as the game start does: header, body, passability grid,
// the ultimate artifact and the first turn (timed events only for a new game).
bool StartWorld(iGameWorld& world, iDynBuffer& image, bool newGame, uint32_t seed, std::string& error);

// A hash of the whole world: FNV-1a over its saved game.
uint32_t WorldHash(const iGameWorld& world);

// Saves the world, loads the saved game into a world of its own over the game data given (not the world's,
// whose hero pool must stay as it is) and saves that again; true when both saves are the same bytes.
bool SaveRoundTrips(const iGameWorld& world, iGameData& data, std::string& error);
