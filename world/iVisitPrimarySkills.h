// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitPrimarySkills: camps, towers and retreats that raise a hero's primary skills once per hero.
#pragma once

#include "world/iVisitable.h"

class iVisitPrimarySkills final : public iDerivedObj<iVisitPrimarySkills, iVisitable>
{
public:
    iVisitPrimarySkills(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, true)
    {
    }

    // The template's amounts join the hero's base attack, defence, spell power and knowledge for good.
    void Activate(iHero& hero, bool interactive) override;
};
