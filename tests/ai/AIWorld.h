// SPDX-License-Identifier: GPL-3.0-or-later
// A small running world for the computer player's tests: the rules' play world with computer players made by
// the computer player's maker, armies the test chooses, and a way to play a turn to its end.
#pragma once

#include "../world/PlayWorld.h"
#include "../world/TestArmy.h"

#include "ai/iComputerPlayer.h"
#include "world/GameTables.h"
#include "world/iArmy.h"
#include "world/iArtifactTemplate.h"
#include "world/iCastle.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace aiworld {

using playworld::cGrass;

// A tick of the world as the main loop runs it.
inline constexpr int32_t cTick = 30 * 65536 / 1000;

struct AIWorld : playworld::PlayWorld
{
    explicit AIWorld(int32_t width = 24, int32_t height = 24) : PlayWorld(width, height)
    {
        world.SetComputerPlayerMaker(ComputerPlayerMaker());
    }

    iComputerPlayer& Computer(int32_t id) { return static_cast<iComputerPlayer&>(Player(id, PCT_COMPUTER)); }

    // A hero of the player with the army and travel points given.
    iHero& ArmedHero(iPlayer& owner, iPoint cell, const iArmy& army, int32_t travelPoints = 1000)
    {
        iHero& hero = Hero(owner, cell, travelPoints);
        hero.Army() = army;
        return hero;
    }

    // An artifact of the value for the slot kind (0 head ... 8 miscellaneous) that changes no stat; its id.
    uint16_t Artifact(int32_t value, int32_t slotKind, int32_t minLevel = 0)
    {
        const uint16_t id = static_cast<uint16_t>(data.GetArtifacts().GetCount());
        data.AddArtifact(std::make_unique<iStatArtifact>(uint16_t(776 + id), uint16_t(0), value, slotKind, minLevel, -1,
                                                         0, iStatSet{}));
        return id;
    }

    // The cells of the rectangle (inclusive) made impassable, as mountains make them.
    void Wall(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                world.PassMap().At(x, y) = -1;
    }

    // The player's turn begins, with the sight and the danger map as the game has them.
    void BeginTurn(iPlayer& player)
    {
        for (iPlayer& p : world.Players())
            p.UpdateFog();
        world.StartFirstTurn(player.GetId(), true);
    }

    // Ticks of the world until the player's turn has passed; the count of ticks, or -1 after the limit.
    int32_t PlayTurn(iPlayer& player, int32_t limit = 20000)
    {
        const int32_t day = world.GetDay();
        for (int32_t tick = 1; tick <= limit; ++tick) {
            world.Process(cTick);
            if (world.GetCurPlayer() != &player || world.GetDay() != day)
                return tick;
        }
        return -1;
    }
};

} // namespace aiworld
