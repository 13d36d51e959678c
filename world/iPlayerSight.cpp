// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees: its fog of war, the map objects it knows and the costs its routes are planned on.
#include "world/iPlayer.h"

#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iRouteFinder.h"
#include "world/iSightIndex.h"

#include <algorithm>

namespace {

// The cheapest terrain; the rough-terrain reduction takes off part of what a cell costs above it.
constexpr int32_t cLowestTerrainCost = 6;

// A castle is known once any cell it is drawn on has been explored.
bool IsExplored(const iFogMap& fog, const iPoint& cell, const iObjTemplate& castle)
{
    if (!fog.IsUnexplored(cell)) {
        return true;
    }
    for (const iAvatarPlacement& placement : castle.GetPlacements()) {
        if (!fog.IsUnexplored({cell.x + placement.dx, cell.y + placement.dy})) {
            return true;
        }
    }
    return false;
}

bool IsKnown(const iFogMap& fog, const iSightEntry& entry)
{
    // Items, monsters and constructions stand on map cells, whose four corners are on the fog grid.
    const uint8_t* corner = fog.GetBytes() + entry.fogIndex;
    const int32_t width = fog.GetGridWidth();
    switch (entry.rule) {
    case SR_IN_SIGHT: {
        const uint8_t limit = fog.IsFogMode() ? FOG_VISIBLE : FOG_SEEN;
        return corner[0] >= limit || corner[1] >= limit || corner[width] >= limit || corner[width + 1] >= limit;
    }
    case SR_EXPLORED:
        return (corner[0] | corner[1] | corner[width] | corner[width + 1]) != FOG_UNEXPLORED;
    case SR_CASTLE:
        return IsExplored(fog, entry.cell, *entry.castle);
    case SR_HERO:
        return !fog.IsHidden(entry.object->AsMapObj()->GetPos());
    }
    return false;
}

// The index of the entry of the key, which the set holds.
uint32_t FindKey(const iObjectSet& set, int32_t key)
{
    const iObjectSet::Entry* at =
        std::lower_bound(set.begin(), set.end(), key, [](const iObjectSet::Entry& e, int32_t k) { return e.key < k; });
    return static_cast<uint32_t>(at - set.begin());
}

// The entries in key order, as a set.
iObjectSet SortedSet(iDynArray<iObjectSet::Entry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    iObjectSet set;
    for (const iObjectSet::Entry& entry : entries) {
        set.Insert(entry.value, entry.key);
    }
    return set;
}

} // namespace

void iPlayer::RevealOwn(iFogMap& fog) const
{
    for (const iHero& hero : Heroes()) {
        fog.RevealDisc(hero.GetPos(), hero.SightRadius());
    }
    for (const iOwnable& ownable : Ownables()) {
        fog.RevealDisc(ownable.GetPos(), ownable.GetTemplate().GetRevealRadius());
    }
    for (const iCastle& castle : Castles()) {
        fog.RevealDisc(castle.GetPos(), castle.GetSightRadius());
    }
}

void iPlayer::UpdateFog()
{
    const bool showEnemyTurn = m_world->GetOptions().showEnemyTurn;
    m_fog.DimVisible();
    if (showEnemyTurn && GetType() == PT_HUMAN) {
        for (const iPlayer& player : m_world->Players()) {
            player.RevealOwn(m_fog);
        }
    } else {
        RevealOwn(m_fog);
    }
    UpdateVisibleObjects();
    MarkCostMapDirty();
    // While a computer player moves, the human at the device sees what every player sees.
    iPlayer* active = m_world->GetActivePlayer();
    if (showEnemyTurn && GetType() == PT_COMPUTER && active) {
        active->UpdateFog();
    }
}

void iPlayer::UpdateVisibleObjects()
{
    iDynArray<iObjectSet::Entry> seen;
    iDynArray<iObjectSet::Entry> lost;
    const uint8_t bit = static_cast<uint8_t>(1u << m_id);
    for (iSightEntry& entry : m_world->Sight()) {
        const bool known = IsKnown(m_fog, entry);
        if (known != ((entry.knownBy & bit) != 0)) {
            entry.knownBy ^= bit;
            (known ? seen : lost).PushBack({static_cast<int32_t>(entry.identity->GetSerial()), entry.object});
        }
    }
    m_newlySeen = SortedSet(seen);
    m_lostFromView = SortedSet(lost);
    if (m_newlySeen.IsEmpty() && m_lostFromView.IsEmpty()) {
        return;
    }
    MarkCostMapDirty();
    // A step changes a few objects, which go in and out at their places; a first look takes many in one merge
    // of the three sorted sets.
    constexpr uint32_t cFewChanges = 16;
    if (m_newlySeen.Size() + m_lostFromView.Size() <= cFewChanges) {
        for (const iObjectSet::Entry& entry : m_lostFromView) {
            m_known.RemoveAt(FindKey(m_known, entry.key));
        }
        for (const iObjectSet::Entry& entry : m_newlySeen) {
            m_known.Insert(entry.value, entry.key);
        }
        return;
    }
    iObjectSet known;
    uint32_t k = 0;
    uint32_t next = 0;
    uint32_t gone = 0;
    while (k < m_known.Size() || next < m_newlySeen.Size()) {
        if (next == m_newlySeen.Size() || (k < m_known.Size() && m_known.At(k).key < m_newlySeen.At(next).key)) {
            const iObjectSet::Entry& entry = m_known.At(k++);
            if (gone < m_lostFromView.Size() && m_lostFromView.At(gone).key == entry.key) {
                ++gone;
            } else {
                known.Insert(entry.value, entry.key);
            }
        } else {
            const iObjectSet::Entry& entry = m_newlySeen.At(next++);
            known.Insert(entry.value, entry.key);
        }
    }
    m_known = std::move(known);
}

void iPlayer::Forget(const iMapIdentity& object)
{
    m_known.RemoveAt(FindKey(m_known, static_cast<int32_t>(object.GetSerial())));
    MarkCostMapDirty();
}

void iPlayer::ClearVisibilityChanges()
{
    m_newlySeen.Clear();
    m_lostFromView.Clear();
}

bool iPlayer::HasNewlySeen() const
{
    return !m_newlySeen.IsEmpty() || !m_lostFromView.IsEmpty();
}

void iPlayer::RebuildCostMap()
{
    if (!m_costMapDirty) {
        return;
    }
    m_costMapDirty = false;
    const bool computer = GetType() == PT_COMPUTER;
    // Beyond 100 % the reduction would take a cell below the cheapest terrain, even below 0.
    const int32_t reduction = std::clamp(m_curHero ? m_curHero->PathfindingPercent() : 0, 0, 100);
    const iGrid2D<int8_t>& passMap = m_world->PassMap();
    const iGrid2D<iRootObj*>& objects = m_world->ObjectLayer();
    for (int32_t y = 0; y < m_costMap.GetHeight(); ++y) {
        for (int32_t x = 0; x < m_costMap.GetWidth(); ++x) {
            int32_t value = passMap.At(x, y);
            if (m_fog.IsUnexplored({x, y})) {
                value = cCostBlocked;
            } else if (iRootObj* obj = objects.At(x, y); obj && MapObjectCell(*obj) == iPoint{x, y}) {
                // A human does not know about a hero, item or monster out of sight.
                const bool unseen = !computer && IsDynamicObject(*obj) && m_fog.IsHidden({x, y});
                value = unseen ? value : cCostObject;
            }
            if (reduction != 0 && value > cLowestTerrainCost) {
                value -= reduction * (value - cLowestTerrainCost) / 100;
            }
            m_costMap.At(x, y) = static_cast<int8_t>(value);
        }
    }
}
