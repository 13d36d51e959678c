// SPDX-License-Identifier: GPL-3.0-or-later
// ComputerSide: the human's turn decided by the computer player's own rules. The running game is copied into a
// world of its own in which every player is a computer player; there the human's side plays its turn, and what
// it did (where each hero went, what each castle built and recruited, which heroes it hired, how it arranged
// the armies in its castles) comes back, in order, as orders for the human's side of the running game.
#pragma once

#include "world/iArmy.h"
#include "world/iGameData.h"

#include <cstdint>
#include <vector>

class iGameWorld;

struct ComputerSideOrder
{
    enum Kind
    {
        Walk,    // the hero goes to the cell
        Hire,    // a hero is hired in the castle
        Build,   // the castle builds the building
        Recruit, // the castle's dwelling sells count creatures to the hero standing in it, or to its garrison
        Arrange, // the hero standing in the castle and the garrison take these armies
    };
    Kind kind = Walk;
    uint16_t hero = 0; // by template: the same hero in both worlds
    iPoint cell;       // a walk's target, or the castle's cell
    uint32_t building = 0;
    int32_t count = 0;
    iArmy heroArmy;
    iArmy garrison;
};

class ComputerSide
{
public:
    // The rules' world reads the game data of the built game, apart from the running game's (hero pools differ).
    ComputerSide();

    // Plays the current player's turn of a copy of the world by the computer player's rules; the orders, in the
    // order they were given there. Empty when the copy does not load or the turn ends without a deed.
    std::vector<ComputerSideOrder> PlanTurn(const iGameWorld& world);

private:
    iGameData m_data;
};
