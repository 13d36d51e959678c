// SPDX-License-Identifier: GPL-3.0-or-later
// The catapult, turret, gate and moat actions.
#include "combat/iBattleActSiege.h"

#include "combat/BattleDamage.h"
#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "shell/RandomUpTo.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

iBattleActCatapult::iBattleActCatapult(iCastleFort& fort, const iTurnEntry& catapult, int32_t piece)
    : iTypedObj(cCatapultDuration), m_fort(&fort), m_catapult(&catapult), m_piece(piece)
{
}

void iBattleActCatapult::OnBegin()
{
    // Aiming is put off until now so that the choice sees the walls as earlier shots left them.
    // The piece is stored for OnEnd, which must damage the one marked here.
    if (m_piece == -1) {
        m_piece = m_fort->ChooseCatapultTarget(m_catapult->Owner().World().Random(), -1, 100);
    }
    // The choice can itself return -1 when nothing is left to hit.
    if (m_piece != -1) {
        m_fort->Piece(m_piece)->SetBeingHit(true);
    }
}

void iBattleActCatapult::OnEnd()
{
    if (m_piece == -1) {
        return;
    }
    const iHero* hero = m_catapult->GetHero();
    // A side without a hero shoots with the row of level 0.
    const iCatapultRow& row = CatapultRow(hero ? hero->GetStat(STAT_BALLISTICS) : 0);
    iFortPiece& piece = *m_fort->Piece(m_piece);
    piece.SetBeingHit(false);
    // The draw covers only the spread between the row's limits and is added to the minimum, so the
    // minimum is always dealt.
    piece.TakeDamage(row.minDamage + RandomUpTo(m_catapult->Owner().World().Random(), row.maxDamage - row.minDamage));
}

iBattleActTurret::iBattleActTurret(const iTurnEntry& turret, iBattleGroup& target)
    : iTypedObj(cTurretDuration), m_turret(&turret), m_target(&target)
{
}

void iBattleActTurret::OnBegin()
{
    m_target->SetState(GS_HIT);
}

void iBattleActTurret::OnEnd()
{
    DealTurretDamage(*m_turret, *m_target);
    // Only a survivor goes back to idle; a killed group must not have its state overwritten.
    if (m_target->IsAlive()) {
        m_target->SetState(GS_IDLE);
    }
}

iBattleActGate::iBattleActGate(iBattleGroup& group, iFortGate& gate, bool entering)
    : iTypedObj(cStepDuration), m_group(&group), m_gate(&gate), m_entering(entering ? 1 : 0)
{
}

bool iBattleActGate::IsValid() const
{
    return m_group->IsAlive();
}

void iBattleActGate::OnEnd()
{
    // The gate's occupants change when the step's time has run out, not when it starts.
    if (m_entering) {
        m_gate->AddOccupant(*m_group);
    } else {
        RemoveGateOccupant(*m_gate, *m_group);
    }
}

iBattleActMoat::iBattleActMoat(iBattleMember& castleSide, iBattleGroup& group)
    : iTypedObj(cStepDuration), m_castle(castleSide), m_group(&group)
{
}

bool iBattleActMoat::IsValid() const
{
    return m_group->IsAlive();
}

void iBattleActMoat::OnBegin()
{
    m_group->SetState(GS_HIT);
}

void iBattleActMoat::OnEnd()
{
    // Damage comes before the test below, which decides whether the group is still there to return
    // to idle.
    DealMoatDamage(m_castle, *m_group);
    if (m_group->IsAlive()) {
        m_group->SetState(GS_IDLE);
    }
}
