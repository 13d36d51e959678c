// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleGroupPopup: the combat screen's popup of one battle group: its creature's picture and name, count,
// attack, defence, shots, damage, health, speed, morale and luck, and the spell effects on it.
#pragma once

#include "dialogs/iInfoPopup.h"
#include "kdmlib/iString.h"

class iBattleGroup;
struct iTimedEffect;

class iBattleGroupPopup : public iInfoPopup
{
public:
    static constexpr int32_t cMaxEffectLines = 5;

    // The group is not owned; the screen closes the popup before the battle goes.
    iBattleGroupPopup(iViewMgr* viewMgr, int32_t frameColour, const iBattleGroup& group);

    // An effect's line: its label and the rounds it has left, "(-)" while it lasts until removed.
    static iString EffectLine(const iTimedEffect& effect);

    iSize GetContentSize() const override;
    void DrawContent(const iRect& content) override;

private:
    const iBattleGroup& m_group;
};
