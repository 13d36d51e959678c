// SPDX-License-Identifier: GPL-3.0-or-later
// The world's lifetime, its queries and the operations that keep its lists and its object layer together.
#include "world/iGameWorld.h"

#include "platform/Clock.h"
#include "shell/iTextMgr.h"
#include "world/iAIPlayer.h"
#include "world/iGameData.h"
#include "world/iHero.h"
#include "world/iObjTemplate.h"

#include <algorithm>
#include <cstdlib>

#include <ctime>

// Keeps three views of the map in agreement: the lists that hold the objects, the object layer
// that gives one object per cell, and the sight index that tells which players know an object.
// InitMap must size the grids before objects are added, since the add operations write to cells
// directly. Adding puts an object into a list, then on its cells, then into the index; removing
// starts with the index and ends with the list. Heroes differ: they belong to a player, remember
// the construction they cover, and return to the pool when removed.
iWorldClock SystemWorldClock()
{
    return {[] {
                static SystemClock clock;
                return clock.TickCount();
            },
            [] {
                // Local time, as the file format counts it: minutes since 1 January 1601.
                constexpr int64_t cSecondsFrom1601To1970 = 11644473600;
                const std::time_t now = std::time(nullptr);
                std::tm local{};
                localtime_r(&now, &local);
                // The sum needs 64 bits, as the 1601 offset alone exceeds 32. In minutes it fits
                // again: time 0 at UTC gives 11644473600 / 60 = 194074560, and a zone one hour
                // east adds 60.
                const int64_t seconds = int64_t{now} + local.tm_gmtoff + cSecondsFrom1601To1970;
                return static_cast<uint32_t>(seconds / 60);
            }};
}

iPoint MapObjectCell(const iRootObj& obj)
{
    if (const iMapObj* mapObj = obj.AsMapObj()) {
        return mapObj->GetPos();
    }
    const iMapCnst* construction = obj.AsMapCnst();
    return construction ? construction->GetPos() : cInvalidPoint;
}

bool IsDynamicObject(const iRootObj& obj)
{
    const iMapObj* mapObj = obj.AsMapObj();
    return mapObj && mapObj->IsDynamic();
}

int32_t ChebyshevDist(const iPoint& a, const iPoint& b)
{
    // From (2, 3) to (5, 1) the distance is max(3, 2) = 3, as a diagonal step counts as one.
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

iGameSink& iGameWorld::DefaultSink()
{
    static iGameSink sink;
    return sink;
}

iGameWorld::iGameWorld(iGameData& data) : m_data(data), m_clock(SystemWorldClock()) {}

iGameWorld::~iGameWorld()
{
    Clear();
}

void iGameWorld::Clear()
{
    // The sight index, the object layer and the gate list refer to objects held elsewhere, so they
    // are emptied before the lists delete those objects. The player pointers are reset because the
    // players are gone too.
    m_sight.Clear();
    Free();
    m_passMap.Free();
    m_objLayer.Free();
    m_eventCount.Free();
    m_gates.Clear();
    m_visitables.DeleteAll();
    m_ownables.DeleteAll();
    m_castles.DeleteAll();
    m_mapItems.DeleteAll();
    m_monsters.DeleteAll();
    m_mapEvents.DeleteAll();
    m_players.DeleteAll();
    m_curPlayer = nullptr;
    m_activePlayer = nullptr;
}

bool iGameWorld::InitMap(int32_t width, int32_t height)
{
    Clear();
    if (!Init(width, height) || !m_objLayer.Init(width, height) || !m_passMap.Init(width, height) ||
        !m_eventCount.Init(width, height)) {
        // A later grid can fail after earlier ones were allocated; clearing again leaves an empty
        // world, not a half-sized one.
        Clear();
        return false;
    }
    m_sight.SetMapWidth(width);
    return true;
}

iRootObj* iGameWorld::GetCellObj(const iPoint& cell) const
{
    // Cells off the map give null like empty ones, so callers may pass cells beyond the edge.
    return m_objLayer.IsValidPos(cell.x, cell.y) ? m_objLayer.At(cell.x, cell.y) : nullptr;
}

iRootObj* iGameWorld::GetCellName(const iPoint& cell, iString& text) const
{
    if (iRootObj* obj = GetCellObj(cell)) {
        return obj;
    }
    // Off the map, as when an object is found, text keeps what the caller had in it.
    if (!IsValidPos(cell.x, cell.y)) {
        return nullptr;
    }
    constexpr int32_t cCoastText = 304;
    const uint32_t word = At(cell.x, cell.y);
    const uint16_t decoration = CellDecoration(word);
    // The no-decoration value 0xFFFF also lies above the path base 0xFF00, so it has to be tested
    // first. After that, 0xFF02 means path kind 2 and 5 means avatar 5.
    if (decoration == cNoDecoration) {
        const int32_t corners[4] = {CellCorner(word, 0), CellCorner(word, 1), CellCorner(word, 2), CellCorner(word, 3)};
        // The highest corner names the cell, except where terrain 0 meets another. Corners 0, 0,
        // 3, 0 give the coast text, 2, 2, 4, 2 the name of terrain 4, and four zeros the name of
        // terrain 0.
        const auto [low, high] = std::minmax_element(std::begin(corners), std::end(corners));
        text = GameText(*low == 0 && *high != 0 ? cCoastText : TerrainText(*high));
    } else if (decoration >= cPathDecorationBase) {
        const iPathKind* kind = m_data.GetPathKind(decoration - cPathDecorationBase);
        text = kind ? GameText(kind->nameText) : u"";
    } else {
        const iAvatar* avatar = m_data.GetAvatar(decoration);
        text = avatar ? GameText(avatar->nameText) : u"";
    }
    return nullptr;
}

int32_t iGameWorld::GetPathKind(int32_t x, int32_t y) const
{
    if (!IsValidPos(x, y)) {
        return -1;
    }
    const uint16_t decoration = CellDecoration(At(x, y));
    return decoration >= cPathDecorationBase && decoration != cNoDecoration ? decoration - cPathDecorationBase : -1;
}

iPlayer* iGameWorld::FindPlayer(int32_t id)
{
    for (iPlayer& player : m_players) {
        if (player.GetId() == id) {
            return &player;
        }
    }
    return nullptr;
}

iPlayer* iGameWorld::AddPlayer(int32_t allowed, int32_t id, int32_t nation, int32_t controller)
{
    iPlayer* player = nullptr;
    if (controller == PCT_HUMAN) {
        player = new iPlayer(*this, allowed, id, nation);
    } else if (controller == PCT_COMPUTER) {
        player = m_makeComputerPlayer ? m_makeComputerPlayer(*this, allowed, id, nation)
                                      : new iAIPlayer(*this, allowed, id, nation);
    } else {
        // An unknown kind adds nothing to the player list, so callers have to check for null.
        return nullptr;
    }
    m_players.PushBack(player);
    return player;
}

// The item needs its final position, on the map, before this call, because the cell is written
// without a range check.
void iGameWorld::AddMapItem(iMapItem* item)
{
    m_mapItems.PushBack(item);
    m_objLayer.At(item->GetPos().x, item->GetPos().y) = item;
    m_sight.Add(*item, *item, SR_IN_SIGHT, item->GetPos());
}

void iGameWorld::RemoveMapItem(iMapItem* item)
{
    LeaveSight(*item);
    m_objLayer.At(item->GetPos().x, item->GetPos().y) = nullptr;
    // Deleting comes last, since the steps before it still read the item and its position.
    m_mapItems.Delete(item);
}

void iGameWorld::LeaveSight(iMapIdentity& object)
{
    const uint8_t knownBy = m_sight.Remove(object);
    for (iPlayer& player : m_players) {
        // One bit per player id: a mask of 5 makes players 0 and 2 forget the object.
        if (knownBy >> player.GetId() & 1) {
            player.Forget(object);
        }
    }
}

void iGameWorld::AddMonster(iMapMonster* monster)
{
    m_monsters.PushBack(monster);
    m_objLayer.At(monster->GetPos().x, monster->GetPos().y) = monster;
    m_sight.Add(*monster, *monster, SR_IN_SIGHT, monster->GetPos());
}

void iGameWorld::RemoveMonster(iMapMonster* monster)
{
    LeaveSight(*monster);
    m_objLayer.At(monster->GetPos().x, monster->GetPos().y) = nullptr;
    m_monsters.Delete(monster);
}

void iGameWorld::AddMapEvent(iMapEvent* event)
{
    m_mapEvents.PushBack(event);
    // An event off the map still joins the list but is counted on no cell, so FindMapEvent doesn't
    // return it.
    if (m_eventCount.IsValidPos(event->GetPos().x, event->GetPos().y)) {
        ++m_eventCount.At(event->GetPos().x, event->GetPos().y);
    }
}

void iGameWorld::RemoveMapEvent(iMapEvent* event)
{
    // The count drops while the event can still give its position, under the same range check as
    // in AddMapEvent, so the two stay balanced.
    if (m_eventCount.IsValidPos(event->GetPos().x, event->GetPos().y)) {
        --m_eventCount.At(event->GetPos().x, event->GetPos().y);
    }
    m_mapEvents.Delete(event);
}

iMapEvent* iGameWorld::FindMapEvent(const iPoint& cell, int32_t playerId)
{
    if (!m_eventCount.IsValidPos(cell.x, cell.y) || m_eventCount.At(cell.x, cell.y) == 0) {
        return nullptr;
    }
    for (iMapEvent& event : m_mapEvents) {
        if (event.GetPos() == cell) {
            // The search ends at the first event on the cell, whatever the answer. With mask 2,
            // player 1 gets the event and player 0 gets null.
            return (event.GetPlayerMask() >> playerId & 1) != 0 ? &event : nullptr;
        }
    }
    return nullptr;
}

bool iGameWorld::IsFreeFor(const iMapCnst& construction, const iObjTemplate& tmpl) const
{
    for (const iCellOffset& offset : tmpl.GetCoveredCells()) {
        // Covered cells beyond the edge count as free, which matches PlaceConstruction skipping
        // them.
        if (GetCellObj({construction.GetPos().x + offset.dx, construction.GetPos().y + offset.dy})) {
            return false;
        }
    }
    return true;
}

void iGameWorld::PlaceConstruction(iMapCnst* construction, const iObjTemplate& tmpl)
{
    for (const iCellOffset& offset : tmpl.GetCoveredCells()) {
        const iPoint cell{construction->GetPos().x + offset.dx, construction->GetPos().y + offset.dy};
        if (m_objLayer.IsValidPos(cell.x, cell.y)) {
            m_objLayer.At(cell.x, cell.y) = construction;
        }
    }
}

void iGameWorld::AddVisitable(iVisitable* visitable)
{
    m_visitables.PushBack(visitable);
    PlaceConstruction(visitable, visitable->GetTemplate());
    m_sight.Add(*visitable, *visitable, SR_EXPLORED, visitable->GetPos());
}

void iGameWorld::AddOwnable(iOwnable* ownable, bool updateFog)
{
    // Exactly one list takes the construction, the owner's or the world's; the object layer and
    // the sight index get it in both cases.
    if (iPlayer* owner = ownable->GetOwnerPlayer()) {
        owner->AddOwnable(ownable, updateFog);
    } else {
        m_ownables.PushBack(ownable);
    }
    PlaceConstruction(ownable, ownable->GetTemplate());
    m_sight.Add(*ownable, *ownable, SR_EXPLORED, ownable->GetPos());
}

void iGameWorld::AddCastle(iCastle* castle, bool updateFog)
{
    if (iPlayer* owner = castle->GetOwnerPlayer()) {
        owner->AddCastle(castle, updateFog);
    } else {
        m_castles.PushBack(castle);
    }
    PlaceConstruction(castle, castle->GetTemplate());
    m_sight.Add(*castle, *castle, SR_CASTLE, castle->GetPos(), &castle->GetTemplate());
}

iGate* iGameWorld::FindGate(const iPoint& cell) const
{
    for (iGate* gate : m_gates) {
        // Only the gate's own position matches; its other covered cells find nothing here.
        if (gate->GetPos() == cell) {
            return gate;
        }
    }
    return nullptr;
}

iMapCnst* iGameWorld::AsConstruction(iRootObj* obj)
{
    if (iCastle* castle = DynamicCast<iCastle>(obj)) {
        return castle;
    }
    if (iVisitable* visitable = DynamicCast<iVisitable>(obj)) {
        return visitable;
    }
    // Heroes, items and monsters come out as null, which PlaceHero relies on to tell them from
    // constructions.
    return DynamicCast<iOwnable>(obj);
}

void iGameWorld::PlaceHero(iHero* hero, const iPoint& cell)
{
    iRootObj*& entry = m_objLayer.At(cell.x, cell.y);
    // The old entry must be examined before the hero overwrites it, or the construction could not
    // be put back later. If the cell holds something that is no construction, such as the hero
    // itself, the remembered construction stays unchanged.
    if (!entry) {
        hero->SetStandingIn(nullptr);
    } else if (iMapCnst* construction = AsConstruction(entry)) {
        hero->SetStandingIn(construction);
    }
    entry = hero;
    m_sight.Add(*hero, *hero, SR_HERO, cell);
}

iHero* iGameWorld::AddHero(iHero* hero, iPlayer* player, const iPoint& cell, uint8_t facing, bool updateFog)
{
    // The hero gets its owner and cell first, so both are set when the player's list takes it and
    // may update the fog.
    hero->Place(player, cell, facing, m_random);
    player->AddHero(hero, updateFog);
    PlaceHero(hero, cell);
    return hero;
}

void iGameWorld::MoveHero(const iPoint& from, const iPoint& to)
{
    iRootObj*& entry = m_objLayer.At(from.x, from.y);
    iHero* hero = DynamicCast<iHero>(entry);
    // The old cell is restored before PlaceHero replaces the remembered construction. Between two
    // cells of one construction, the first shows it again and the second remembers it anew.
    // Outside a construction, null empties the cell.
    entry = hero->GetStandingIn();
    PlaceHero(hero, to);
}

void iGameWorld::RemoveHero(iHero* hero, bool newArmy)
{
    LeaveSight(*hero);
    iRootObj*& entry = m_objLayer.At(hero->GetPos().x, hero->GetPos().y);
    // If another object has taken the cell, it is left alone.
    if (entry == hero) {
        entry = hero->GetStandingIn();
    }
    // The owner is fetched before Reset, because it is still needed for the defeat check below.
    iPlayer* owner = hero->GetOwner();
    owner->RemoveHero(hero);
    hero->Reset(newArmy, m_random);
    // The hero is not deleted: the pool takes it back after the reset.
    m_data.ReturnHero(hero);
    if (m_curPlayer) {
        m_curPlayer->UpdateVisibleObjects();
    }
    if (owner->Heroes().IsEmpty() && owner->Castles().IsEmpty()) {
        // The defeat is only requested, as this may run in the middle of a step that still uses
        // the player. A single remaining castle is enough to avoid it.
        RequestDefeat(*owner);
    }
}
