// SPDX-License-Identifier: GPL-3.0-or-later
// The actions of a siege: the catapult's shot, a turret's shot, the gate letting a group through and the
// moat's hit.
#pragma once

#include "combat/iBattleAct.h"
#include "combat/iTurnEntry.h"

#include <cstdint>
#include <memory>

class iBattleGroup;
class iCastleFort;
class iFortGate;

inline constexpr int32_t cCatapultDuration = 65536; // 1.0 s
inline constexpr int32_t cTurretDuration = 32768;   // 0.5 s

// One catapult shot at a fortification piece; piece -1 aims when the shot begins (a random standing wall, then
// the gate, then a turret). With nothing left to hit the shot plays its time and changes nothing.
class iBattleActCatapult final : public iTypedObj<iBattleActCatapult, iBattleAct>
{
public:
    iBattleActCatapult(iCastleFort& fort, const iTurnEntry& catapult, int32_t piece);

    int32_t Piece() const { return m_piece; }

    bool IsValid() const override { return true; }
    void OnBegin() override;
    // The piece takes damage in the range of the attacking hero's Ballistics level.
    void OnEnd() override;

private:
    iCastleFort* m_fort;
    const iTurnEntry* m_catapult;
    int32_t m_piece;
};

class iBattleActTurret final : public iTypedObj<iBattleActTurret, iBattleAct>
{
public:
    iBattleActTurret(const iTurnEntry& turret, iBattleGroup& target);

    iBattleGroup& Target() const { return *m_target; }

    bool IsValid() const override { return m_turret->IsAlive(); }
    void OnBegin() override;
    void OnEnd() override;

private:
    const iTurnEntry* m_turret;
    iBattleGroup* m_target;
};

// A group steps into the gate (it opens) or leaves it (it closes once nobody stands in it).
class iBattleActGate final : public iTypedObj<iBattleActGate, iBattleAct>
{
public:
    iBattleActGate(iBattleGroup& group, iFortGate& gate, bool entering);

    bool IsEntering() const { return m_entering != 0; }

    bool IsValid() const override;
    void OnBegin() override {}
    void OnEnd() override;

private:
    iBattleGroup* m_group;
    iFortGate* m_gate;
    uint8_t m_entering;
};

// The moat hits a group standing in it; the hit's source is a moat entry of the castle's side, owned here.
class iBattleActMoat final : public iTypedObj<iBattleActMoat, iBattleAct>
{
public:
    iBattleActMoat(iBattleMember& castleSide, iBattleGroup& group);

    iBattleGroup& Group() const { return *m_group; }

    bool IsValid() const override;
    void OnBegin() override;
    void OnEnd() override;

private:
    iMoatEntry m_castle;
    iBattleGroup* m_group;
};
