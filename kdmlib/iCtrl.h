// SPDX-License-Identifier: GPL-3.0-or-later
// A plain control: a widget with the listener it reports its commands to.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"

class iCtrl : public iWidget
{
public:
    iCtrl(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t kind, uint32_t id, uint32_t flags)
        : iWidget(viewMgr, rect, kind, id, flags), m_listener(listener)
    {
    }

    iCmdListener* GetListener() const { return m_listener; }
    void SetListener(iCmdListener* listener) { m_listener = listener; }

protected:
    // Reports to the listener; a control without one stays silent. The listener may close or replace this
    // control through the view manager's deferred deletion, so callers touch nothing of it afterwards.
    void Notify(int32_t code, int32_t param)
    {
        if (m_listener) {
            m_listener->OnCommand(this, code, param);
        }
    }

    iCmdListener* m_listener;
};
