// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's stand-in for the computer player's rules: each hero in turn walks toward a reachable cell drawn
// from the driver's own generator, and then the turn ends.
#pragma once

#include "world/iAIPlayer.h"

#include <cstdint>

class iPlayer;

// One player's turn, one hero per tick.
class iStandInTurn
{
public:
    explicit iStandInTurn(uint32_t& random) : m_random(&random) {}

    void Begin() { m_next = 0; }
    // The next hero acts; once every hero has acted the turn ends (iGameWorld::NextPlayer).
    void Tick(iPlayer& player);

private:
    // Cells drawn for a hero without a route before it gives up for the day, each at most this far away.
    static constexpr int32_t cTries = 16;
    static constexpr int32_t cReach = 15;

    uint32_t* m_random;
    int32_t m_next = 0;
};

// A computer player that plays the stand-in turn.
class iStandInPlayer final : public iAIPlayer
{
public:
    iStandInPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation, uint32_t& random)
        : iAIPlayer(world, allowed, id, nation), m_turn(random)
    {
    }

    void Process(int32_t elapsed) override;
    void OnStartTurn(bool newWeek, bool skipTimedEvents) override;

private:
    iStandInTurn m_turn;
};
