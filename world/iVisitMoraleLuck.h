// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitMoraleLuck: fountains, temples and idols, whose morale and luck last until the hero's next battle.
#pragma once

#include "world/iVisitable.h"

class iVisitMoraleLuck final : public iDerivedObj<iVisitMoraleLuck, iVisitable>
{
public:
    iVisitMoraleLuck(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, true)
    {
    }

    void Activate(iHero& hero, bool interactive) override;
    // The hero still carries the construction's effect.
    bool IsVisited(const iHero& hero) const override;
    void NewWeek(const iWeekInfo& week) override;

private:
    uint32_t EffectSource() const;
};
