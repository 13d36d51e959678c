// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTravelBonus: stables and oases, which let a hero travel farther until the end of the week.
#pragma once

#include "world/iVisitable.h"

// Every construction of the kind marks its effect with this source, so one visit a week to any of them
// counts for all.
inline constexpr uint32_t cTravelBonusSource = 1;

class iVisitTravelBonus final : public iDerivedObj<iVisitTravelBonus, iVisitable>
{
public:
    iVisitTravelBonus(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, false)
    {
    }

    // The bonus in travel points at once, and as much in travel percent until the week ends.
    void Activate(iHero& hero, bool interactive) override;
    bool IsVisited(const iHero& hero) const override;
    void NewWeek(const iWeekInfo& week) override;
};
