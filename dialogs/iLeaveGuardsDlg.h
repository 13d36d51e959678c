// SPDX-License-Identifier: GPL-3.0-or-later
// iLeaveGuardsDlg: a hero at a construction of its own player leaves creatures there as guards, or takes them.
#pragma once

#include "dialogs/iArmyPairDlg.h"

class iOwnable;

class iLeaveGuardsDlg : public iArmyPairDlg
{
public:
    static constexpr uint32_t cSplit = 103;

    // The construction's guards above the hero's army; DoModal gives DRC_OK.
    iLeaveGuardsDlg(iViewMgr* viewMgr, iHero& hero, iOwnable& construction);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {280, 112}; }

private:
    iOwnable& m_construction;
};
