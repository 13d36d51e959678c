// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTeacher: a construction that teaches one thing (the witch hut's skill, the shrine's spell) and
// remembers the players who have learnt what it is.
#pragma once

#include "world/iVisitable.h"

class iVisitTeacher : public iDerivedObj<iVisitTeacher, iVisitable>
{
public:
    // A saved game stores the id of what it teaches in `taughtBytes` bytes, 1 or 2.
    iVisitTeacher(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell, uint32_t taughtBytes)
        : iDerivedObj(world, tmpl, cell, true), m_taughtBytes(taughtBytes)
    {
    }

    const iDynArray<int32_t>& GetPlayers() const { return m_players; }

    // The name of what it teaches, once the hero's owner knows it.
    bool GetInfoText(const iHero* hero, iString& text) const override;
    void ForgetPlayer(int32_t playerId) override;

protected:
    virtual iString TaughtName() const = 0;
    // Whether an id read from a saved game names something it may teach.
    virtual bool CanTeach(int32_t id) const = 0;
    // After a visit: the hero's owner knows what it teaches, and the hero is a visitor.
    void Remember(const iHero& hero);

    // The id of what it teaches, then the players who know it.
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;

    int32_t m_taught = -1; // the skill or spell; -1 until the map's contents are drawn
    iDynArray<int32_t> m_players;

private:
    uint32_t m_taughtBytes;
};
