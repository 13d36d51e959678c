// SPDX-License-Identifier: GPL-3.0-or-later
// iBldManaVortex: once a week it doubles the spell points of a hero who enters its castle.
#pragma once

#include "world/iBuilding.h"

class iBldManaVortex final : public iTypedObj<iBldManaVortex, iBuilding>
{
public:
    using iTypedObj::iTypedObj;

    bool UsedThisWeek() const { return m_used != 0; }

    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    // A hero below twice its maximum spell points gets twice the maximum and uses up the week; a hero
    // already there leaves the vortex for a later visit.
    void OnHeroEnter(iHero& hero) override;
    // Free again, and the hero standing in the castle may use it at once.
    void NewWeek(const iWeekInfo& week) override;
    bool IsVisited(const iHero& hero) const override;

private:
    uint8_t m_used = 0;
};
