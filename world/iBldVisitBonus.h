// SPDX-License-Identifier: GPL-3.0-or-later
// iBldVisitBonus: a building that raises one primary skill of every hero who enters it, once per hero.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iBuilding.h"

class iBldVisitBonus final : public iTypedObj<iBldVisitBonus, iBuilding>
{
public:
    using iTypedObj::iTypedObj;

    int32_t GetStat() const { return GetDesc().param1; }
    int32_t GetAmount() const { return GetDesc().param2; }
    const iDynArray<uint16_t>& Visitors() const { return m_visitors; }

    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    // The hero's base stat rises for good the first time.
    void OnHeroEnter(iHero& hero) override;
    bool IsVisited(const iHero& hero) const override;

private:
    iDynArray<uint16_t> m_visitors; // hero ids
};
