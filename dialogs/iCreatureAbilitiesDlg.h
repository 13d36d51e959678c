// SPDX-License-Identifier: GPL-3.0-or-later
// iCreatureAbilitiesDlg: every ability of a creature with its icon and text.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"

// The ability bits of a creature type, in ascending order.
iDynArray<uint16_t> CreatureAbilities(int32_t type);

class iCreatureAbilitiesDlg : public iGameDlg
{
public:
    // The neutral frame; DoModal gives DRC_OK.
    iCreatureAbilitiesDlg(iViewMgr* viewMgr, int32_t type);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iDynArray<uint16_t> m_abilities;
    int32_t m_type;
};
