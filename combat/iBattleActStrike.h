// SPDX-License-Identifier: GPL-3.0-or-later
// The melee strike and the shot: the actions that deal a group's damage to one or more targets.
#pragma once

#include "combat/iBattleAct.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iBattleGroup;

inline constexpr int32_t cMeleeDuration = 39322; // 0.6 s
inline constexpr int32_t cShotDuration = 32768;  // 0.5 s

// What strikes and shots share: the striker, the cell aimed at, the divisor and luck the order gave, and the
// targets (the first one aimed at, then those a sweep, breath or death cloud adds). Targets that died before
// the action plays are dropped from the list; with none left the action is dropped.
class iBattleActStrike : public iBattleAct
{
public:
    iBattleGroup& Striker() const { return *m_striker; }
    const iPoint& Cell() const { return m_cell; }
    int32_t Divisor() const { return m_divisor; }
    int32_t Luck() const { return m_luck; }
    const iDynArray<iBattleGroup*>& Targets() const { return m_targets; }
    // A further target, once.
    void AddTarget(iBattleGroup& target);

    bool IsValid() const override;
    bool KeepGoing() override;

protected:
    // distance: from where the striker's order began to the cell, which a charge counts.
    iBattleActStrike(int32_t baseDuration, iBattleGroup& striker, iBattleGroup& target, const iPoint& cell,
                     int32_t divisor, int32_t luck, int32_t distance);
    // Every target takes its strike and is idle again unless it died.
    void StrikeAll(bool ranged);
    void SetTargetsState(int32_t state);

private:
    iBattleGroup* m_striker;
    iPoint m_cell;
    int32_t m_divisor;
    int32_t m_luck;
    int32_t m_distance;
    iDynArray<iBattleGroup*> m_targets;
};

class iBattleActMelee final : public iTypedObj<iBattleActMelee, iBattleActStrike>
{
public:
    iBattleActMelee(iBattleGroup& attacker, iBattleGroup& target, const iPoint& cell, int32_t divisor, int32_t luck,
                    bool retaliation, int32_t distance);

    bool IsRetaliation() const { return m_retaliation != 0; }

    void OnBegin() override;
    // A retaliation counts against the striker's retaliations this round.
    void OnEnd() override;

private:
    uint8_t m_retaliation;
};

class iBattleActShot final : public iTypedObj<iBattleActShot, iBattleActStrike>
{
public:
    iBattleActShot(iBattleGroup& shooter, iBattleGroup& target, const iPoint& cell, int32_t divisor, int32_t luck,
                   int32_t distance);

    void OnBegin() override;
    // One shot is spent however many groups the shot hits.
    void OnEnd() override;
};
