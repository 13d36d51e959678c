// SPDX-License-Identifier: GPL-3.0-or-later
// The buildings that raise one stat of the castle's owner while it holds the castle: magic node, income
// buildings, lookout tower and necromancy amplifier.
#pragma once

#include "world/iBuilding.h"

class iBldOwnerStat : public iBuilding
{
public:
    iBldOwnerStat(iCastle& castle, int32_t id, int32_t stat, int32_t amount)
        : iBuilding(castle, id), m_stat(stat), m_amount(amount)
    {
    }

    int32_t GetStat() const { return m_stat; }
    int32_t GetAmount() const { return m_amount; }

    // A new building raises the owner's stat; a castle read from a file gives it through the first owner.
    void OnBuilt() override;
    void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner) override;

private:
    int32_t m_stat;
    int32_t m_amount;
};

// Kind 4: one more spell point a day for every hero of the owner.
class iBldMagicNode final : public iTypedObj<iBldMagicNode, iBldOwnerStat>
{
public:
    iBldMagicNode(iCastle& castle, int32_t id);
};

// Kind 5: daily income of one resource.
class iBldIncome final : public iTypedObj<iBldIncome, iBldOwnerStat>
{
public:
    iBldIncome(iCastle& castle, int32_t id);
    int32_t GetResource() const { return GetDesc().param1; }
};

// Kind 8: the castle sees farther while the tower stands, and the owner's heroes travel farther.
class iBldLookout final : public iTypedObj<iBldLookout, iBldOwnerStat>
{
public:
    iBldLookout(iCastle& castle, int32_t id);
    void OnBuilt() override;
    // The sight bonus also holds for a castle whose record brings the tower back built, activated or not.
    void OnActivate() override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
};

// Kind 13: the owner's necromancy raises more of the fallen.
class iBldNecroAmp final : public iTypedObj<iBldNecroAmp, iBldOwnerStat>
{
public:
    iBldNecroAmp(iCastle& castle, int32_t id);
};
