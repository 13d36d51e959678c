// SPDX-License-Identifier: GPL-3.0-or-later
// iBldMysticPond: each week the pond gives its owner a few units of a rare resource.
#pragma once

#include "world/iBuilding.h"

class iBldMysticPond final : public iTypedObj<iBldMysticPond, iBuilding>
{
public:
    using iTypedObj::iTypedObj;

    // The resource produced last, -1 before the first productive week, and its amount.
    int32_t GetResource() const { return m_resource; }
    int32_t GetAmount() const { return m_amount; }

    // What the pond produced this week.
    bool GetInfoText(iString& text) const override;
    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    // Mercury, gems, crystal or sulfur, 2 to 5 of it; only for an owner.
    void NewWeek(const iWeekInfo& week) override;

private:
    int32_t m_resource = -1;
    int32_t m_amount = 0;
};
