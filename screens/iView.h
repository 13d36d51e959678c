// SPDX-License-Identifier: GPL-3.0-or-later
// iView: the base of the seven game views: a full-screen view that listens to its own controls, knows the
// view to return to and whether it stays alive when another view is shown.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iTopView.h"

#include <cstdint>

class iView : public iTopView, public iCmdListener
{
public:
    // returnView: a game view id, or -1 for none.
    iView(iViewMgr* viewMgr, bool keepAlive, int32_t returnView);

    // Every main-loop pass while the view is current; false keeps the world from taking its next step.
    virtual bool Process(int32_t elapsed)
    {
        static_cast<void>(elapsed);
        return true;
    }
    // The view becomes current (entering) or stops being current.
    virtual void OnActivate(bool entering) { static_cast<void>(entering); }

    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

    int32_t GetReturnView() const { return m_returnView; }
    void SetReturnView(int32_t view) { m_returnView = view; }
    bool IsKeepAlive() const { return m_keepAlive != 0; }

private:
    int32_t m_returnView;
    uint8_t m_keepAlive;
};
