// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleAct: a timed action of the battle's action queue, and the move and turn actions that walk a group.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iObjList.h"
#include "world/iRootObj.h"

#include <cstdint>

class iBattleGroup;

// A base duration in 16.16 seconds scaled by the Combat Speed option (0 Very Slow 2.0 ... 4 Very Fast 0.5).
int32_t ScaledDuration(int32_t base, int32_t combatSpeed);
// The same with the option as the settings hold it now.
int32_t ScaledDuration(int32_t base);

inline constexpr int32_t cStepDuration = 19661; // 0.3 s

// Each kind answers its own type token only. The runner plays the front action: OnBegin when it starts,
// OnEnd (its effect) when its time has run out; an action that is no longer valid or has nothing left to
// do is dropped unplayed.
class iBattleAct : public iRootObj, public iListNode
{
public:
    explicit iBattleAct(int32_t baseDuration) : m_duration(ScaledDuration(baseDuration)) {}
    iBattleAct(const iBattleAct&) = delete;
    iBattleAct& operator=(const iBattleAct&) = delete;

    int32_t Duration() const { return m_duration; }

    virtual bool IsValid() const = 0;
    virtual bool KeepGoing() { return true; }
    virtual void OnBegin() = 0;
    virtual void OnEnd() = 0;

private:
    int32_t m_duration;
};

// One step (or a flyer's flight) of a group to a new head cell.
class iBattleActMove final : public iTypedObj<iBattleActMove, iBattleAct>
{
public:
    iBattleActMove(iBattleGroup& group, const iPoint& target);

    iBattleGroup& Group() const { return *m_group; }
    const iPoint& Target() const { return m_target; }
    bool GateHandled() const { return m_gateHandled != 0; }
    void SetGateHandled() { m_gateHandled = 1; }

    bool IsValid() const override;
    void OnBegin() override;
    void OnEnd() override;

private:
    uint8_t m_gateHandled = 0;
    iBattleGroup* m_group;
    iPoint m_target;
};

// The group turns in place.
class iBattleActRotate final : public iTypedObj<iBattleActRotate, iBattleAct>
{
public:
    explicit iBattleActRotate(iBattleGroup& group);

    iBattleGroup& Group() const { return *m_group; }

    bool IsValid() const override;
    void OnBegin() override;
    void OnEnd() override;

private:
    iBattleGroup* m_group;
};

using iBattleActList = iObjList<iBattleAct>;
