// SPDX-License-Identifier: GPL-3.0-or-later
// The actions that only take time or announce something: the pause, and the morale and luck events.
#pragma once

#include "combat/iBattleAct.h"

#include <cstdint>

class iBattleGroup;

inline constexpr int32_t cDelayDuration = 58982; // 0.9 s
inline constexpr int32_t cEventDuration = 58982; // 0.9 s

// A pause between the parts of an exchange.
class iBattleActDelay final : public iTypedObj<iBattleActDelay, iBattleAct>
{
public:
    iBattleActDelay() : iTypedObj(cDelayDuration) {}

    bool IsValid() const override { return true; }
    void OnBegin() override {}
    void OnEnd() override {}
};

// A morale or luck event of a living group: its line and icon when it begins.
class iBattleActGroupEvent : public iBattleAct
{
public:
    explicit iBattleActGroupEvent(iBattleGroup& group) : iBattleAct(cEventDuration), m_group(&group) {}

    iBattleGroup& Group() const { return *m_group; }

    bool IsValid() const override;
    void OnEnd() override {}

private:
    iBattleGroup* m_group;
};

// Announces the extra turn that good morale grants.
class iBattleActGoodMorale final : public iTypedObj<iBattleActGoodMorale, iBattleActGroupEvent>
{
public:
    using iTypedObj::iTypedObj;
    void OnBegin() override;
};

// The group freezes and loses its turn.
class iBattleActBadMorale final : public iTypedObj<iBattleActBadMorale, iBattleActGroupEvent>
{
public:
    using iTypedObj::iTypedObj;
    void OnBegin() override;
};

// The strike that follows deals double damage.
class iBattleActGoodLuck final : public iTypedObj<iBattleActGoodLuck, iBattleActGroupEvent>
{
public:
    using iTypedObj::iTypedObj;
    void OnBegin() override;
};

// The strike that follows deals half damage.
class iBattleActBadLuck final : public iTypedObj<iBattleActBadLuck, iBattleActGroupEvent>
{
public:
    using iTypedObj::iTypedObj;
    void OnBegin() override;
};
