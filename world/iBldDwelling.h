// SPDX-License-Identifier: GPL-3.0-or-later
// iBldDwelling: a castle's creature dwelling, whose creatures grow every week and are recruited there.
#pragma once

#include "world/iBuilding.h"

class iArmy;

// The creatures a dwelling has after a week begins (shared by castle and map dwellings): a normal week adds
// the weekly growth, a plague halves what is there, a week of the creature adds 5 more and a month of the
// creature doubles the result. Counts saturate.
int32_t AvailableAfterWeek(int32_t available, int32_t growth, int32_t creature, const iWeekInfo& week);

class iBldDwelling final : public iTypedObj<iBldDwelling, iBuilding>
{
public:
    iBldDwelling(iCastle& castle, int32_t id);

    int32_t GetCreature() const { return m_creature; }
    int32_t GetAvailable() const { return m_available; }
    // Recruiting in the castle lowers it.
    void SetAvailable(int32_t available) { m_available = available; }
    // The creature's weekly growth and the extra growth of the castle's built growth bonus buildings for
    // this dwelling.
    int32_t WeeklyGrowth() const;
    // How many of the available creatures the owner can pay for.
    int32_t Affordable() const;
    // The owner buys count creatures into the army (the garrison or a visiting hero's). Nothing changes and
    // false comes back when they are not available, the owner cannot pay for them all, or the army has no
    // room for their type.
    bool Recruit(iArmy& army, int32_t count);

    iString GetDescription() const override;
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    void OnBuilt() override { m_available = WeeklyGrowth(); }
    void NewWeek(const iWeekInfo& week) override;

private:
    int32_t m_creature;
    int32_t m_available;
};
