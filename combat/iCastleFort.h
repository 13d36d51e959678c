// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleFort: a besieged castle's walls, towers, turrets, gate and moat on the battlefield.
#pragma once

#include "combat/BattleGeometry.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <array>
#include <cstdint>
#include <memory>

class iBattleGroup;
class iCastle;

// Piece states: a tower that carries a turret starts at 1; the gate is 0 closed and 1 open.
enum FortPieceState : int32_t
{
    FPS_INTACT = 0,
    FPS_TURRET = 1,
    FPS_OPEN = 1,
    FPS_DAMAGED = 2,
    FPS_DESTROYED = 3,
};

inline constexpr int32_t FORT_PIECES = 12;
inline constexpr int32_t cGatePiece = 5;
inline constexpr int32_t cMainTurret = 6;
inline constexpr int32_t cMoatCells = 11;

class iFortPiece
{
public:
    iFortPiece(int32_t index, int32_t hitPoints) : m_hitPoints(hitPoints), m_index(index) {}
    virtual ~iFortPiece() = default;
    iFortPiece(const iFortPiece&) = delete;
    iFortPiece& operator=(const iFortPiece&) = delete;

    // Writes the piece's blocked or passable cells into a group's passability map.
    virtual void Stamp(iBattleGrid& map, bool castleSide) const = 0;
    // Whether a shot passes it.
    virtual bool IsPassable() const = 0;
    // Hit points fall; destroyed at 0 or less, else damaged. The new state.
    int32_t TakeDamage(int32_t damage);

    int32_t Index() const { return m_index; }
    int32_t HitPoints() const { return m_hitPoints; }
    int32_t State() const { return m_state; }
    bool IsDestroyed() const { return m_state == FPS_DESTROYED; }
    // The piece's cell (the main turret's lies outside the grid).
    iPoint Cell() const;
    bool IsBeingHit() const { return m_beingHit != 0; }
    void SetBeingHit(bool hit) { m_beingHit = hit ? 1 : 0; }

protected:
    int32_t m_hitPoints;
    int32_t m_index;
    int32_t m_state = FPS_INTACT;
    uint8_t m_beingHit = 0;
};

class iFortWall final : public iFortPiece
{
public:
    using iFortPiece::iFortPiece;
    void Stamp(iBattleGrid& map, bool castleSide) const override;
    bool IsPassable() const override { return IsDestroyed(); }
};

class iFortTower final : public iFortPiece
{
public:
    iFortTower(int32_t index, int32_t hitPoints, bool turret);
    bool HasTurret() const { return m_turret != 0; }
    // A turret that still shoots.
    bool HasStandingTurret() const { return HasTurret() && !IsDestroyed(); }
    void Stamp(iBattleGrid& map, bool castleSide) const override;
    bool IsPassable() const override { return false; }

private:
    uint8_t m_turret;
};

class iFortGate final : public iFortPiece
{
public:
    using iFortPiece::iFortPiece;
    void Stamp(iBattleGrid& map, bool castleSide) const override;
    bool IsPassable() const override { return m_state == FPS_OPEN || IsDestroyed(); }
    bool IsOpen() const { return m_state == FPS_OPEN; }
    const iDynArray<iBattleGroup*>& Occupants() const { return m_occupants; }
    // A group steps into the gate: it joins the occupants and the gate opens.
    void AddOccupant(iBattleGroup& group);
    // A group leaves the gate; it closes when nobody is left in it.
    void RemoveOccupant(iBattleGroup& group);
    // Occupants that died leave, so a gate never stays open for the dead.
    void ReleaseDead();

private:
    void CloseWhenEmpty();
    iDynArray<iBattleGroup*> m_occupants;
};

// The catapult by the attacking hero's Ballistics level: damage range and shots per turn.
struct iCatapultRow
{
    int32_t minDamage;
    int32_t maxDamage;
    int32_t shots;
};
// The row of a Ballistics level; levels outside 0 to 3 take the nearest row.
const iCatapultRow& CatapultRow(int32_t ballistics);

class iCastleFort
{
public:
    // The twelve pieces as the castle's buildings equip them: Fortifications double the hit points, the
    // Moat adds the moat cells and each turret building arms its tower.
    explicit iCastleFort(const iCastle& castle);
    ~iCastleFort();
    iCastleFort(const iCastleFort&) = delete;
    iCastleFort& operator=(const iCastleFort&) = delete;

    iFortPiece* Piece(int32_t index) const { return m_pieces[index].get(); }
    iFortGate& Gate() const;
    iFortTower* Tower(int32_t index) const;
    bool HasMoat() const { return m_moat != 0; }
    static bool IsMoatCell(const iPoint& cell);

    // The moat, then every piece in index order (the gate overrides its moat cell).
    void Stamp(iBattleGrid& map, bool castleSide) const;
    // The catapult's next target: the previous one while chance >= a draw of 100, else a random standing
    // wall, else the gate, else a random standing turret; -1 when nothing is left.
    int32_t ChooseCatapultTarget(uint32_t& random, int32_t previous, int32_t chance) const;
    bool HasStandingWall() const;
    bool HasCatapultTarget() const;
    // Deletes the pieces when the battle's result is applied.
    void DeletePieces();

private:
    std::array<std::unique_ptr<iFortPiece>, FORT_PIECES> m_pieces;
    uint8_t m_moat = 0;
};

// The gate action's leaving step.
void RemoveGateOccupant(iFortGate& gate, iBattleGroup& group);
