// SPDX-License-Identifier: GPL-3.0-or-later
// iDwelling: a creature dwelling on the map, whose creatures grow every week and join or are bought there.
#pragma once

#include "world/iVisitable.h"

class iDwelling final : public iDerivedObj<iDwelling, iVisitable>
{
public:
    iDwelling(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell, int32_t creature, int32_t weeklyGrowth)
        : iDerivedObj(world, tmpl, cell, true), m_growth(weeklyGrowth), m_creature(creature)
    {
    }

    int32_t GetGrowth() const { return m_growth; }
    int32_t GetCreature() const { return m_creature; }
    int32_t GetAvailable() const { return m_available; }

    // Creatures of levels 1 and 2 join for free, higher ones are bought; the dwelling keeps no visitors.
    void Activate(iHero& hero, bool interactive) override;
    // Nothing is left to recruit.
    bool IsVisited(const iHero& hero) const override;
    void NewWeek(const iWeekInfo& week) override;

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;
    void ActivateComputer(iHero& hero);
    void ActivateHuman(iHero& hero);

    int32_t m_growth;
    int32_t m_creature;
    int32_t m_available = 0;
};
