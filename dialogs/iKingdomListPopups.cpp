// SPDX-License-Identifier: GPL-3.0-or-later
// The hero and castle lists' rows.
#include "dialogs/iKingdomListPopups.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/GameTables.h"
#include "world/iBuilding.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iHeroTemplate.h"
#include "world/iPlayer.h"

namespace {

// Shows the current player's heroes or castles as popup rows and selects the one tapped. A row is
// known only by its position in the player's list: the constructors pass the count and the current
// index to iPopupList, while DrawRow and the selection callback each look the item up again
// through RowItem. Without a current player the list has no rows and no current one, and a row
// without an item is neither drawn nor selected.
constexpr int32_t cVisibleRows = 7;
constexpr iSize cRowSize{150, 26};
constexpr uint16_t cTravelColour = 0x05E0;
constexpr int32_t cTravelMaximum = 250;
constexpr uint16_t cSpellColour = 0x241F;
constexpr int32_t cSpellMaximum = 100;
constexpr int32_t cSkillIcon = 90; // + primary skill

// Walks the list from the front, so row 2 is the third item. A negative row or one past the end
// gives null, which the callers check for.
template <class T> T* RowItem(iObjList<T>& list, int32_t row)
{
    int32_t index = 0;
    for (T& item : list) {
        if (index++ == row) {
            return &item;
        }
    }
    return nullptr;
}

int32_t CountOf(const iGameWorld& world, bool heroes)
{
    const iPlayer* player = world.GetCurPlayer();
    if (!player) {
        return 0;
    }
    return heroes ? player->Heroes().GetCount() : player->Castles().GetCount();
}

// The bevelled row, on the button tile when it is the current one; returns the rectangle inside the bevel.
iRect DrawRowFace(iDib& surface, const iRect& rect, uint32_t flags)
{
    DrawBevel(surface, rect, 0);
    if (flags & PRF_CURRENT) {
        gSpriteMgr.DrawTiled(spr::ButtonTile, surface, rect);
        // The tile fills the whole rectangle and covers the bevel drawn above, so the bevel is
        // drawn a second time.
        DrawBevel(surface, rect, 0);
    }
    iRect inner = rect;
    // One pixel off each side for the bevel: a row of 150 by 26 leaves 148 by 24.
    inner.Deflate(1);
    return inner;
}

// Two lines beside the picture, each centred across the rest of the row.
void DrawTwoLines(iDib& surface, const iRect& q, int32_t indent, const iTextStyle& firstStyle, const iString& first,
                  const iTextStyle& secondStyle, const iString& second)
{
    const iRect top(q.x + indent, q.y, q.w - indent, q.h);
    // Only the first line, the name, is shortened to its width. With a hero's indent of 42 in a
    // 150 pixel row that is 148 - 42 = 106 pixels.
    gTextComposer.DrawText(firstStyle, surface, top.Point(), gTextComposer.Ellipsize(first, firstStyle, top.w), top,
                           AlignTop);
    const iRect bottom(q.x + indent, q.y + 12, q.w - indent, q.h - 12);
    gTextComposer.DrawText(secondStyle, surface, bottom.Point(), second, bottom, AlignTop);
}

} // namespace

iResourceSet CastleIncome(const iCastle& castle)
{
    iResourceSet income;
    income[RES_GOLD] = cCastleGoldIncome;
    for (const iBuilding* building : castle.Buildings()) {
        const iBuildingDesc& desc = building->GetDesc();
        // For an income building param1 is the resource and param2 the daily amount. Amounts for
        // the same resource add up, so a gold building comes on top of the base income; a building
        // not yet built counts for nothing.
        if (building->IsBuilt() && desc.kind == BK_INCOME) {
            income[desc.param1] += desc.param2;
        }
    }
    return income;
}

void ShowHeroList(iViewMgr* viewMgr, iGameWorld& world, const iPoint& anchor)
{
    viewMgr->ShowPopup(new iHeroListPopup(viewMgr, world), anchor, iRect(0, 0, 320, 240), PVF_ABOVE | PVF_RIGHT);
}

void ShowCastleList(iViewMgr* viewMgr, iGameWorld& world, const iPoint& anchor)
{
    viewMgr->ShowPopup(new iCastleListPopup(viewMgr, world), anchor, iRect(0, 0, 320, 240), PVF_ABOVE | PVF_RIGHT);
}

// The callback holds the world by reference, so the world must outlive the popup. It asks for the
// current player when a row is chosen, not when the list is built.
iHeroListPopup::iHeroListPopup(iViewMgr* viewMgr, iGameWorld& world)
    : iPopupList(viewMgr, CountOf(world, true), cVisibleRows,
                 world.GetCurPlayer() ? world.GetCurPlayer()->CurHeroIndex() : -1, cRowSize,
                 [&world](int32_t row) {
                     iPlayer* player = world.GetCurPlayer();
                     if (iHero* hero = player ? RowItem(player->Heroes(), row) : nullptr) {
                         player->SelectHero(*hero);
                     }
                 }),
      m_world(world)
{
}

void iHeroListPopup::DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t flags)
{
    iPlayer* player = m_world.GetCurPlayer();
    const iHero* hero = player ? RowItem(player->Heroes(), row) : nullptr;
    if (!hero) {
        return;
    }
    const iRect q = DrawRowFace(surface, rect, flags);
    // The black box lies behind the portrait and both gauges. The gauges are 4 wide at 35 and 40,
    // which leaves a black line of one pixel between them.
    surface.FillRect(iRect(q.x + 1, q.y + 1, 44, 22), 0x0000);
    gSpriteMgr.Draw(uint32_t(hero->GetTemplate().smallPortrait), surface, iPoint(q.x + 2, q.y + 2));
    // Both gauges measure against fixed maxima, 250 travel and 100 spell points, not against the
    // hero's own limits, so rows can be compared with each other.
    DrawGauge(true, surface, iRect(q.x + 35, q.y + 2, 4, 20), cTravelColour, hero->GetTravelPoints(), cTravelMaximum);
    DrawGauge(true, surface, iRect(q.x + 40, q.y + 2, 4, 20), cSpellColour, hero->GetSpellPoints(), cSpellMaximum);
    iString skills;
    for (int32_t skill = STAT_ATTACK; skill <= STAT_KNOWLEDGE; ++skill) {
        // Each skill becomes an inline icon code and its value. The icon number is written as four
        // hex digits: skill 2 gives 90 + 2 = 92, hence #I005C. The loop needs the primary skills
        // to be consecutive stats.
        skills.AppendFormat(u" #I%04X %d ", cSkillIcon + skill, hero->GetStat(skill));
    }
    DrawTwoLines(surface, q, 42, style::Value, hero->GetName(), gTextComposer.GetDefaultStyle(), skills);
}

iCastleListPopup::iCastleListPopup(iViewMgr* viewMgr, iGameWorld& world)
    : iPopupList(viewMgr, CountOf(world, false), cVisibleRows,
                 world.GetCurPlayer() ? world.GetCurPlayer()->CurCastleIndex() : -1, cRowSize,
                 [&world](int32_t row) {
                     iPlayer* player = world.GetCurPlayer();
                     if (iCastle* castle = player ? RowItem(player->Castles(), row) : nullptr) {
                         player->SelectCastle(*castle);
                     }
                 }),
      m_world(world)
{
}

// Works like the hero row, but with no gauges, so the box is 34 wide instead of 44 and the text
// starts further left.
void iCastleListPopup::DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t flags)
{
    iPlayer* player = m_world.GetCurPlayer();
    const iCastle* castle = player ? RowItem(player->Castles(), row) : nullptr;
    if (!castle) {
        return;
    }
    const iRect q = DrawRowFace(surface, rect, flags);
    surface.FillRect(iRect(q.x + 1, q.y + 1, 34, 22), 0x0000);
    gSpriteMgr.Draw(uint32_t(spr::CastleIcon(castle->GetNation(), castle->GetSize())), surface,
                    iPoint(q.x + 2, q.y + 2));
    if (!castle->CanBuildToday()) {
        // Drawn after the castle icon so that it lies on top of its lower right part.
        gSpriteMgr.Draw(uint32_t(spr::BuiltToday), surface, iPoint(q.x + 26, q.y + 14));
    }
    // The income is added up anew at each paint, so a building finished in the meantime is counted
    // the next time the row is drawn.
    DrawTwoLines(surface, q, 34, style::Value, castle->GetName(), style::Text,
                 FormatResourceList(CastleIncome(*castle)));
}
