// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatToolbar: the combat screen's bottom bar: both leaders' portraits, the action-mode selector, wait,
// defend, the spell book, automatic combat, the combat log and the settings.
#pragma once

#include "kdmlib/iWidget.h"

#include <cstdint>

class iCmdListener;
class iHero;
class iIconButton;
class iSegmentedCtrl;
class iSpriteButton;

class iCombatToolbar : public iWidget
{
public:
    // The command ids the bar's controls report to the screen.
    enum Command : uint32_t
    {
        CMD_ATTACKER = 1025,
        CMD_DEFENDER = 1026,
        CMD_MODE = 1027,
        CMD_WAIT = 1028,
        CMD_DEFEND = 1029,
        CMD_LOG = 1030,
        CMD_AUTO = 1031,
        CMD_SPELLS = 1032,
        CMD_SETTINGS = 1033,
    };
    // The bits of Update's state.
    enum State : uint32_t
    {
        TS_COMPUTER_TURN = 1, // everything disabled
        TS_ANIMATING = 2,     // everything disabled
        TS_MELEE = 4,         // the selector's segments
        TS_SHOOT = 8,
        TS_INFO = 16,
        TS_SPELLS = 32,
        TS_WAIT = 64,
    };

    iCombatToolbar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    // The heroes are not owned; a portrait without one stays disabled.
    void SetPortraits(iHero* attacker, iHero* defender);
    void Update(uint32_t state);
    // The selector shows the mode (0 melee, 1 shoot, 2 information) without reporting it.
    void ShowMode(int32_t mode);
    int32_t ShownMode() const;
    uint32_t GetState() const { return m_state; }

    void Paint() override;

private:
    iIconButton* m_wait;
    iIconButton* m_defend;
    iIconButton* m_spellBook;
    iIconButton* m_autoCombat;
    iIconButton* m_log;
    iIconButton* m_settings;
    iSpriteButton* m_attacker;
    iSpriteButton* m_defender;
    iSegmentedCtrl* m_mode;
    uint32_t m_state = 0;
};
