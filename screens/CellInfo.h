// SPDX-License-Identifier: GPL-3.0-or-later
// What the adventure screen's help mode tells about a map cell: which information popup, for which object
// and hero, at which detail level.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"

#include <cstdint>

class iGameWorld;
class iHero;
class iPopupView;
class iRootObj;
class iViewMgr;

enum CellInfoKind : int32_t
{
    CIK_NONE,      // outside the map, or an object that tells nothing
    CIK_TEXT,      // a plain text: uncharted territory, the cell's or a pick-up item's name
    CIK_VISITABLE, // the kinds of object with a popup of their own
    CIK_OWNABLE,
    CIK_CASTLE,
    CIK_MONSTER,
    CIK_HERO,
};

struct iCellInfo
{
    CellInfoKind kind = CIK_NONE;
    iString text;               // for CIK_TEXT
    iRootObj* object = nullptr; // for the object kinds
    int32_t level = 1;          // 0 to 2: how much of the object is shown
    iHero* hero = nullptr;      // the current player's selected hero, whose skills decide the level
};

// The information the active player may have about the cell.
iCellInfo DescribeCell(iGameWorld& world, const iPoint& cell);

// The popup that shows the information, or null when there is none to show.
iPopupView* MakeCellInfoPopup(iViewMgr* viewMgr, const iCellInfo& info);
