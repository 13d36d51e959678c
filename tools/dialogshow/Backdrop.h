// SPDX-License-Identifier: GPL-3.0-or-later
// A full-screen view of grassland with trees, in the map's diamond tiles, behind the dialogs on show.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iTopView.h"

namespace show {

class Backdrop : public iTopView
{
public:
    explicit Backdrop(iViewMgr* viewMgr);

    void Paint() override;

private:
    iDib m_picture; // drawn once
};

} // namespace show
