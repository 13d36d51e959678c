// SPDX-License-Identifier: GPL-3.0-or-later
// iDivider: a darkened, bevelled strip between groups of tool-bar buttons; it never takes the pen.
#pragma once

#include "kdmlib/iCtrl.h"

class iDivider : public iCtrl
{
public:
    iDivider(iViewMgr* viewMgr, const iRect& rect);

    void Paint() override;
};
