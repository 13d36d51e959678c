// SPDX-License-Identifier: GPL-3.0-or-later
// iGuardedObjDlg: names a guarded object, lists its guards and asks whether to fight them.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"

class iArmy;

class iGuardedObjDlg : public iGameDlg
{
public:
    // The guards are not owned; mode is how their counts show (iArmyCountMode). DoModal gives DRC_YES
    // (fight) or DRC_NO.
    iGuardedObjDlg(iViewMgr* viewMgr, const iString& name, const iArmy* guards, int32_t frameColour, int32_t mode);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iString GuardedByText() const;
    int32_t GuardLines() const;

    iString m_name;
    const iArmy* m_guards;
    int32_t m_mode;
};
