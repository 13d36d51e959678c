// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleAct: durations by the combat speed, and the move and turn actions.
#include "combat/iBattleAct.h"

#include "combat/iBattleGroup.h"
#include "shell/iSettings.h"

#include <algorithm>

int32_t ScaledDuration(int32_t base, int32_t combatSpeed)
{
    static constexpr double cFactors[5] = {2.0, 1.5, 1.0, 0.75, 0.5};
    // The factor becomes 16.16 fixed point, rounded by the 0.5, and a speed outside 0 to 4 takes
    // the nearest end of the table. At speed 3 a step of 19661 gives 14745.
    const int64_t factor = static_cast<int64_t>(cFactors[std::clamp(combatSpeed, 0, 4)] * 65536.0 + 0.5);
    return static_cast<int32_t>((int64_t{base} * factor) >> 16);
}

int32_t ScaledDuration(int32_t base)
{
    return ScaledDuration(base, gSettings.Get(iSettings::CombatSpeed));
}

iBattleActMove::iBattleActMove(iBattleGroup& group, const iPoint& target)
    : iTypedObj(cStepDuration), m_group(&group), m_target(target)
{
}

bool iBattleActMove::IsValid() const
{
    // A group killed while the step was queued makes it invalid, so the dead group is not moved.
    return m_group->IsAlive();
}

void iBattleActMove::OnBegin()
{
    m_group->SetState(GS_MOVING);
}

void iBattleActMove::OnEnd()
{
    // The position changes only here, so until the step ends the group still stands on its old
    // cell.
    m_group->SetPos(m_target);
    m_group->SetState(GS_IDLE);
}

iBattleActRotate::iBattleActRotate(iBattleGroup& group) : iTypedObj(cStepDuration), m_group(&group) {}

bool iBattleActRotate::IsValid() const
{
    return m_group->IsAlive();
}

void iBattleActRotate::OnBegin()
{
    m_group->SetState(GS_TURNING);
}

void iBattleActRotate::OnEnd()
{
    m_group->Rotate();
    m_group->SetState(GS_IDLE);
}
