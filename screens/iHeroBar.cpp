// SPDX-License-Identifier: GPL-3.0-or-later
// The hero part of the bottom bar.
#include "screens/iHeroBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iKingdomListPopups.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

namespace {

// Draws the hero part of the bottom bar and turns taps on it into actions of the current player's
// selected hero. No hero is stored here: the portrait, the gauges and the command handler each ask
// SelectedHero again, so a repaint is enough to show another hero. The constructor makes the bar
// the listener of its children, and OnCommand tells them apart by the sender's id.
constexpr uint32_t cNoHeroSprite = 129;
// Both gauges are measured against fixed maximums, not the hero's own limit: 125 travel points are
// passed as 125 of 250 whatever the hero could have at most. Larger values are passed on
// unclamped.
constexpr int32_t cTravelGaugeMax = 250;
constexpr int32_t cManaGaugeMax = 100;
constexpr uint16_t cGaugeOff = 0xC618;

struct iBarButton
{
    iRect rect;
    int32_t sprite;
    uint32_t command;
};

constexpr iBarButton cButtons[] = {
    {{33, 4, 20, 16}, 46, CMD_BAR_SCREEN}, {{54, 4, 20, 16}, 53, CMD_BAR_CENTRE}, {{75, 4, 20, 16}, 51, CMD_BAR_NEXT},
    {{96, 4, 20, 16}, 48, CMD_BAR_GO_ON},  {{117, 4, 20, 16}, 49, CMD_BAR_CAST},  {{138, 4, 20, 16}, 50, CMD_BAR_DIG},
};

// The portrait's bevel and the darkening of a part that takes no taps.
void DrawPortraitFrame(const iButton& button, iDib& surface, const iRect& rect)
{
    const bool disabled = !button.IsEnabledInTree();
    DrawBevel(surface, rect, button.GetState() | (disabled ? uint32_t(BTS_DISABLED) : 0u));
    if (disabled) {
        // The shade comes last so that it darkens the portrait and its bevel together.
        surface.ShadeRect(rect);
    }
}

void DrawHeroGauge(const iButton& gauge, uint16_t colour, int32_t value, int32_t maximum, bool hasHero)
{
    iDib& surface = gauge.GetViewMgr()->GetSurface();
    const iRect rect = gauge.GetScreenRect();
    // Without a hero the gauge is still drawn, in the off colour and at zero, whatever value the
    // caller passed.
    DrawGauge(false, surface, rect, hasHero ? colour : cGaugeOff, hasHero ? value : 0, maximum);
    if (!gauge.IsEnabledInTree()) {
        surface.ShadeRect(rect);
    }
}

} // namespace

iHero* SelectedHero()
{
    const iPlayer* player = GameHost().World().GetCurPlayer();
    // Null both when there is no current player and when that player has no hero selected, so
    // callers have to check the result.
    return player ? player->GetCurHero() : nullptr;
}

void iHeroBarPortrait::Paint()
{
    const iRect rect = GetScreenRect();
    iDib& surface = m_viewMgr->GetSurface();
    const iHero* hero = SelectedHero();
    gSpriteMgr.Draw(hero ? uint32_t(hero->GetTemplate().smallPortrait) : cNoHeroSprite, surface, rect.Point());
    DrawPortraitFrame(*this, surface, rect);
}

void iTravelPointsGauge::Paint()
{
    const iHero* hero = SelectedHero();
    DrawHeroGauge(*this, 0x05E0, hero ? hero->GetTravelPoints() : 0, cTravelGaugeMax, hero != nullptr);
}

void iManaGauge::Paint()
{
    const iHero* hero = SelectedHero();
    DrawHeroGauge(*this, 0x241F, hero ? hero->GetSpellPoints() : 0, cManaGaugeMax, hero != nullptr);
}

iHeroBar::iHeroBar(iViewMgr* viewMgr, const iRect& rect) : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT)
{
    // Positions are relative to the bar. Each gauge spans three of the buttons under it: x 33 to
    // 95 for travel points and 96 to 158 for spell points.
    AddChild(new iHeroBarPortrait(viewMgr, this, iRect(0, 0, 32, 20), CMD_BAR_LIST, WIDF_DEFAULT));
    AddChild(new iTravelPointsGauge(viewMgr, this, iRect(33, 0, 62, 3), CMD_BAR_GAUGE, WIDF_DEFAULT));
    AddChild(new iManaGauge(viewMgr, this, iRect(96, 0, 62, 3), CMD_BAR_GAUGE, WIDF_DEFAULT));
    for (const iBarButton& button : cButtons) {
        AddChild(new iIconButton(viewMgr, this, button.rect, button.sprite, button.command, WIDF_DEFAULT));
    }
}

void iHeroBar::OnCommand(iWidget* sender, int32_t, int32_t)
{
    // Every code counts, so the second tap of a double tap acts like a tap.
    iHero* hero = SelectedHero();
    // Without a hero every command is dropped, the hero list included, and the cases below may use
    // the pointer unchecked.
    if (!hero) {
        return;
    }
    switch (sender->GetId()) {
    case CMD_BAR_SCREEN:
        GameHost().SwitchView(GV_HERO);
        break;
    case CMD_BAR_CENTRE:
        hero->Select();
        hero->DumpArtifacts(GameHost().World().GetData().GetArtifacts());
        break;
    case CMD_BAR_NEXT:
        hero->GetOwner()->NextHero();
        break;
    case CMD_BAR_GO_ON:
        hero->ContinueRoute();
        break;
    case CMD_BAR_CAST:
        CastMapSpellFromBook(m_viewMgr, *hero);
        break;
    case CMD_BAR_DIG:
        hero->Dig();
        break;
    case CMD_BAR_LIST:
        ShowHeroList(m_viewMgr, GameHost().World(), sender->GetScreenPos());
        break;
    default:
        break;
    }
}
