// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleController: the driver of one battle and the sink of its log lines and floating cell texts.
#pragma once

#include "combat/iBattle.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "world/iBattleInfo.h"

// The game's battle launcher makes one controller per fight: an automatic battle plays it to the end at once,
// an interactive one hands it to the combat screen. The controller embeds its battle.
class iBattleController
{
public:
    virtual ~iBattleController() = default;
    iBattleController(const iBattleController&) = delete;
    iBattleController& operator=(const iBattleController&) = delete;

    // Sets the battle up from the sides, begins its first round and runs it. An automatic battle has been
    // fought and ended when this returns; nothing of the controller is touched after Run.
    void Start(iBattleInfo info);
    // Ends the battle: the last result is kept, the screen (if any) is left, the result is applied to the world
    // and the sides are deleted. The launcher that made the controller deletes it afterwards.
    void End(iBattleResult result);

    iBattle& Battle() { return m_battle; }
    const iBattle& Battle() const { return m_battle; }
    const iBattleResult& LastResult() const { return m_lastResult; }

    // Somebody sees the log lines and cell texts; the battle composes them only then.
    bool IsWatched() const { return m_watched != 0; }

    // The battle is set up and about to start.
    virtual void OnBegin() = 0;
    // Runs the battle; an automatic battle runs it to its end inside this call.
    virtual void Run() = 0;
    // The battle has ended and is about to be applied.
    virtual void OnEnd() = 0;
    // A combat log line with text mark-up.
    virtual void AddLogLine(const iString& text) = 0;
    // A text that floats over a battlefield cell.
    virtual void ShowCellText(const iString& text, const iPoint& cell) = 0;

protected:
    // actingGroupOnly: options are computed for the acting group alone even on a computer side's turn (set for
    // automatic battles); watched: the controller shows what the battle reports.
    iBattleController(bool actingGroupOnly, bool watched) : m_watched(watched ? 1 : 0), m_battle(*this, actingGroupOnly)
    {
    }

    iBattleResult m_lastResult;

private:
    uint8_t m_watched;
    iBattle m_battle;
};
