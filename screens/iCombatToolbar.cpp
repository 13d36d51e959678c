// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatToolbar: its controls, left to right, and which of them a state enables.
#include "screens/iCombatToolbar.h"

#include "dialogs/GameColors.h"
#include "dialogs/iDivider.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpriteButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"

namespace {

// Sprites of the bar's buttons.
enum BarSprite : int32_t
{
    SPR_SETTINGS = 40,
    // The three mode icons must stay consecutive, because the constructor adds SPR_MELEE + mode
    // for modes 0 to 2.
    SPR_MELEE = 58, // 58, 59, 60: melee, shoot, information
    SPR_DEFEND = 61,
    SPR_AUTO = 62,
    SPR_WAIT = 63,
    SPR_SPELLS = 81,
    SPR_LOG = 82,
};

constexpr int32_t cModes = 3;
// Each divider has one free pixel on both sides: the first covers 33 to 37, between the attacker's
// portrait ending at 31 and the modes starting at 39.
constexpr iRect cDividers[] = {{33, 1, 5, 20}, {115, 1, 5, 20}, {172, 1, 5, 20}, {227, 1, 5, 20}, {282, 1, 5, 20}};

} // namespace

// Positions are fixed for a bar 320 wide, as the defender's portrait covers 288 to 319; the width
// of the rectangle does not move them.
iCombatToolbar::iCombatToolbar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT)
{
    // Returns the button so that its pointer can be kept for Update.
    const auto icon = [&](const iRect& r, int32_t sprite, uint32_t id) {
        auto* button = new iIconButton(viewMgr, listener, r, sprite, id, WIDF_DEFAULT);
        AddChild(button);
        return button;
    };
    m_attacker = new iSpriteButton(viewMgr, listener, iRect(0, 1, 32, 20), CMD_ATTACKER);
    AddChild(m_attacker);
    m_mode = new iSegmentedCtrl(viewMgr, listener, iRect(39, 1, 75, 20), cModes, CMD_MODE);
    for (int32_t mode = 0; mode < cModes; ++mode) {
        m_mode->AddItem(SPR_MELEE + mode);
    }
    AddChild(m_mode);
    m_wait = icon(iRect(121, 1, 25, 20), SPR_WAIT, CMD_WAIT);
    m_defend = icon(iRect(146, 1, 25, 20), SPR_DEFEND, CMD_DEFEND);
    m_spellBook = icon(iRect(178, 1, 24, 20), SPR_SPELLS, CMD_SPELLS);
    m_autoCombat = icon(iRect(202, 1, 24, 20), SPR_AUTO, CMD_AUTO);
    m_log = icon(iRect(233, 1, 24, 20), SPR_LOG, CMD_LOG);
    m_settings = icon(iRect(257, 1, 24, 20), SPR_SETTINGS, CMD_SETTINGS);
    m_defender = new iSpriteButton(viewMgr, listener, iRect(288, 1, 32, 20), CMD_DEFENDER);
    AddChild(m_defender);
    for (const iRect& divider : cDividers) {
        AddChild(new iDivider(viewMgr, divider));
    }
}

void iCombatToolbar::SetPortraits(iHero* attacker, iHero* defender)
{
    m_attacker->SetHero(attacker);
    m_defender->SetHero(defender);
    // Applies the last state again, since a portrait is enabled only while it has a hero.
    Update(m_state);
}

void iCombatToolbar::Update(uint32_t state)
{
    m_state = state;
    // Either flag disables every control, whatever the other flags say.
    const bool on = (state & (TS_COMPUTER_TURN | TS_ANIMATING)) == 0;
    for (iWidget* control :
         {static_cast<iWidget*>(m_attacker), static_cast<iWidget*>(m_mode), static_cast<iWidget*>(m_defend),
          static_cast<iWidget*>(m_autoCombat), static_cast<iWidget*>(m_log), static_cast<iWidget*>(m_settings)}) {
        control->SetEnabled(on);
    }
    // Must follow the loop, which enables the attacker's portrait without looking at its hero.
    m_attacker->SetEnabled(on && m_attacker->GetHero());
    m_defender->SetEnabled(on && m_defender->GetHero());
    m_wait->SetEnabled(on && (state & TS_WAIT) != 0);
    m_spellBook->SetEnabled(on && (state & TS_SPELLS) != 0);
    // The segments follow their flags even during an animation or the computer's turn; the whole
    // control is disabled then.
    m_mode->EnableItem(0, (state & TS_MELEE) != 0);
    m_mode->EnableItem(1, (state & TS_SHOOT) != 0);
    m_mode->EnableItem(2, (state & TS_INFO) != 0);
    for (uint32_t i = 0; i < ChildCount(); ++i) {
        Child(i)->Invalidate();
    }
}

void iCombatToolbar::ShowMode(int32_t mode)
{
    // The control itself holds the shown mode. Modes 0, 1 and 2 are the segments that Update
    // enables by TS_MELEE, TS_SHOOT and TS_INFO.
    m_mode->SetSelected(mode);
    m_mode->Invalidate();
}

int32_t iCombatToolbar::ShownMode() const
{
    return m_mode->GetSelected();
}

void iCombatToolbar::Paint()
{
    // This black shows in the gaps between the controls.
    m_viewMgr->GetSurface().FillRect(GetScreenRect(), clr::Black);
}
