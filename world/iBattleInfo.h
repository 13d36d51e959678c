// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleInfo and iBattleMember: the two sides of a battle as the world builds them and takes back its outcome.
#pragma once

#include "world/iArmy.h"
#include "world/iRootObj.h"
#include "world/iStatSet.h"

#include <cstdint>

class iCastle;
class iGameWorld;
class iHero;
class iMapEvent;
class iMapItem;
class iMapMonster;
class iOwnable;
class iVisitable;
class iBattleMember;

enum BattleSide : int32_t
{
    BSIDE_ATTACKER = 0,
    BSIDE_DEFENDER = 1,
};

enum BattleMemberKind : int32_t
{
    BMK_HERO = 1,
    BMK_CASTLE,
    BMK_OWNABLE,
    BMK_VISITABLE,
    BMK_MAP_ITEM,
    BMK_MAP_EVENT,
    BMK_MONSTER,
};

enum BattleWinner : int32_t
{
    BW_NONE = 0,
    BW_ATTACKER = 1,
    BW_DEFENDER = 2,
};

enum BattleEndKind : int32_t
{
    BEK_BEATEN = 0,
    BEK_RETREAT = 1,
    BEK_SURRENDER = 2,
};

// The outcome handed to both sides. The controller that ends the battle sets the first four fields; the
// battle fills the rest.
struct iBattleResult
{
    int32_t winner = BW_NONE;
    int32_t endKind = BEK_BEATEN;
    iCastle* castle = nullptr; // where a retreating or surrendering hero goes
    int32_t gold = 0;          // the surrender price
    iBattleMember* loserSide = nullptr;
    iBattleMember* winnerSide = nullptr;
    int32_t winnerCasualties = 0;
    int32_t loserCasualties = 0;
    int32_t experience = 0; // for the winner's hero
};

// One side of a battle: the map object that fights, its army and modifiers, and what winning or losing does
// to it. A side never owns its map object.
class iBattleMember : public iDerivedObj<iBattleMember, iRootObj>
{
public:
    iBattleMember(iGameWorld& world, BattleMemberKind kind, int32_t side, iRootObj& object);
    iBattleMember(const iBattleMember&) = delete;
    iBattleMember& operator=(const iBattleMember&) = delete;

    iGameWorld& World() const { return *m_world; }
    BattleMemberKind Kind() const { return m_kind; }
    int32_t Side() const { return m_side; }
    bool SpellCast() const { return m_spellCast != 0; }
    void SetSpellCast(bool cast) { m_spellCast = cast ? 1 : 0; }
    // Hit points the side's groups have taken from the enemy; the winner's total is its experience base.
    int32_t DamageDealt() const { return m_damageDealt; }
    void AddDamageDealt(int32_t damage);
    // The side's combat modifiers, which every group of the side copies.
    const iStatSet& Stats() const { return m_stats; }

    // The owning player's id; -1 for none.
    virtual int32_t OwnerId() const { return -1; }
    // No owner, or an owner that is not a human player: the combat AI plays the side.
    bool IsComputerControlled() const;
    // Called once both sides exist.
    virtual void OnPrepare(iBattleMember& enemy) { static_cast<void>(enemy); }
    virtual void OnVictory(iBattleResult result) { static_cast<void>(result); }
    virtual void OnDefeat(iBattleResult result) { static_cast<void>(result); }
    // The army the battle reads at set-up and writes its survivors back into.
    virtual iArmy& Army() = 0;
    virtual const iArmy& ConstArmy() const = 0;
    iRootObj* MapObject() const { return m_object; }
    // The hero who leads the side, or null.
    virtual iHero* Hero() const = 0;

protected:
    iStatSet m_stats;

private:
    iGameWorld* m_world;
    BattleMemberKind m_kind;
    int32_t m_side;
    uint8_t m_spellCast = 0;
    int32_t m_damageDealt = 0;
    iRootObj* m_object;
};

class iHeroMember final : public iDerivedObj<iHeroMember, iBattleMember>
{
public:
    iHeroMember(iGameWorld& world, iHero& hero, int32_t side);

    iHero& GetHero() const { return *m_hero; }
    int32_t OwnerId() const override;
    void OnVictory(iBattleResult result) override;
    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override;
    const iArmy& ConstArmy() const override;
    iHero* Hero() const override { return m_hero; }

private:
    void MoveToCastle(iCastle& castle);

    iHero* m_hero;
};

// A castle fights with the army of the hero standing in it, else with its garrison.
class iCastleMember final : public iDerivedObj<iCastleMember, iBattleMember>
{
public:
    iCastleMember(iGameWorld& world, iCastle& castle);

    iCastle& GetCastle() const { return *m_castle; }
    int32_t OwnerId() const override;
    void OnPrepare(iBattleMember& enemy) override;
    void OnVictory(iBattleResult result) override;
    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override;
    const iArmy& ConstArmy() const override;
    // The visiting hero, looked up on the castle's cell at every call.
    iHero* Hero() const override;

private:
    iCastle* m_castle;
};

class iOwnableMember final : public iDerivedObj<iOwnableMember, iBattleMember>
{
public:
    iOwnableMember(iGameWorld& world, iOwnable& ownable);

    int32_t OwnerId() const override;
    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override;
    const iArmy& ConstArmy() const override;
    iHero* Hero() const override { return nullptr; }

private:
    iOwnable* m_ownable;
};

class iVisitableMember final : public iDerivedObj<iVisitableMember, iBattleMember>
{
public:
    iVisitableMember(iGameWorld& world, iVisitable& visitable);

    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override;
    const iArmy& ConstArmy() const override;
    iHero* Hero() const override { return nullptr; }

private:
    iVisitable* m_visitable;
};

class iMapItemMember final : public iDerivedObj<iMapItemMember, iBattleMember>
{
public:
    iMapItemMember(iGameWorld& world, iMapItem& item);

    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override;
    const iArmy& ConstArmy() const override;
    iHero* Hero() const override { return nullptr; }

private:
    iMapItem* m_item;
};

class iMapEventMember final : public iDerivedObj<iMapEventMember, iBattleMember>
{
public:
    iMapEventMember(iGameWorld& world, iMapEvent& event);

    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override;
    const iArmy& ConstArmy() const override;
    iHero* Hero() const override { return nullptr; }

private:
    iMapEvent* m_event;
};

// A wandering monster fights with an army of its own, its stack split into groups against the enemy.
class iMonsterMember final : public iDerivedObj<iMonsterMember, iBattleMember>
{
public:
    iMonsterMember(iGameWorld& world, iMapMonster& monster);

    void OnPrepare(iBattleMember& enemy) override;
    void OnVictory(iBattleResult result) override;
    void OnDefeat(iBattleResult result) override;
    iArmy& Army() override { return m_army; }
    const iArmy& ConstArmy() const override { return m_army; }
    iHero* Hero() const override { return nullptr; }

private:
    iArmy m_army;
    iMapMonster* m_monster;
};

// The number of groups a monster stack of count creatures of the type splits into against an enemy army of
// the given strength: (value x count x 4) / strength, within 1 to 6 and at most count.
int32_t MonsterGroupCount(int32_t type, int32_t count, int64_t enemyStrength);

// The attacker and the defender of one fight; the attacker is always a hero. Building one changes nothing in
// the world. The pair owns both sides, which DeleteSides deletes once the outcome has been applied; a copy
// (the battle keeps one) shares them.
struct iBattleInfo
{
    iBattleInfo() = default;
    iBattleInfo(iGameWorld& world, iHero& hero, iHero& other);
    iBattleInfo(iGameWorld& world, iHero& hero, iCastle& castle);
    iBattleInfo(iGameWorld& world, iHero& hero, iOwnable& ownable);
    iBattleInfo(iGameWorld& world, iHero& hero, iVisitable& visitable);
    iBattleInfo(iGameWorld& world, iHero& hero, iMapItem& item);
    iBattleInfo(iGameWorld& world, iHero& hero, iMapEvent& event);
    iBattleInfo(iGameWorld& world, iHero& hero, iMapMonster& monster);

    void DeleteSides();
    // The attacker has no owner or its owner is not a human player.
    bool AttackerIsComputer() const;
    // The first side's hero (attacker first) who wears an artifact of the kind, or null.
    iHero* FindArtifactWearer(int32_t kind) const;

    iBattleMember* attacker = nullptr;
    iBattleMember* defender = nullptr;

private:
    void PrepareSides();
};

// Hands the pair to the world's battle launcher (the attacker's world); the sides the launcher did not take
// out of the record are deleted once it returns.
void LaunchBattle(iBattleInfo info);
