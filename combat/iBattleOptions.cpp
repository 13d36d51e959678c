// SPDX-License-Identifier: GPL-3.0-or-later
// iBattle: what the acting group can do this turn (its reach, its melee, approach and shot targets) and the
// divisor of a shot.
#include "combat/iBattle.h"

#include "combat/BattleMovement.h"
#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "world/iHero.h"

namespace {

// The sectors of an enemy cell from which the group can strike it this turn (now) and in some turn (any).
struct iSectorMasks
{
    uint16_t now = 0;
    uint16_t any = 0;

    // The bit is the sector number, so sector 4 sets 0x10. It goes into any in both cases, which
    // keeps now a subset of any.
    void Add(int32_t sector, bool thisTurn)
    {
        const uint16_t bit = static_cast<uint16_t>(1u << sector);
        any |= bit;
        if (thisTurn) {
            now |= bit;
        }
    }
};

bool Reaches(const iBattleGroup& group, const iPoint& cell)
{
    return IsOnField(cell) && group.IsReachable(cell.x, cell.y);
}

// The cost depends on the facing as well as the cell, so callers pass the facing the group would
// strike with.
bool WithinSpeed(const iBattleGroup& group, const iPoint& cell, int32_t facing)
{
    return group.Distance(cell, facing).steps <= group.Speed();
}

// The six neighbours of the cell and, for a two-cell group, the sectors above and below it.
void AddCellSectors(const iBattleGroup& group, const iPoint& cell, iSectorMasks& masks)
{
    for (int32_t direction = 0; direction < 6; ++direction) {
        const iPoint stand = SideNeighbour(cell, direction);
        // Up-right, right and down-right stand right of the cell and face left towards it.
        const bool rightHand = direction >= 1 && direction <= 3;
        if (!Reaches(group, stand)) {
            continue;
        }
        // The second cell trails away from the enemy: a group standing right of the target faces
        // left, so its tail is at x + 1, and on the left side at x - 1. Both cells must be
        // reachable.
        if (group.IsTwoCell() && !Reaches(group, {stand.x + (rightHand ? 1 : -1), stand.y})) {
            continue;
        }
        // Stepping into the moat to strike does not count for this turn, so such a sector goes
        // into any only. A group already standing on that moat cell can strike from it at once.
        const bool fromMoat = group.CellKindAt(stand) == CK_MOAT && !group.Occupies(stand);
        // The six neighbours take the even sectors: direction 2, to the right, becomes sector 4.
        // Odd sectors are left for positions between two neighbours.
        masks.Add(2 * direction, WithinSpeed(group, stand, rightHand ? BF_LEFT : BF_RIGHT) && !fromMoat);
    }
    if (!group.IsTwoCell()) {
        return;
    }
    // Over the cell (sector 1) or under it (sector 7), covering both neighbours on that side.
    const struct
    {
        int32_t sector;
        int32_t left;
        int32_t right;
    } cSpans[2] = {{1, 0, 1}, {7, 4, 3}};
    for (const auto& span : cSpans) {
        const iPoint left = SideNeighbour(cell, span.left);
        const iPoint right = SideNeighbour(cell, span.right);
        if (Reaches(group, left) && Reaches(group, right)) {
            // The group would cover both cells, its head on the right one when facing right and on
            // the left one when facing left. The sector counts for this turn only if both
            // placements are within its speed.
            masks.Add(span.sector, WithinSpeed(group, right, BF_RIGHT) && WithinSpeed(group, left, BF_LEFT));
        }
    }
}

// The cell above or below between a two-cell enemy's cells.
void AddBetweenSector(const iBattleGroup& group, const iPoint& between, int32_t sector, iSectorMasks& masks)
{
    if (Reaches(group, between)) {
        // Either facing will do here, unlike the spans of AddCellSectors, which need both.
        masks.Add(sector, WithinSpeed(group, between, BF_RIGHT) || WithinSpeed(group, between, BF_LEFT));
    }
}

// Files the cell in one list at most. With sector 4 open now and sector 6 only later, the melee
// target gets just 0x10 and sector 6 is dropped. With both masks empty the cell is not filed.
void FileTarget(iBattleGroup& group, const iPoint& cell, const iSectorMasks& masks)
{
    if (masks.now != 0) {
        group.AddMeleeTarget(cell, masks.now);
    } else if (masks.any != 0) {
        group.AddApproachTarget(cell, masks.any);
    }
}

// A two-cell enemy is filed as two separate cells, each with its own mask, so an order can name
// the half it strikes. The cell above the pair is sector 3 seen from the left half and 11 from the
// right; the one below is 5 and 9.
void AddMeleeRecords(iBattleGroup& group, const iBattleGroup& enemy)
{
    if (!enemy.IsTwoCell()) {
        iSectorMasks masks;
        AddCellSectors(group, enemy.Pos(), masks);
        FileTarget(group, enemy.Pos(), masks);
        return;
    }
    const iPoint left = enemy.Pos().x < enemy.TailCell().x ? enemy.Pos() : enemy.TailCell();
    const iPoint right{left.x + 1, left.y};
    const iPoint above = CellAroundPair(enemy.Pos(), enemy.Facing(), 1);
    const iPoint below = CellAroundPair(enemy.Pos(), enemy.Facing(), 5);
    iSectorMasks leftMasks;
    AddCellSectors(group, left, leftMasks);
    AddBetweenSector(group, above, 3, leftMasks);
    AddBetweenSector(group, below, 5, leftMasks);
    FileTarget(group, left, leftMasks);
    iSectorMasks rightMasks;
    AddCellSectors(group, right, rightMasks);
    AddBetweenSector(group, above, 11, rightMasks);
    AddBetweenSector(group, below, 9, rightMasks);
    FileTarget(group, right, rightMasks);
}

// A shooter with an enemy next to it fights in melee only.
bool HasAdjacentEnemy(const iBattleGroup& group)
{
    const int32_t around = group.IsTwoCell() ? 8 : 6;
    for (int32_t k = 0; k < around; ++k) {
        const iPoint cell =
            group.IsTwoCell() ? CellAroundPair(group.Pos(), group.Facing(), k) : SideNeighbour(group.Pos(), k);
        if (IsOnField(cell) && group.CellKindAt(cell) == CK_ENEMY) {
            return true;
        }
    }
    return false;
}

iPoint QuarterPoint(const iPoint& cell)
{
    const iPoint point = CellToPoint(cell);
    // Shooter, target and wall pieces are all reduced by the same integer division, so they stay
    // comparable with the small radius in ShotDivisor.
    return {point.x / 4, point.y / 4};
}

} // namespace

void iBattle::PrepareActions()
{
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(ActingEntry());
    if (!unit) {
        return;
    }
    iBattleGroup& acting = unit->Group();
    // Passability has to be current before PrepareGroup computes distances over the field.
    RefreshPassability();
    const bool computerSide = acting.Side().IsComputerControlled();
    // The computer's choice also gets the options of the other living groups on both sides, except
    // blinded ones. A player's turn needs those of the acting group alone.
    if ((computerSide || AutoCombat()) && !ActingGroupOnly()) {
        for (iBattleRoster* roster : {&m_attackers, &m_defenders}) {
            for (iBattleGroup* group : roster->Groups()) {
                if (group->IsAlive() && !group->IsBlinded()) {
                    PrepareGroup(*group, AutoCombat() || (group == &acting && computerSide));
                }
            }
        }
        return;
    }
    PrepareGroup(acting, AutoCombat() || computerSide);
}

void iBattle::PrepareGroup(iBattleGroup& group, bool wholeField)
{
    // Must come first: the melee records read reachability and distances from the group.
    ComputeDistances(group, wholeField);
    const iBattleRoster& enemies = group.SideIndex() == BSIDE_ATTACKER ? m_defenders : m_attackers;
    for (const iBattleGroup* enemy : enemies.Groups()) {
        if (enemy->IsAlive()) {
            AddMeleeRecords(group, *enemy);
        }
    }
    if (group.Shots() <= 0 || HasAdjacentEnemy(group)) {
        return;
    }
    for (const iBattleGroup* enemy : enemies.Groups()) {
        if (!enemy->IsAlive()) {
            continue;
        }
        // Each half of a two-cell enemy gets its own divisor, since one may be farther away or
        // behind a wall while the other is not.
        group.AddShotTarget(enemy->Pos(), ShotDivisor(group, enemy->Pos()));
        if (enemy->IsTwoCell()) {
            group.AddShotTarget(enemy->TailCell(), ShotDivisor(group, enemy->TailCell()));
        }
    }
}

// Distance and wall each double the divisor: 9 cells through a standing wall give 4, 5 cells
// through it give 2, and 5 cells with a clear line give 1. The crown power skips both.
int32_t iBattle::ShotDivisor(const iBattleGroup& shooter, const iPoint& cell) const
{
    const iHero* hero = shooter.Side().Hero();
    if (hero && hero->HasCrownPower(0)) {
        return 1;
    }
    const bool far = CellDistance(shooter.Pos().x, shooter.Pos().y, cell.x, cell.y) >= 8;
    // Only the attackers are hindered by the fort; the defenders shoot over their own walls.
    if (shooter.SideIndex() == BSIDE_ATTACKER && m_fort) {
        const iPoint from = QuarterPoint(shooter.Pos());
        const iPoint to = QuarterPoint(cell);
        for (int32_t i = 0; i < FORT_PIECES; ++i) {
            const iFortPiece* piece = m_fort->Piece(i);
            // A piece that can be walked through no longer stops a shot.
            if (!piece || piece->IsPassable()) {
                continue;
            }
            const iPoint centre = QuarterPoint(piece->Cell());
            // One piece on the line is enough; further pieces do not raise the divisor.
            if (SegmentHitsCircle(centre.x, centre.y, 3, from, to)) {
                return far ? 4 : 2;
            }
        }
    }
    return far ? 2 : 1;
}
