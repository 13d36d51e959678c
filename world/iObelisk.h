// SPDX-License-Identifier: GPL-3.0-or-later
// iObelisk: each obelisk a player visits uncovers more of the puzzle map of the ultimate artifact.
#pragma once

#include "world/iVisitable.h"

class iObelisk final : public iDerivedObj<iObelisk, iVisitable>
{
public:
    iObelisk(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(world, tmpl, cell, false)
    {
    }

    // Counts once per player (its visitors are players): the pieces it uncovers, shown to a human; a computer
    // player chooses its goal again, since it may now dig.
    void Activate(iHero& hero, bool interactive) override;
    bool IsVisited(const iHero& hero) const override;
    void ForgetPlayer(int32_t playerId) override;
};
