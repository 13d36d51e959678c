// SPDX-License-Identifier: GPL-3.0-or-later
// iInteractiveBattle: the switch to the combat screen and back, and the reports passed on to it.
#include "screens/iInteractiveBattle.h"

#include "dialogs/iGameHost.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iCombatView.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"

#include <algorithm>

// Picks a battle's terrain from the map and connects the battle to the combat screen. OnBegin
// switches views and stores the screen, Run starts it, and OnEnd forgets it and leaves. With
// m_screen null the battle's calls skip the screen. The terrain is the highest corner value,
// capped at the last valid index: corners 1, 3, 0 and 2 give 3.
int32_t BattlefieldTerrain(const iBattleMember& side)
{
    const iGameWorld& world = side.World();
    const iPoint cell = side.MapObject() ? MapObjectCell(*side.MapObject()) : cInvalidPoint;
    if (!world.IsValidPos(cell.x, cell.y)) {
        return 0;
    }
    const uint32_t word = world.At(cell.x, cell.y);
    int32_t terrain = 0;
    for (int32_t corner = 0; corner < 4; ++corner) {
        terrain = std::max(terrain, CellCorner(word, corner));
    }
    return std::min(terrain, TERRAIN_COUNT - 1);
}

iInteractiveBattle::iInteractiveBattle(iViewMgr& viewMgr) : iBattleController(false, true), m_viewMgr(viewMgr) {}

iInteractiveBattle::~iInteractiveBattle()
{
    if (m_screen) {
        m_screen->DetachController();
    }
}

void iInteractiveBattle::OnBegin()
{
    GameHost().SwitchView(GV_COMBAT);
    // The switch may not have reached the combat view, so the screen is taken only once the
    // current view confirms it.
    m_screen = GameHost().GetCurrentView() == GV_COMBAT ? dynamic_cast<iCombatView*>(m_viewMgr.GetMainView()) : nullptr;
    m_terrain = BattlefieldTerrain(*Battle().Sides().defender);
    if (m_screen) {
        m_screen->SetupCombatField(*this, m_terrain);
    }
}

void iInteractiveBattle::Run()
{
    if (m_screen) {
        m_screen->Start();
    }
}

void iInteractiveBattle::OnEnd()
{
    m_ended = 1;
    if (m_screen) {
        // Cleared before leaving, so that nothing called during the switch, nor the destructor
        // later, uses the old screen.
        m_screen = nullptr;
        GameHost().ReturnFromView(GV_COMBAT);
    }
}

void iInteractiveBattle::AddLogLine(const iString& text)
{
    if (m_screen) {
        m_screen->AddLogLine(text);
    }
}

void iInteractiveBattle::ShowCellText(const iString& text, const iPoint& cell)
{
    if (m_screen) {
        m_screen->AddCellText(text, cell);
    }
}
