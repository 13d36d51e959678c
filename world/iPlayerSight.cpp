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

#include <algorithm>

namespace {

// The cheapest terrain; the rough-terrain reduction takes off part of what a cell costs above it.
constexpr int32_t cLowestTerrainCost = 6;

// A castle is known once any cell it is drawn on has been explored.
bool IsExplored(const iFogMap& fog, const iCastle& castle)
{
    if (!fog.IsUnexplored(castle.GetPos())) {
        return true;
    }
    for (const iAvatarPlacement& placement : castle.GetTemplate().GetPlacements()) {
        if (!fog.IsUnexplored({castle.GetPos().x + placement.dx, castle.GetPos().y + placement.dy})) {
            return true;
        }
    }
    return false;
}

template <class T> void Add(iObjectSet& set, T& object)
{
    set.Insert(&object, static_cast<int32_t>(object.GetSerial()));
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
    iObjectSet now;
    for (iMapItem& item : m_world->MapItems()) {
        if (!m_fog.IsHidden(item.GetPos())) {
            Add(now, item);
        }
    }
    for (iMapMonster& monster : m_world->Monsters()) {
        if (!m_fog.IsHidden(monster.GetPos())) {
            Add(now, monster);
        }
    }
    for (iVisitable& visitable : m_world->Visitables()) {
        if (!m_fog.IsUnexplored(visitable.GetPos())) {
            Add(now, visitable);
        }
    }
    for (iOwnable& ownable : m_world->OwnerlessOwnables()) {
        if (!m_fog.IsUnexplored(ownable.GetPos())) {
            Add(now, ownable);
        }
    }
    for (iCastle& castle : m_world->OwnerlessCastles()) {
        if (IsExplored(m_fog, castle)) {
            Add(now, castle);
        }
    }
    for (const iPlayer& player : m_world->Players()) {
        for (iOwnable& ownable : player.Ownables()) {
            if (!m_fog.IsUnexplored(ownable.GetPos())) {
                Add(now, ownable);
            }
        }
        for (iCastle& castle : player.Castles()) {
            if (IsExplored(m_fog, castle)) {
                Add(now, castle);
            }
        }
        for (iHero& hero : player.Heroes()) {
            if (!m_fog.IsHidden(hero.GetPos())) {
                Add(now, hero);
            }
        }
    }
    CompareKnown(now);
    m_known = std::move(now);
}

void iPlayer::CompareKnown(const iObjectSet& now)
{
    m_newlySeen.Clear();
    m_lostFromView.Clear();
    uint32_t i = 0;
    uint32_t k = 0;
    while (i < now.Size() || k < m_known.Size()) {
        if (k == m_known.Size() || (i < now.Size() && now.At(i).key < m_known.At(k).key)) {
            m_newlySeen.Insert(now.ValueAt(i), now.At(i).key);
            ++i;
        } else if (i == now.Size() || m_known.At(k).key < now.At(i).key) {
            m_lostFromView.Insert(m_known.ValueAt(k), m_known.At(k).key);
            ++k;
        } else {
            ++i;
            ++k;
        }
    }
    if (!m_newlySeen.IsEmpty() || !m_lostFromView.IsEmpty()) {
        MarkCostMapDirty();
    }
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
