// SPDX-License-Identifier: GPL-3.0-or-later
// The help mode's information about a cell.
#include "screens/CellInfo.h"

#include "kdmlib/iMath.h"
#include "screens/MapPainter.h"
#include "screens/iInfoPopups.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iVisitable.h"

namespace {

constexpr int32_t cUnchartedText = 43;

// The active player sees everything of its own objects.
int32_t OwnLevel(int32_t owner, const iPlayer* active, int32_t level)
{
    return active && owner == active->GetId() ? 2 : level;
}

} // namespace

// The checks run from the least to the most revealing: off the map, unexplored, no object, object.
// The fog test has to come before the name lookup, or the help would give away what lies on
// unexplored ground.
iCellInfo DescribeCell(iGameWorld& world, const iPoint& cell)
{
    iCellInfo info;
    if (!world.IsValidPos(cell.x, cell.y)) {
        return info;
    }
    const iPlayer* active = world.GetActivePlayer();
    if (active && active->Fog().IsUnexplored(cell)) {
        info.kind = CIK_TEXT;
        info.text = GameText(cUnchartedText);
        return info;
    }
    iString name;
    // Without an object the name filled in by this call is all there is to tell.
    iRootObj* obj = world.GetCellName(cell, name);
    if (!obj) {
        info.kind = CIK_TEXT;
        info.text = name;
        return info;
    }

    const iPoint objCell = MapObjectCell(*obj);
    const iPlayer* current = world.GetCurPlayer();
    iHero* hero = current ? current->GetCurHero() : nullptr;
    // Without a current hero, or with the object's cell hidden from the active player, the level
    // keeps its default of 1 and info.hero stays null.
    if (hero && active && !active->Fog().IsHidden(objCell)) {
        int32_t radius = 0;
        info.level = hero->InfoDetailLevel(radius);
        const iPoint d = objCell - hero->GetPos();
        // Straight-line distance in whole cells, used only to lower level 2 to 1. An object 3
        // across and 4 down is 5 away, so a radius of 4 loses the full detail and a radius of 5
        // keeps it.
        const int32_t distance = int32_t(IntSqrt(uint32_t(d.x * d.x + d.y * d.y)));
        if (info.level == 2 && distance > radius) {
            info.level = 1;
        }
        info.hero = hero;
    }
    info.object = obj;

    // The first matching type wins. An object that is both visitable and ownable is described as
    // visitable, and its owner doesn't get level 2 through OwnLevel.
    if (DynamicCast<iVisitable>(obj)) {
        info.kind = CIK_VISITABLE;
    } else if (const iOwnable* ownable = DynamicCast<iOwnable>(obj)) {
        info.kind = CIK_OWNABLE;
        info.level = OwnLevel(ownable->GetOwner(), active, info.level);
    } else if (const iCastle* castle = DynamicCast<iCastle>(obj)) {
        info.kind = CIK_CASTLE;
        info.level = OwnLevel(castle->GetOwner(), active, info.level);
    } else if (const iMapItem* item = AsMapItem(obj)) {
        info.kind = CIK_TEXT;
        info.text = GameText(item->GetNameText());
    } else if (DynamicCast<iMapMonster>(obj)) {
        info.kind = CIK_MONSTER;
    } else if (const iHero* other = DynamicCast<iHero>(obj)) {
        info.kind = CIK_HERO;
        // A hero without an owner is compared as -1.
        info.level = OwnLevel(other->GetOwner() ? other->GetOwner()->GetId() : -1, active, info.level);
    } else {
        info.kind = CIK_NONE;
    }
    return info;
}

// The casts are dereferenced unchecked: they rely on DescribeCell having set the kind after the
// same cast succeeded on the same object. A new kind needs its case in both functions. The popup
// is newly allocated on each call.
iPopupView* MakeCellInfoPopup(iViewMgr* viewMgr, const iCellInfo& info)
{
    switch (info.kind) {
    case CIK_TEXT:
        return new iTextPopup(viewMgr, info.text);
    case CIK_VISITABLE:
        return new iVisitablePopup(viewMgr, *DynamicCast<iVisitable>(info.object), info.hero, info.level);
    case CIK_OWNABLE:
        return new iOwnablePopup(viewMgr, *DynamicCast<iOwnable>(info.object), info.level);
    case CIK_CASTLE:
        return new iCastlePopup(viewMgr, *DynamicCast<iCastle>(info.object), info.level);
    case CIK_MONSTER:
        return new iMonsterPopup(viewMgr, *DynamicCast<iMapMonster>(info.object), info.hero, info.level);
    case CIK_HERO:
        return new iHeroPopup(viewMgr, *DynamicCast<iHero>(info.object), info.level);
    default:
        return nullptr;
    }
}
