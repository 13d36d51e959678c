// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitSpellPoints: magic wells and springs, which refill a hero's spell points once a week.
#pragma once

#include "world/iVisitable.h"

class iVisitSpellPoints final : public iDerivedObj<iVisitSpellPoints, iVisitable>
{
public:
    iVisitSpellPoints(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, false)
    {
    }

    // Spell points up to the maximum times the template's factor, and a mark on the hero until the week ends.
    void Activate(iHero& hero, bool interactive) override;
    bool IsVisited(const iHero& hero) const override;
    void NewWeek(const iWeekInfo& week) override;

private:
    uint32_t EffectSource() const;
};
