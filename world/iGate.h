// SPDX-License-Identifier: GPL-3.0-or-later
// iGate: a travel gate, linked to the gate of the same pair number after the map is read.
#pragma once

#include "world/iVisitable.h"

class iGate final : public iDerivedObj<iGate, iVisitable>
{
public:
    iGate(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(world, tmpl, cell, true) {}

    // Position of the paired gate in the world's gate list, -1 for none.
    int32_t GetTarget() const { return m_target; }
    void SetTarget(int32_t target) { m_target = target; }
    bool IsTwoWay() const;
    bool IsEntrance() const;

    // An entrance or two-way gate with a pair sends the hero to the paired gate; a hero standing there is met
    // (same owner) or attacked instead. Any other gate is out of order.
    void Activate(iHero& hero, bool interactive) override;
    // "Two-Way", "One-Way (entrance)" or "One-Way (exit)".
    bool GetInfoText(const iHero* hero, iString& text) const override;
    bool ShowsVisited() const override { return false; }

private:
    int32_t m_target = -1;
};
