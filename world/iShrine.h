// SPDX-License-Identifier: GPL-3.0-or-later
// iShrine: a shrine that teaches one spell of its level to every hero wise enough to learn it.
#pragma once

#include "world/iVisitTeacher.h"

class iShrine final : public iDerivedObj<iShrine, iVisitTeacher>
{
public:
    iShrine(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(world, tmpl, cell, 2) {}

    int32_t GetSpell() const { return m_taught; }

    // Every visit tells the spell and teaches it when the hero's wisdom allows.
    void Activate(iHero& hero, bool interactive) override;

private:
    iString TaughtName() const override;
    bool CanTeach(int32_t id) const override;
    void DrawContents(const iRecordContext& context) override;
};

// One spell of the kinds, levels and schools of the packed mask (as PickRandomSpells takes it); -1 when none
// matches.
int32_t PickOneSpell(uint32_t& random, uint32_t masks);
