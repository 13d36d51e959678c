// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleGroup: one creature stack while a battle lasts, with its stats, effects, position and per-turn maps.
#pragma once

#include "combat/BattleGeometry.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "world/GameTables.h"
#include "world/iArmy.h"
#include "world/iStatSet.h"

#include <array>
#include <cstdint>

class iArmy;
class iBattleController;
class iBattleGroup;
class iBattleMember;
class iCastleFort;

// The animation state; actions, drawing and the combat AI share it.
enum GroupState : int32_t
{
    GS_IDLE = 0,
    GS_MOVING = 1,
    GS_TURNING = 2,
    GS_MELEE = 3,
    GS_SHOOTING = 4,
    GS_HIT = 5,
    GS_RESISTING = 7,
    GS_DEAD = 8,
};

// The morale of a round and the luck of a strike.
enum RollKind : int32_t
{
    RK_NONE = 0,
    RK_BAD = 1,
    RK_GOOD = 2,
};

// Kinds of a cell in a group's passability map (low 7 bits); bit 7 marks a cell reached this turn.
enum CellKind : uint8_t
{
    CK_BLOCKED = 0,
    CK_MOAT = 1,
    CK_FREE = 2,
    CK_GATE = 3,
    CK_OWN = 4,
    CK_ENEMY = 5,
};
inline constexpr uint8_t cCellKindMask = 0x7F;
inline constexpr uint8_t cReachedMark = 0x80;

// A walkable kind for a walker: moat, free or gate passage.
constexpr bool IsPassableKind(uint8_t kind)
{
    return kind == CK_MOAT || kind == CK_FREE || kind == CK_GATE;
}

// The side of a spell that acts on a group for some rounds: what ends it and how it is judged.
class iGroupEffect
{
public:
    virtual ~iGroupEffect() = default;
    virtual int32_t SpellId() const = 0;
    // 1 favourable, 2 harmful, 0 neither.
    virtual int32_t Polarity() const = 0;
    // Takes the effect's change back with the parameter it was added with.
    virtual void Undo(iBattleGroup& group, int32_t parameter) const = 0;
};

struct iTimedEffect
{
    const iGroupEffect* effect;
    int32_t rounds; // rounds left; -1 until removed
    int32_t parameter;
};

// The last step of the distance wave into a cell in one facing: steps 0xFF means never reached; the code is
// f + 2 x (2 - k) for a step in facing f to front neighbour k.
struct iDistanceEntry
{
    uint8_t steps;
    uint8_t code;
};
inline constexpr uint8_t cUnreached = 0xFF;
using iDistanceMap = std::array<std::array<iDistanceEntry, 2>, BF_CELLS>;

// An enemy cell and the attack sectors (bit s for sector s) from which it can be struck.
struct iMeleeTarget
{
    uint16_t mask;
    iPoint cell;
};

struct iShotTarget
{
    int32_t divisor;
    iPoint cell;
};

class iBattleGroup
{
public:
    // One group of the stack; a summoned group has army slot -1. The side's modifiers are copied, the
    // creature's ability to resist magic and the army's morale modifier added, and the first morale rolled.
    iBattleGroup(const iArmyStack& stack, int32_t armySlot, iBattleMember& side, iBattleController& controller,
                 int32_t moraleModifier);
    iBattleGroup(const iBattleGroup&) = delete;
    iBattleGroup& operator=(const iBattleGroup&) = delete;

    const iCreatureDesc& Creature() const { return gCreatureDesc[m_type]; }
    bool HasAbility(uint32_t ability) const { return (Creature().abilities & ability) != 0; }
    bool IsFlyer() const { return Creature().move != 0; }
    bool IsTwoCell() const { return m_cells == 2; }

    // Derived values.
    int32_t Attack() const;
    int32_t Defence() const;
    int32_t Speed() const;
    int32_t Morale() const;
    int32_t Luck() const;
    int32_t MinDamage() const;
    int32_t MaxDamage() const;
    // At least 1, so no loop over creatures can stall on a hit-point bonus that cancels the creature's.
    int32_t HitPointsPerCreature() const;
    int64_t TotalHitPoints() const;
    iPoint TailCell() const;
    bool Occupies(const iPoint& cell) const;
    // On the grid and reached this turn, or one of the group's own cells.
    bool IsReachable(int32_t x, int32_t y) const;
    bool CanRetaliate() const;
    // -1 no judged effect, 1 only favourable, 2 only harmful, 0 both.
    int32_t EffectsSign() const;

    // Fields.
    iStatSet& Stats() { return m_stats; }
    const iStatSet& Stats() const { return m_stats; }
    iBattleMember& Side() const { return *m_side; }
    int32_t SideIndex() const;
    iBattleController& Controller() const { return *m_controller; }
    const iPoint& Pos() const { return m_pos; }
    int32_t Type() const { return m_type; }
    int32_t Count() const { return m_count; }
    int32_t InitialCount() const { return m_initialCount; }
    int32_t ArmySlot() const { return m_armySlot; }
    int32_t DamageRoll() const { return m_damageRoll; }
    void SetDamageRoll(int32_t roll) { m_damageRoll = roll; }
    int32_t Losses() const { return m_losses; }
    bool HasWaited() const { return m_waited != 0; }
    int32_t DefendBonus() const { return m_defendBonus; }
    int32_t Retaliations() const { return m_retaliations; }
    void AddRetaliation() { ++m_retaliations; }
    bool InMoat() const { return m_inMoat != 0; }
    int32_t MoraleRoll() const { return m_morale; }
    void SetMoraleRoll(int32_t morale) { m_morale = morale; }
    int32_t TopHitPoints() const { return m_topHitPoints; }
    void SetTopHitPoints(int32_t hitPoints) { m_topHitPoints = hitPoints; }
    int32_t Shots() const { return m_shots; }
    void SpendShot();
    int32_t State() const { return m_state; }
    bool IsAlive() const { return m_state != GS_DEAD; }
    int32_t Facing() const { return m_facing; }
    bool IsBlinded() const { return m_blinded != 0; }
    int32_t BlindDivisor() const { return m_blindDivisor; }
    void SetBlind(bool blinded, int32_t divisor);
    // Bit n blocks spells of level n.
    uint32_t AntiMagicMask() const { return m_antiMagic; }
    void SetAntiMagicMask(uint32_t mask) { m_antiMagic = mask; }
    const iDynArray<iTimedEffect>& Effects() const { return m_effects; }

    // The per-round reset: waiting, retaliations and the defend bonus end, morale is rolled, a regenerating
    // creature heals, and timed effects count down (an effect added with n rounds ends at the n-th round
    // start; one added with 0 rounds at the next).
    void NewRound();
    void AddEffect(const iGroupEffect& effect, int32_t rounds, int32_t parameter);
    // The group's effect of the spell runs for the rounds from now on; false when it has none.
    bool RenewEffect(int32_t spellId, int32_t rounds);
    void RemoveSpellEffects(int32_t spellId);
    void RemoveEffectAt(uint32_t index);

    void SetState(int32_t state) { m_state = state; }
    // Moves the head to the cell; stepping into or out of the moat changes defence by 3.
    void SetPos(const iPoint& cell);
    // Turns in place: a two-cell group's old tail becomes its head.
    void Rotate();
    void Wait() { m_waited = 1; }
    // Defence / 4 is added until the next round.
    void Defend();
    // The survivors into the army slot the group came from; a stack that lost everyone is emptied.
    void WriteBack(iArmy& army);

    // Strikes, damage and raising.
    int32_t RollLuck() const;
    // One strike on the target. distance: the grid distance from where the attacker's order began to the
    // target, which a charging creature's bonus counts.
    void Strike(iBattleGroup& target, bool ranged, int32_t divisor, int32_t luck, int32_t distance);
    // Kills creatures from the top one down; damage is cut to what the stack could take. The creatures killed.
    int32_t TakeDamage(int32_t& damage);
    // Half the stack, rounded up, dies; removed is the hit points that took. The creatures killed.
    int32_t KillHalf(int32_t& removed);
    // Raises creatures from the hit points, never above the initial count; a dead group comes back.
    int32_t Resurrect(int32_t hitPoints);
    // Heals the top creature only.
    void Heal(int32_t hitPoints);
    void LogGoodMorale() const;
    void LogBadMorale() const;
    void LogGoodLuck() const;
    void LogBadLuck() const;

    // Movement and targets.
    // The battlefield with the fortification stamped for this group's side.
    void UpdatePassability(const iBattleGrid& field, const iCastleFort* fort);
    // UpdatePassability, the target lists emptied, and the cells of the other living groups marked own or
    // enemy.
    void PrepareOptions(const iBattleGrid& field, const iDynArray<iBattleGroup*>& own,
                        const iDynArray<iBattleGroup*>& enemies, const iCastleFort* fort);
    uint8_t CellKindAt(const iPoint& cell) const { return m_passMap[CellIndex(cell)] & cCellKindMask; }
    bool IsReached(const iPoint& cell) const { return (m_passMap[CellIndex(cell)] & cReachedMark) != 0; }
    iBattleGrid& PassMap() { return m_passMap; }
    const iBattleGrid& PassMap() const { return m_passMap; }
    iDistanceMap& DistMap() { return m_distMap; }
    const iDistanceMap& DistMap() const { return m_distMap; }
    const iDistanceEntry& Distance(const iPoint& cell, int32_t facing) const
    {
        return m_distMap[CellIndex(cell)][facing];
    }
    // Where the group stands and which way it faces to strike the target cell from the sector.
    void GetAttackPos(const iPoint& target, int32_t sector, iPoint& cell, int32_t& facing) const;
    void AddMeleeTarget(const iPoint& cell, uint16_t mask) { m_meleeTargets.PushBack({mask, cell}); }
    void AddApproachTarget(const iPoint& cell, uint16_t mask) { m_approachTargets.PushBack({mask, cell}); }
    void AddShotTarget(const iPoint& cell, int32_t divisor) { m_shotTargets.PushBack({divisor, cell}); }
    const iDynArray<iMeleeTarget>& MeleeTargets() const { return m_meleeTargets; }
    const iDynArray<iMeleeTarget>& ApproachTargets() const { return m_approachTargets; }
    const iDynArray<iShotTarget>& ShotTargets() const { return m_shotTargets; }

    // The creature names of battle texts: plural, and the form of titles and questions.
    const char16_t* PluralName() const;
    const char16_t* TitleName() const;

private:
    void Log(const iString& text) const;
    void ShowCellText(const iString& text) const;
    void LogPerished(int32_t killed) const;
    void LogEvent(int32_t text, int32_t sprite) const;

    iStatSet m_stats;
    iDynArray<iTimedEffect> m_effects;
    uint8_t m_blinded = 0;
    int32_t m_blindDivisor = 1;
    uint32_t m_antiMagic = 0;
    iBattleMember* m_side;
    iBattleController* m_controller;
    iPoint m_pos{0x7FFF, 0x7FFF};
    uint8_t m_cells;
    int32_t m_type;
    int32_t m_count;
    int32_t m_initialCount;
    int32_t m_armySlot;
    int32_t m_damageRoll = 0;
    int32_t m_losses = 0;
    uint8_t m_waited = 0;
    int32_t m_defendBonus = 0;
    int32_t m_retaliations = 0;
    uint8_t m_inMoat = 0;
    int32_t m_morale = RK_NONE;
    int32_t m_topHitPoints;
    int32_t m_shots;
    int32_t m_state = GS_IDLE;
    int32_t m_facing;
    iDistanceMap m_distMap;
    iBattleGrid m_passMap{};
    iDynArray<iMeleeTarget> m_meleeTargets;
    iDynArray<iMeleeTarget> m_approachTargets;
    iDynArray<iShotTarget> m_shotTargets;
};
