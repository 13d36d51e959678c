// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's dialog: a message with OK and Cancel, and a button that opens the same dialog one level
// deeper on top of it.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iString.h"

namespace demo {

class DemoDialog : public iDialog, public iCmdListener
{
public:
    enum : uint32_t
    {
        IdNested = 1,
        IdOk = 2,
        IdCancel = 3
    };
    static constexpr int32_t cMaxDepth = 4;

    DemoDialog(iViewMgr* mgr, const iString& message, int32_t depth);

    iSize GetSize() const override;
    void OnCreate() override;
    void OnPlace(iRect& rect) override;
    void Paint() override;
    bool KeyDown(int32_t key) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iString m_message;
    iString m_status;
    int32_t m_depth;
};

} // namespace demo
