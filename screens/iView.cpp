// SPDX-License-Identifier: GPL-3.0-or-later
// The game view base.
#include "screens/iView.h"

iView::iView(iViewMgr* viewMgr, bool keepAlive, int32_t returnView)
    : iTopView(viewMgr), m_returnView(returnView), m_keepAlive(keepAlive ? 1 : 0)
{
}

void iView::OnCommand(iWidget*, int32_t, int32_t) {}
