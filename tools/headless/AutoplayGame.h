// SPDX-License-Identifier: GPL-3.0-or-later
// iAutoplayGame: the driver's game: a world started from a map as a new game, played headless by computer
// players, and its answers to what the world asks of a game.
#pragma once

#include "world/iGameSink.h"
#include "world/iGameWorld.h"

#include <cstdint>
#include <string>

class iGameData;

class iAutoplayGame final : public iGameSink
{
public:
    // The world's generator starts from the seed. Every player is a computer player, unless passiveHumans keeps
    // the map's human players, who end each turn at once.
    iAutoplayGame(iGameData& data, uint32_t seed, bool passiveHumans);
    ~iAutoplayGame() override;
    iAutoplayGame(const iAutoplayGame&) = delete;
    iAutoplayGame& operator=(const iAutoplayGame&) = delete;

    // Loads the map as a game started from the map list; false with the reason when it does not load.
    bool Start(const iString& mapPath, std::string& error);
    // Plays ticks until the day counter reaches the day; false when that takes implausibly long (a turn that
    // never ends).
    bool PlayUntil(int32_t day);
    iGameWorld& World() { return m_world; }

    void StartBattle(iBattleInfo& info) override;
    // The game object tells the computer player whose turn it is.
    void OnHeroRemoved(iHero& hero) override;

private:
    iGameWorld m_world;
    uint32_t m_seed;
    bool m_passiveHumans;
};

// Loads a world from a whole map or saved-game image as the game start does: header, body, passability grid and
// the ultimate artifact; firstPlayer gets the player whose turn comes first. A new game can make every player a
// computer player.
bool LoadWorld(iGameWorld& world, iDynBuffer& image, bool newGame, uint32_t seed, bool allComputer,
               int32_t& firstPlayer, std::string& error);
// LoadWorld, then the first turn (timed events only for a new game).
bool StartWorld(iGameWorld& world, iDynBuffer& image, bool newGame, uint32_t seed, bool allComputer,
                std::string& error);

// A hash of the whole world: FNV-1a over its saved game.
uint32_t WorldHash(const iGameWorld& world);

// Saves the world, loads the saved game into a world of its own over the game data given (not the world's,
// whose hero pool must stay as it is) and compares the two worlds' hashes; true when they are the same.
bool CheckReload(const iGameWorld& world, iGameData& data, std::string& error);
