// SPDX-License-Identifier: GPL-3.0-or-later
// iInteractiveBattle: the controller of a battle a human fights on the combat screen. It switches to the
// screen, hands it the battle and the battlefield's terrain, passes on what the battle reports, and leaves
// the screen when the battle ends.
#pragma once

#include "combat/iBattleController.h"

#include <cstdint>

class iBattleMember;
class iCombatView;
class iViewMgr;

class iInteractiveBattle final : public iBattleController
{
public:
    // The game host shows the combat view (view 2) on the view manager.
    explicit iInteractiveBattle(iViewMgr& viewMgr);
    // A screen still shown (the game ends under the battle) draws nothing of it any more.
    ~iInteractiveBattle() override;

    // The game switches to the combat screen, which is set up with this controller and the terrain.
    void OnBegin() override;
    // The screen's battle flow starts; the screen's timer and the player's input drive it from here.
    void Run() override;
    // The game returns from the combat screen.
    void OnEnd() override;
    void AddLogLine(const iString& text) override;
    void ShowCellText(const iString& text, const iPoint& cell) override;

    // The screen while it is shown, else null.
    iCombatView* Screen() const { return m_screen; }
    int32_t Terrain() const { return m_terrain; }
    // The battle has ended and its outcome is applied: the launcher may delete the controller, once the call
    // that ended it has returned.
    bool HasEnded() const { return m_ended != 0; }

private:
    iViewMgr& m_viewMgr;
    iCombatView* m_screen = nullptr;
    int32_t m_terrain = 0;
    uint8_t m_ended = 0;
};

// The battlefield's terrain: the highest of the corner terrains of the map cell under the side's map object;
// 0 off the map.
int32_t BattlefieldTerrain(const iBattleMember& side);
