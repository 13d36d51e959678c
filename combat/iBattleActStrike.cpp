// SPDX-License-Identifier: GPL-3.0-or-later
// The melee strike and the shot.
#include "combat/iBattleActStrike.h"

#include "combat/iBattleGroup.h"

iBattleActStrike::iBattleActStrike(int32_t baseDuration, iBattleGroup& striker, iBattleGroup& target,
                                   const iPoint& cell, int32_t divisor, int32_t luck, int32_t distance)
    : iBattleAct(baseDuration), m_striker(&striker), m_cell(cell), m_divisor(divisor), m_luck(luck),
      m_distance(distance)
{
    // The main target is first in the list, so it is struck before those added later.
    m_targets.PushBack(&target);
}

void iBattleActStrike::AddTarget(iBattleGroup& target)
{
    // A group reached through more than one cell is listed once and therefore struck once.
    if (m_targets.Find(&target) < 0) {
        m_targets.PushBack(&target);
    }
}

bool iBattleActStrike::IsValid() const
{
    return m_striker->IsAlive();
}

// Drops the targets that have died since the strike was planned. When none remain it returns
// false, and the strike is not played.
bool iBattleActStrike::KeepGoing()
{
    for (uint32_t i = 0; i < m_targets.GetSize();) {
        if (m_targets[i]->IsAlive()) {
            ++i;
        } else {
            // The next target moves into slot i, so the index must not advance here.
            m_targets.RemoveAt(i);
        }
    }
    return !m_targets.IsEmpty();
}

void iBattleActStrike::StrikeAll(bool ranged)
{
    for (iBattleGroup* target : m_targets) {
        // Every target takes its own full strike with the same divisor, luck and distance; the
        // damage is not shared out among them.
        m_striker->Strike(*target, ranged, m_divisor, m_luck, m_distance);
        // A target killed by the blow keeps the state it has then, while survivors leave the hit
        // state set in OnBegin.
        if (target->IsAlive()) {
            target->SetState(GS_IDLE);
        }
    }
    m_striker->SetState(GS_IDLE);
}

void iBattleActStrike::SetTargetsState(int32_t state)
{
    for (iBattleGroup* target : m_targets) {
        target->SetState(state);
    }
}

iBattleActMelee::iBattleActMelee(iBattleGroup& attacker, iBattleGroup& target, const iPoint& cell, int32_t divisor,
                                 int32_t luck, bool retaliation, int32_t distance)
    : iTypedObj(cMeleeDuration, attacker, target, cell, divisor, luck, distance), m_retaliation(retaliation ? 1 : 0)
{
}

void iBattleActMelee::OnBegin()
{
    Striker().SetState(GS_MELEE);
    SetTargetsState(GS_HIT);
}

void iBattleActMelee::OnEnd()
{
    StrikeAll(false);
    // Only an answering blow is counted, and on the group that gives it, which is the striker of
    // this action. An ordinary attack leaves the count alone.
    if (m_retaliation) {
        Striker().AddRetaliation();
    }
}

iBattleActShot::iBattleActShot(iBattleGroup& shooter, iBattleGroup& target, const iPoint& cell, int32_t divisor,
                               int32_t luck, int32_t distance)
    : iTypedObj(cShotDuration, shooter, target, cell, divisor, luck, distance)
{
}

void iBattleActShot::OnBegin()
{
    Striker().SetState(GS_SHOOTING);
    SetTargetsState(GS_HIT);
}

void iBattleActShot::OnEnd()
{
    StrikeAll(true);
    // One shot is spent per action, however many targets it struck, and only after the damage is
    // dealt.
    Striker().SpendShot();
}
