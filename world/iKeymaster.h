// SPDX-License-Identifier: GPL-3.0-or-later
// iKeymaster: a keymaster's tent, which gives the visiting hero's owner the key its border guards ask for.
#pragma once

#include "world/iVisitable.h"

class iKeymaster final : public iDerivedObj<iKeymaster, iVisitable>
{
public:
    iKeymaster(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, false)
    {
    }

    int32_t GetKey() const;
    void Activate(iHero& hero, bool interactive) override;
    // The owner has the key.
    bool IsVisited(const iHero& hero) const override;
};
