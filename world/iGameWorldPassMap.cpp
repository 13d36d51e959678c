// SPDX-License-Identifier: GPL-3.0-or-later
// The passability grid: the step value of every cell from its terrain, decorations and constructions.
#include "world/iGameWorld.h"

#include "world/iGameData.h"
#include "world/iHero.h"
#include "world/iObjTemplate.h"

#include <algorithm>

namespace {

// By the lowest corner terrain of the cell: water, beach, dirt, grass, swamp, lava, wasteland, desert, snow,
// the second desert.
constexpr int8_t cTerrainStepValue[TERRAIN_COUNT] = {-1, 12, 6, 6, 14, 10, 8, 12, 10, 12};

} // namespace

// Stamps one avatar's cells onto the grid, each at its offset from (x, y), replacing whatever step
// value an earlier layer left there. Cells that fall off the map are dropped, so an avatar may
// overhang an edge.
void iGameWorld::WritePassCells(const iAvatar& avatar, int32_t x, int32_t y)
{
    for (const iAvatarCell& cell : avatar.cells) {
        // A negative coordinate becomes a huge unsigned number, so the upper-bound test below
        // rejects both sides: x 0 with dx -1 gives 4294967295, which is not below the width.
        const uint32_t cx = static_cast<uint32_t>(x + cell.dx);
        const uint32_t cy = static_cast<uint32_t>(y + cell.dy);
        if (cx < static_cast<uint32_t>(GetWidth()) && cy < static_cast<uint32_t>(GetHeight())) {
            m_passMap.At(static_cast<int32_t>(cx), static_cast<int32_t>(cy)) = cell.value;
        }
    }
}

void iGameWorld::WritePassCells(const iMapCnst& construction, const iObjTemplate& tmpl)
{
    for (const iAvatarPlacement& placement : tmpl.GetPlacements()) {
        if (const iAvatar* avatar = m_data.GetAvatar(placement.avatar)) {
            WritePassCells(*avatar, construction.GetPos().x + placement.dx, construction.GetPos().y + placement.dy);
        }
    }
}

// Rebuilds the grid in layers, the last write to a cell winning: terrain, decorations, then
// constructions. The terrain pass covers the whole map, so nothing of an earlier build survives.
void iGameWorld::BuildPassMap()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t word = At(x, y);
            // One water corner makes the cell -1: corners 0, 3, 3, 3 give index 0, while 4, 4, 5,
            // 4 give index 4 and step 14. Loading refuses corners of TERRAIN_COUNT or more, which
            // keeps the index inside the table.
            const int32_t lowest =
                std::min({CellCorner(word, 0), CellCorner(word, 1), CellCorner(word, 2), CellCorner(word, 3)});
            m_passMap.At(x, y) = cTerrainStepValue[lowest];
        }
    }
    // A pass of its own, because an avatar can reach cells further on in the scan, whose terrain
    // would otherwise be written over it.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint16_t decoration = CellDecoration(At(x, y));
            if (decoration == cNoDecoration) {
                continue;
            }
            if (decoration >= cPathDecorationBase) {
                const iPathKind* kind = m_data.GetPathKind(decoration - cPathDecorationBase);
                // Passability 0 leaves the terrain's value standing.
                if (kind && kind->passability != 0) {
                    m_passMap.At(x, y) = static_cast<int8_t>(kind->passability);
                }
            } else if (const iAvatar* avatar = m_data.GetAvatar(decoration)) {
                WritePassCells(*avatar, x, y);
            }
        }
    }
    for (const iVisitable& visitable : m_visitables) {
        WritePassCells(visitable, visitable.GetTemplate());
    }
    for (const iOwnable& ownable : m_ownables) {
        WritePassCells(ownable, ownable.GetTemplate());
    }
    for (const iCastle& castle : m_castles) {
        WritePassCells(castle, castle.GetTemplate());
    }
    // Owned constructions sit in their player's lists, not in the world's lists walked above.
    for (const iPlayer& player : m_players) {
        for (const iOwnable& ownable : player.Ownables()) {
            WritePassCells(ownable, ownable.GetTemplate());
        }
        for (const iCastle& castle : player.Castles()) {
            WritePassCells(castle, castle.GetTemplate());
        }
    }
    PlanStoredRoutes();
}

void iGameWorld::PlanStoredRoutes()
{
    for (iPlayer& player : m_players) {
        for (iHero& hero : player.Heroes()) {
            const iPoint target = hero.GetPendingTarget();
            // A route that cannot be planned now keeps its end, which a saved game then stores again.
            if (target != cInvalidPoint) {
                hero.FindPath(hero.Route(), target);
            }
        }
    }
}
