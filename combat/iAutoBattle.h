// SPDX-License-Identifier: GPL-3.0-or-later
// iAutoBattle: a battle the combat AI fights for both sides to its end at once, and the launcher's entry point
// for it.
#pragma once

#include "combat/iBattleController.h"

#include <functional>

class iAutoBattle final : public iBattleController
{
public:
    // The battle result dialog (the combat screens provide it), shown before the result is applied.
    using iResultDialog = std::function<void(const iBattle& battle, const iBattleResult& result)>;
    // A battle that reaches this round ends as the defender's win: nothing then can end it otherwise.
    static constexpr int32_t cRoundLimit = 100;

    // resultDialog: given when a human takes part (Quick Combat), empty between computer sides.
    explicit iAutoBattle(iResultDialog resultDialog = {});

    void OnBegin() override {}
    // Spell, flight and order of each acting entry until a side is beaten or flees; then the result is filled,
    // shown and applied.
    void Run() override;
    void OnEnd() override {}
    // Nobody watches an automatic battle: what it reports is dropped.
    void AddLogLine(const iString& text) override { static_cast<void>(text); }
    void ShowCellText(const iString& text, const iPoint& cell) override
    {
        static_cast<void>(text);
        static_cast<void>(cell);
    }

private:
    iResultDialog m_resultDialog;
};

// Fights the battle between the sides automatically and applies its result to the world: survivors back into
// the armies, the winner's victory, the loser's defeat. The sides are deleted and the record emptied. The
// result the battle ended with, without its sides.
iBattleResult FightAutoBattle(iBattleInfo& info, iAutoBattle::iResultDialog resultDialog = {});
