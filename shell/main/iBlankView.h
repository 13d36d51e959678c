// SPDX-License-Identifier: GPL-3.0-or-later
// iBlankView: the dark screen behind the hot-seat turn message, so one player does not see the other's map.
#pragma once

#include "kdmlib/iTopView.h"

class iBlankView final : public iTopView
{
public:
    using iTopView::iTopView;
    void Paint() override;
};
