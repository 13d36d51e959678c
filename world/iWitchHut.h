// SPDX-License-Identifier: GPL-3.0-or-later
// iWitchHut: a witch hut that teaches one secondary skill, drawn when the map leaves it open.
#pragma once

#include "world/iVisitTeacher.h"

class iWitchHut final : public iDerivedObj<iWitchHut, iVisitTeacher>
{
public:
    iWitchHut(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(world, tmpl, cell, 1) {}

    int32_t GetSkill() const { return m_taught; }

    // Teaches the skill at basic level to a hero that lacks it and has room for it; afterwards the hero's
    // owner knows what the hut teaches.
    void Activate(iHero& hero, bool interactive) override;

private:
    iString TaughtName() const override;
    bool CanTeach(int32_t id) const override;
    void DrawContents(const iRecordContext& context) override;
};
