// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's main view: a tab bar choosing a list of names, the list with its scroll bar, and buttons
// that open a dialog, show a popup and quit.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iTopView.h"
#include "tools/widgetdemo/DemoControls.h"

class iGXApp;

namespace demo {

class DemoView : public iTopView, public iCmdListener
{
public:
    enum : uint32_t
    {
        IdTabs = 10,
        IdList = 20,
        IdBar = 30,
        IdDialog = 40,
        IdPopup = 41,
        IdQuit = 42
    };

    explicit DemoView(iViewMgr* mgr);

    void Paint() override;
    bool KeyDown(int32_t key) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void FillList(int32_t tab);
    void OpenDialog();
    void ShowPopup();
    void SetStatus(const iString& status);

    Tabs* m_tabs;
    NameList* m_list;
    iString m_status;
};

} // namespace demo
