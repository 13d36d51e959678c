// SPDX-License-Identifier: GPL-3.0-or-later
// iAutoBattle: the automatic battle's loop.
#include "combat/iAutoBattle.h"

#include "combat/iBattleAI.h"

#include <memory>

iAutoBattle::iAutoBattle(iResultDialog resultDialog)
    : iBattleController(true, false), m_resultDialog(std::move(resultDialog))
{
    // The AI plays every side here, human or not, so every acting group plans over the whole field.
    Battle().SetAutoCombat(true);
}

void iAutoBattle::Run()
{
    iBattle& battle = Battle();
    iBattleResult result;
    // A side that brings no creature has lost before the first turn.
    result.winner = battle.GetResult();
    while (result.winner == BST_RUNNING) {
        if (battle.Round() > cRoundLimit) {
            result.winner = BW_DEFENDER;
            break;
        }
        if (!battle.ActingEntry()) {
            // Nobody can act this round (every living group is blinded): the next round begins.
            battle.NextTurn();
            continue;
        }
        const bool cast = iBattleAI::ChooseSpell(battle);
        if (!iBattleAI::ChooseRetreat(battle, result)) {
            break;
        }
        if (!cast && !iBattleAI::ChooseAction(battle)) {
            // A wait or a defence has already passed the turn.
            continue;
        }
        while (battle.CurrentAction()) {
            delete battle.PlayNext();
        }
        result.winner = battle.GetResult();
        if (result.winner == BST_RUNNING) {
            battle.NextTurn();
        }
    }
    battle.FillResult(result);
    if (m_resultDialog) {
        m_resultDialog(battle, result);
    }
    End(result);
}

iBattleResult FightAutoBattle(iBattleInfo& info, iAutoBattle::iResultDialog resultDialog)
{
    auto controller = std::make_unique<iAutoBattle>(std::move(resultDialog));
    controller->Start(info);
    iBattleResult result = controller->LastResult();
    result.winnerSide = nullptr;
    result.loserSide = nullptr;
    info = iBattleInfo();
    return result;
}
