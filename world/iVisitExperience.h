// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitExperience: a construction that teaches each hero once (kind 2), and the tree that lifts a hero to
// its next level (kind 14).
#pragma once

#include "world/iVisitable.h"

class iVisitExperience : public iDerivedObj<iVisitExperience, iVisitable>
{
public:
    iVisitExperience(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, true)
    {
    }

    // The first visit of each hero: 1000 experience, raised by the hero's learning.
    void Activate(iHero& hero, bool interactive) override;

protected:
    virtual int32_t Experience(const iHero& hero) const;
};

class iVisitNextLevel final : public iDerivedObj<iVisitNextLevel, iVisitExperience>
{
public:
    using iDerivedObj::iDerivedObj;

protected:
    // What the hero lacks to reach its next level.
    int32_t Experience(const iHero& hero) const override;
};
