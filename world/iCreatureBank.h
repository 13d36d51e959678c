// SPDX-License-Identifier: GPL-3.0-or-later
// iCreatureBank: a creature bank, whose guards and rewards are drawn from its template's entries.
#pragma once

#include "world/iVisitable.h"

class iCreatureBank final : public iDerivedObj<iCreatureBank, iVisitable>
{
public:
    iCreatureBank(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, true)
    {
    }

    bool IsLooted() const { return m_looted; }
    const iDynArray<iReward>& GetRewards() const { return m_rewards; }

    // Once its guards are beaten, the first hero takes every reward; later visitors find it deserted.
    void Activate(iHero& hero, bool interactive) override;
    bool IsVisited(const iHero& hero) const override;

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    bool m_looted = false;
    iDynArray<iReward> m_rewards;
};
