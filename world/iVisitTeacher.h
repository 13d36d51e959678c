// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTeacher: a construction that teaches one thing (the witch hut's skill, the shrine's spell) and
// remembers the players who have learnt what it is.
#pragma once

#include "world/iVisitable.h"

class iVisitTeacher : public iDerivedObj<iVisitTeacher, iVisitable>
{
public:
    iVisitTeacher(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, true)
    {
    }

    const iDynArray<int32_t>& GetPlayers() const { return m_players; }

    // The name of what it teaches, once the hero's owner knows it.
    bool GetInfoText(const iHero* hero, iString& text) const override;
    void ForgetPlayer(int32_t playerId) override;

protected:
    virtual iString TaughtName() const = 0;
    // After a visit: the hero's owner knows what it teaches, and the hero is a visitor.
    void Remember(const iHero& hero);

    iDynArray<int32_t> m_players;
};
