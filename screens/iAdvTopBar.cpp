// SPDX-License-Identifier: GPL-3.0-or-later
// The adventure screen's top bar.
#include "screens/iAdvTopBar.h"

#include "dialogs/NumberFormat.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "platform/SystemStatus.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

namespace {

// Draws a one-line status bar whose content depends on a mode that a pen tap moves on. Paint lays
// the background and hands over to one of three drawing methods, which read their figures from the
// world, the clock or the battery at that moment, so nothing shown is stored here. The menu button
// is a child that reports to the listener passed in. Its width is kept out of the painted area.
constexpr int32_t cMenuButtonWidth = 18;
constexpr uint32_t cMenuButtonSprite = 40;
constexpr uint32_t cBackTile = 2;
constexpr uint32_t cResourceIcon = 1339; // + resource
constexpr uint32_t cCreatureMini = 1294; // + creature type
constexpr uint32_t cBattery = 104;
constexpr int32_t cMonthText = 326, cWeekText = 327, cDayText = 328;
constexpr iTextStyle cBarStyle{1, 0xFEF8, 0x3100, 255};

// The result can be null, so DrawResources and DrawArmy test it before they read from it.
const iPlayer* ActivePlayer()
{
    return GameHost().World().GetActivePlayer();
}

} // namespace

iAdvTopBar::iAdvTopBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT)
{
    AddChild(new iIconButton(viewMgr, listener, iRect(rect.w - cMenuButtonWidth, 0, cMenuButtonWidth, rect.h),
                             cMenuButtonSprite, CMD_GAME_MENU, WIDF_DEFAULT));
}

void iAdvTopBar::PenDown(const iPoint&)
{
    // The remainder brings the mode back to the first after the last: (2 + 1) % 3 = 0.
    m_mode = (m_mode + 1) % MODE_COUNT;
    Invalidate();
}

void iAdvTopBar::Paint()
{
    const iRect rect = GetScreenRect();
    iDib& surface = m_viewMgr->GetSurface();
    const int32_t width = rect.w - cMenuButtonWidth;
    gSpriteMgr.DrawTiled(cBackTile, surface, iRect(rect.x, rect.y, width, rect.h));
    surface.ShadeRect(iRect(rect.x, rect.y2(), width, 1));
    surface.ShadeRect(iRect(rect.x + width - 1, rect.y, 1, rect.h));
    switch (m_mode) {
    case MODE_RESOURCES:
        DrawResources(rect);
        break;
    case MODE_ARMY:
        DrawArmy(rect);
        break;
    default:
        DrawDate(rect);
        break;
    }
}

void iAdvTopBar::DrawResources(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    const iPlayer* player = ActivePlayer();
    int32_t x = rect.x + 1;
    for (int32_t i = 0; i < RES_COUNT; ++i) {
        const uint32_t icon = cResourceIcon + uint32_t(i);
        // Subtracting the sprite's origin cancels its own offset, so icons with different origins
        // line up at x.
        gSpriteMgr.Draw(icon, surface, iPoint(x, rect.y + 1) - gSpriteMgr.GetOrigin(icon));
        x += 18;
        // Without an active player the icons stay and the amounts are left out.
        if (player) {
            gTextComposer.DrawText(cBarStyle, surface, iPoint(x, rect.y + 1), FormatNumber(player->Resources()[i]));
        }
        // With the 18 for the icon, the first column is 59 wide and the others 39, so icons start
        // at 1, 60, 99 and so on from the left edge.
        x += i == 0 ? 41 : 21; // gold gets room for larger sums
    }
}

void iAdvTopBar::DrawArmy(const iRect& rect)
{
    const iPlayer* player = ActivePlayer();
    const iHero* hero = player ? player->GetCurHero() : nullptr;
    if (!hero) {
        return;
    }
    iDib& surface = m_viewMgr->GetSurface();
    int32_t x = rect.x + 1;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        const iArmyStack& stack = hero->Army()[slot];
        if (!stack.IsEmpty()) {
            gSpriteMgr.Draw(cCreatureMini + uint32_t(stack.type), surface, iPoint(x, rect.y + 1));
            gTextComposer.DrawText(cBarStyle, surface, iPoint(x + 15, rect.y + 1), FormatNumber(stack.count));
        }
        // An empty slot takes its room too, so a stack keeps its place on the bar whatever the
        // other slots hold. The dividing line is drawn between slots and not after the last.
        x += 41;
        if (slot + 1 < ARMY_SLOTS) {
            surface.VLine(iPoint(x, rect.y + 1), rect.y + 13, 0x0000, 64);
            x += 2;
        }
    }
}

iString iAdvTopBar::DateText(int32_t day)
{
    // Counting from 0 makes the divisions work for months of four weeks of seven days. Day 40
    // gives d = 39: month 39 / 28 + 1 = 2, week 11 / 7 + 1 = 2, day 39 % 7 + 1 = 5.
    const int32_t d = day - 1;
    return iString(u"#S0#FDB9%s: #S1#FFDB%d  #S0#FDB9%s: #S1#FFDB%d  #S0#FDB9%s: #S1#FFDB%d", GameText(cMonthText),
                   d / 28 + 1, GameText(cWeekText), (d % 28) / 7 + 1, GameText(cDayText), d % 7 + 1);
}

iString iAdvTopBar::BatteryText(int32_t percent)
{
    return percent > 0 ? iString(u"%d%%", percent) : iString(u"???%");
}

void iAdvTopBar::DrawDate(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    gTextComposer.DrawTextDefault(surface, iPoint(rect.x + 3, rect.y + 1), DateText(GameHost().World().GetDay()));

    // The time is read while painting, so the clock moves on only when the bar is painted again.
    const iClockTime time = LocalClockTime();
    gTextComposer.DrawText(cBarStyle, surface, iPoint(rect.x + 230, rect.y + 1),
                           iString(u"%02d : %02d", time.hour, time.minute));
    gSpriteMgr.Draw(cBattery, surface, iPoint(rect.x + 260, rect.y + 1));
    gTextComposer.DrawText(cBarStyle, surface, iPoint(rect.x + 272, rect.y + 1), BatteryText(BatteryPercent()));
}
