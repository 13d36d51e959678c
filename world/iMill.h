// SPDX-License-Identifier: GPL-3.0-or-later
// iMill: a mill that hands out a few units of one resource each week.
#pragma once

#include "world/iVisitable.h"

class iMill final : public iDerivedObj<iMill, iVisitable>
{
public:
    iMill(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(world, tmpl, cell, true) {}

    bool IsTaken() const { return m_taken; }
    int32_t GetResource() const { return m_resource; }
    int32_t GetAmount() const { return m_amount; }
    // A new week's resource (ore to sulfur) and amount, not yet taken.
    void Restock(uint32_t& random);

    // The week's resources go to the first hero's owner; the mill keeps no visitors.
    void Activate(iHero& hero, bool interactive) override;
    bool IsVisited(const iHero& hero) const override;
    // Restocks every week, taken or not.
    void NewWeek(const iWeekInfo& week) override;

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    int32_t m_resource = 0;
    int32_t m_amount = 0;
    bool m_taken = false;
};
