// SPDX-License-Identifier: GPL-3.0-or-later
// iTurnEntry and its kinds: who acts in a round (a group, the catapult, a turret), and the moat and caster
// entries that stand for a side in a moat hit or a spell.
#pragma once

#include "world/iRootObj.h"

#include <cstdint>

class iBattle;
class iBattleGroup;
class iBattleMember;
class iHero;

enum TurnEntryKind : int32_t
{
    TEK_UNIT = 1,
    TEK_CATAPULT = 2,
    TEK_TURRET = 3,
    TEK_MOAT = 4,
    TEK_CASTER = 5,
};

// Code tells the kinds apart by the type query (each kind answers its own token only), never by the kind.
class iTurnEntry : public iRootObj
{
public:
    iTurnEntry(iBattleMember& owner, TurnEntryKind kind) : m_owner(&owner), m_kind(kind) {}
    iTurnEntry(const iTurnEntry&) = delete;
    iTurnEntry& operator=(const iTurnEntry&) = delete;

    iBattleMember& Owner() const { return *m_owner; }
    TurnEntryKind Kind() const { return m_kind; }
    // The hero who leads the owner side (a castle side's visiting hero), or null; the spells' caster.
    iHero* GetHero() const;

    virtual bool IsAlive() const = 0;
    virtual bool NotWaited() const = 0;
    virtual int32_t Speed() const = 0;

protected:
    void SetOwner(iBattleMember& owner) { m_owner = &owner; }

private:
    iBattleMember* m_owner;
    TurnEntryKind m_kind;
};

class iUnitEntry final : public iTypedObj<iUnitEntry, iTurnEntry>
{
public:
    explicit iUnitEntry(iBattleGroup& group);
    iBattleGroup& Group() const { return *m_group; }
    // The entry stands for another group from now on (the turn order reuses its entries).
    void Rebind(iBattleGroup& group);
    bool IsAlive() const override;
    bool NotWaited() const override;
    int32_t Speed() const override;

private:
    iBattleGroup* m_group;
};

// Entries that are not groups act at the top speed and never wait.
class iFixedEntry : public iTurnEntry
{
public:
    using iTurnEntry::iTurnEntry;
    bool IsAlive() const override { return true; }
    bool NotWaited() const override { return false; }
    int32_t Speed() const override { return 255; }
};

// Owned by the attacker.
class iCatapultEntry final : public iTypedObj<iCatapultEntry, iFixedEntry>
{
public:
    explicit iCatapultEntry(iBattleMember& attacker) : iTypedObj(attacker, TEK_CATAPULT) {}
};

// Owned by the defender; piece 0, 6 or 11 of the fortification.
class iTurretEntry final : public iTypedObj<iTurretEntry, iFixedEntry>
{
public:
    iTurretEntry(iBattleMember& defender, int32_t piece) : iTypedObj(defender, TEK_TURRET), m_piece(piece) {}
    int32_t Piece() const { return m_piece; }

private:
    int32_t m_piece;
};

// The source of a moat hit; owned by the defender and never in the round list.
class iMoatEntry final : public iTypedObj<iMoatEntry, iFixedEntry>
{
public:
    explicit iMoatEntry(iBattleMember& defender) : iTypedObj(defender, TEK_MOAT) {}
};

// The casting side in a spell action and in the spells' target tests; the spells reach the battle through it.
class iCasterEntry final : public iTypedObj<iCasterEntry, iFixedEntry>
{
public:
    iCasterEntry(iBattleMember& side, iBattle& battle) : iTypedObj(side, TEK_CASTER), m_battle(&battle) {}
    iBattle& Battle() const { return *m_battle; }

private:
    iBattle* m_battle;
};
