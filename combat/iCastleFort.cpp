// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleFort: the pieces of a siege, what they block, the catapult's aim and the gate's occupants.
#include "combat/iCastleFort.h"

#include "combat/iBattleGroup.h"
#include "shell/RandomUpTo.h"
#include "world/iCastle.h"

#include <algorithm>

namespace {

// Models a besieged castle's fortification as twelve pieces built from a fixed table and the
// castle's buildings. The constructor sets the hit points and arms the towers; afterwards the
// pieces are stamped with the moat into passability maps, take damage and serve as catapult
// targets while they stand. Their states drive both blocking and targeting, and the gate's state
// also follows the groups standing in it. DeletePieces leaves empty slots, which Gate cannot
// handle.
enum FortBuilding : int32_t
{
    FB_MOAT = 52,
    FB_MAIN_TURRET = 53,
    FB_LEFT_TURRET = 54,
    FB_RIGHT_TURRET = 55,
    FB_FORTIFICATIONS = 63,
};

enum PieceKind
{
    PK_TOWER,
    PK_WALL,
    PK_GATE,
};

struct iPieceDesc
{
    PieceKind kind;
    iPoint cell;
    int32_t turret; // the building that arms the tower, -1 for none
};

// A row's position is the piece's index everywhere: cGatePiece, cWalls, cTurrets and the turret
// entries rely on it, so rows cannot be reordered alone.
constexpr iPieceDesc cPieces[FORT_PIECES] = {
    {PK_TOWER, {9, 0}, FB_RIGHT_TURRET},
    {PK_WALL, {9, 1}, -1},
    {PK_TOWER, {8, 2}, -1},
    {PK_WALL, {8, 3}, -1},
    {PK_TOWER, {7, 4}, -1},
    {PK_GATE, {7, 5}, -1},
    {PK_TOWER, {13, 5}, FB_MAIN_TURRET},
    {PK_TOWER, {7, 6}, -1},
    {PK_WALL, {8, 7}, -1},
    {PK_TOWER, {8, 8}, -1},
    {PK_WALL, {9, 9}, -1},
    {PK_TOWER, {9, 10}, FB_LEFT_TURRET},
};

constexpr iPoint cMoat[cMoatCells] = {{8, 0}, {8, 1}, {7, 2}, {7, 3}, {6, 4}, {7, 5},
                                      {6, 6}, {7, 7}, {7, 8}, {8, 9}, {8, 10}};

constexpr int32_t cWalls[] = {1, 3, 8, 10};
constexpr int32_t cTurrets[] = {0, 11, 6};

constexpr iCatapultRow cCatapult[4] = {{50, 150, 1}, {100, 200, 1}, {100, 200, 2}, {200, 250, 2}};

bool IsBuilt(const iCastle& castle, int32_t id)
{
    const iBuilding* building = castle.Buildings().Find(id);
    return building && building->IsBuilt();
}

void Mark(iBattleGrid& map, const iPoint& cell, uint8_t kind)
{
    if (IsOnField(cell)) {
        map[CellIndex(cell)] = kind;
    }
}

} // namespace

// Negative damage counts as 0, yet even a hit of 0 turns an intact piece to FPS_DAMAGED. From 100
// hit points, a hit of 60 leaves 40 and damaged; another of 50 leaves -10 and destroyed.
int32_t iFortPiece::TakeDamage(int32_t damage)
{
    m_hitPoints -= std::max(damage, 0);
    m_state = m_hitPoints <= 0 ? FPS_DESTROYED : FPS_DAMAGED;
    return m_state;
}

iPoint iFortPiece::Cell() const
{
    return cPieces[m_index].cell;
}

void iFortWall::Stamp(iBattleGrid& map, bool castleSide) const
{
    static_cast<void>(castleSide);
    if (!IsDestroyed()) {
        Mark(map, Cell(), CK_BLOCKED);
    }
}

iFortTower::iFortTower(int32_t index, int32_t hitPoints, bool turret)
    : iFortPiece(index, hitPoints), m_turret(turret ? 1 : 0)
{
    // Only the starting state: the first hit overwrites it, so m_turret is what remembers the
    // turret.
    m_state = turret ? FPS_TURRET : FPS_INTACT;
}

void iFortTower::Stamp(iBattleGrid& map, bool castleSide) const
{
    static_cast<void>(castleSide);
    // A tower blocks its cell even when destroyed; the main turret's lies off the field.
    Mark(map, Cell(), CK_BLOCKED);
}

void iFortGate::Stamp(iBattleGrid& map, bool castleSide) const
{
    // The castle side gets CK_GATE even while the gate is closed; the other side needs it open or
    // destroyed. The kind covers x 6 to 8 of row 5.
    const uint8_t kind = castleSide || IsPassable() ? CK_GATE : CK_BLOCKED;
    const iPoint cell = Cell();
    for (int32_t dx = -1; dx <= 1; ++dx) {
        Mark(map, {cell.x + dx, cell.y}, kind);
    }
}

void iFortGate::AddOccupant(iBattleGroup& group)
{
    // A group already listed is not added again, so one RemoveOccupant clears it.
    if (m_occupants.Find(&group) < 0) {
        m_occupants.PushBack(&group);
    }
    if (!IsDestroyed()) {
        m_state = FPS_OPEN;
    }
}

void iFortGate::RemoveOccupant(iBattleGroup& group)
{
    const int32_t index = m_occupants.Find(&group);
    if (index >= 0) {
        m_occupants.RemoveAt(uint32_t(index));
    }
    CloseWhenEmpty();
}

void iFortGate::ReleaseDead()
{
    const uint32_t before = m_occupants.GetSize();
    for (uint32_t i = 0; i < m_occupants.GetSize();) {
        if (m_occupants[i]->IsAlive()) {
            ++i;
        } else {
            m_occupants.RemoveAt(i);
        }
    }
    // Only a real removal may reset the state; otherwise an empty damaged gate would become
    // FPS_INTACT here.
    if (m_occupants.GetSize() != before) {
        CloseWhenEmpty();
    }
}

void iFortGate::CloseWhenEmpty()
{
    // A destroyed gate must keep its state, or it would block again.
    if (m_occupants.IsEmpty() && !IsDestroyed()) {
        m_state = FPS_INTACT;
    }
}

void RemoveGateOccupant(iFortGate& gate, iBattleGroup& group)
{
    gate.RemoveOccupant(group);
}

const iCatapultRow& CatapultRow(int32_t ballistics)
{
    return cCatapult[std::clamp(ballistics, 0, 3)];
}

iCastleFort::iCastleFort(const iCastle& castle)
{
    const int32_t hitPoints = IsBuilt(castle, FB_FORTIFICATIONS) ? 200 : 100;
    for (int32_t i = 0; i < FORT_PIECES; ++i) {
        const iPieceDesc& desc = cPieces[i];
        switch (desc.kind) {
        case PK_TOWER:
            m_pieces[i] = std::make_unique<iFortTower>(i, hitPoints, desc.turret >= 0 && IsBuilt(castle, desc.turret));
            break;
        case PK_WALL:
            m_pieces[i] = std::make_unique<iFortWall>(i, hitPoints);
            break;
        case PK_GATE:
            m_pieces[i] = std::make_unique<iFortGate>(i, hitPoints);
            break;
        }
    }
    m_moat = IsBuilt(castle, FB_MOAT) ? 1 : 0;
}

iCastleFort::~iCastleFort() = default;

iFortGate& iCastleFort::Gate() const
{
    // The cast holds because row cGatePiece of cPieces is the gate; the piece must still exist.
    return static_cast<iFortGate&>(*m_pieces[cGatePiece]);
}

// Null for walls and the gate, and for a tower after DeletePieces. The index is not checked and
// must lie within 0 to 11.
iFortTower* iCastleFort::Tower(int32_t index) const
{
    return cPieces[index].kind == PK_TOWER ? static_cast<iFortTower*>(m_pieces[index].get()) : nullptr;
}

bool iCastleFort::IsMoatCell(const iPoint& cell)
{
    return std::find(std::begin(cMoat), std::end(cMoat), cell) != std::end(cMoat);
}

void iCastleFort::Stamp(iBattleGrid& map, bool castleSide) const
{
    if (m_moat) {
        for (const iPoint& cell : cMoat) {
            Mark(map, cell, CK_MOAT);
        }
    }
    for (const auto& piece : m_pieces) {
        if (piece) {
            piece->Stamp(map, castleSide);
        }
    }
}

int32_t iCastleFort::ChooseCatapultTarget(uint32_t& random, int32_t previous, int32_t chance) const
{
    // With no previous target the test stops before the draw, so no random number is used up.
    if (previous != -1 && chance >= RandomUpTo(random, 100)) {
        return previous;
    }
    // Four slots are enough: the gate or the three turrets are added only when no wall was.
    int32_t candidates[4];
    int32_t count = 0;
    for (int32_t wall : cWalls) {
        if (m_pieces[wall] && !m_pieces[wall]->IsDestroyed()) {
            candidates[count++] = wall;
        }
    }
    if (count == 0) {
        if (m_pieces[cGatePiece] && !m_pieces[cGatePiece]->IsDestroyed()) {
            candidates[count++] = cGatePiece;
        } else {
            for (int32_t turret : cTurrets) {
                const iFortTower* tower = Tower(turret);
                if (tower && tower->HasStandingTurret()) {
                    candidates[count++] = turret;
                }
            }
        }
    }
    return count == 0 ? -1 : candidates[RandomUpTo(random, count)];
}

bool iCastleFort::HasStandingWall() const
{
    return std::any_of(std::begin(cWalls), std::end(cWalls),
                       [this](int32_t wall) { return m_pieces[wall] && !m_pieces[wall]->IsDestroyed(); });
}

// Has to cover the same walls, gate and turrets as ChooseCatapultTarget, since StartRound queues
// the catapult by this answer.
bool iCastleFort::HasCatapultTarget() const
{
    if (HasStandingWall() || (m_pieces[cGatePiece] && !m_pieces[cGatePiece]->IsDestroyed())) {
        return true;
    }
    return std::any_of(std::begin(cTurrets), std::end(cTurrets), [this](int32_t turret) {
        const iFortTower* tower = Tower(turret);
        return tower && tower->HasStandingTurret();
    });
}

void iCastleFort::DeletePieces()
{
    for (auto& piece : m_pieces) {
        piece.reset();
    }
}
