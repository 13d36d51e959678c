// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleController: starting a battle and carrying its end back into the world.
#include "combat/iBattleController.h"

void iBattleController::Start(iBattleInfo info)
{
    m_battle.Setup(info);
    OnBegin();
    m_battle.NextRound();
    m_battle.PrepareActions();
    Run();
}

void iBattleController::End(iBattleResult result)
{
    m_lastResult = result;
    iBattleInfo sides = m_battle.Sides();
    OnEnd();
    m_battle.ApplyResult(result);
    sides.DeleteSides();
}
