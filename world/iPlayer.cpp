// SPDX-License-Identifier: GPL-3.0-or-later
// The player: its lists and the selection, resources, the puzzle and the tavern offer.
#include "world/iPlayer.h"

#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"

#include <algorithm>
#include <numeric>

namespace {

// Keeps what a player owns: heroes, castles, ownables, resources, puzzle progress and one hero on
// offer in the tavern. Adding or removing a hero or castle also keeps the current selection valid,
// may refresh the fog and tells the sink. Hiring moves the tavern hero into the world, pays for it
// and draws a new offer.
constexpr int32_t cMarketplace = 43;

// The position of the element in the list; the list's count when it is not there.
template <class T> int32_t IndexOf(iObjList<T>& list, const T* element)
{
    int32_t index = 0;
    for (T& item : list) {
        if (&item == element) {
            return index;
        }
        ++index;
    }
    return index;
}

// The element after (step 1) or before (step -1) the current one, wrapping; the first when there is none.
template <class T> T* Neighbour(iObjList<T>& list, T* current, int32_t step)
{
    if (!current) {
        return list.First();
    }
    typename iObjList<T>::Iterator it(current);
    if (step > 0) {
        ++it;
        return it == list.End() ? list.First() : it.Get();
    }
    return it == list.Begin() ? list.Last() : (--it).Get();
}

} // namespace

// The world's size and options must be set before a player is made, because the fog and the cost
// map are sized from them here.
iPlayer::iPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation)
    : m_world(&world), m_allowed(allowed), m_id(id), m_nation(nation)
{
    m_fog.Init(world.GetWidth(), world.GetHeight(), world.GetOptions().fogOfWar);
    m_costMap.Init(world.GetWidth(), world.GetHeight());
    // A valid order until a map or saved game gives one: the pieces in ascending order.
    std::iota(m_puzzle.begin(), m_puzzle.end(), uint8_t{0});
}

// The tavern hero is in none of the lists, so it goes back to the game data separately. The world
// must still be alive at this point.
iPlayer::~iPlayer()
{
    if (m_tavernHero) {
        m_world->GetData().ReturnHero(m_tavernHero);
    }
    m_castles.DeleteAll();
    m_heroes.DeleteAll();
    m_ownables.DeleteAll();
}

// Returns the new stock, not the change. A stock of 5 with an amount of -8 ends at 0, and a large
// gain saturates instead of overflowing.
int32_t iPlayer::AddResource(int32_t resource, int32_t amount)
{
    int32_t& stock = m_resources[resource];
    stock = std::max(0, SaturatedAdd(stock, amount));
    return stock;
}

iHero* iPlayer::AddHero(iHero* hero, bool updateFog)
{
    m_heroes.PushBack(hero);
    if (!m_curHero) {
        m_curHero = hero;
    }
    if (updateFog) {
        UpdateFog();
    }
    m_world->Sink().OnHeroAdded(*hero);
    return hero;
}

// Only unlinks the hero and hands it back; it is not deleted. If it was the current one, the first
// remaining hero takes over, or null when none is left.
iHero* iPlayer::RemoveHero(iHero* hero)
{
    m_heroes.Unlink(hero);
    if (m_curHero == hero) {
        m_curHero = m_heroes.First();
        if (m_curHero) {
            m_curHero->Select();
            MarkCostMapDirty();
        }
    }
    UpdateFog();
    m_world->Sink().OnHeroRemoved(*hero);
    return hero;
}

// With no current hero this is the number of heroes, since IndexOf counts past the whole list.
int32_t iPlayer::CurHeroIndex() const
{
    return IndexOf(Heroes(), m_curHero);
}

iHero* iPlayer::NextHero()
{
    if (m_heroes.IsEmpty()) {
        return nullptr;
    }
    SelectHero(*Neighbour(m_heroes, m_curHero, 1));
    return m_curHero;
}

iHero* iPlayer::PrevHero()
{
    if (m_heroes.IsEmpty()) {
        return nullptr;
    }
    SelectHero(*Neighbour(m_heroes, m_curHero, -1));
    return m_curHero;
}

void iPlayer::SelectHero(iHero& hero)
{
    m_curHero = &hero;
    // The cost map depends on the current hero's rough-terrain reduction.
    MarkCostMapDirty();
    hero.Select();
}

void iPlayer::SelectHeroById(uint16_t id)
{
    for (iHero& hero : m_heroes) {
        if (hero.GetId() == id) {
            m_curHero = &hero;
            return;
        }
    }
}

iCastle* iPlayer::AddCastle(iCastle* castle, bool updateFog)
{
    m_castles.PushBack(castle);
    if (!m_curCastle) {
        m_curCastle = castle;
    }
    if (updateFog) {
        UpdateFog();
    }
    m_world->Sink().OnCastleAdded(*castle);
    return castle;
}

// The castle is unlinked first, so First() cannot return it as the new current castle.
iCastle* iPlayer::RemoveCastle(iCastle* castle)
{
    m_castles.Unlink(castle);
    if (m_curCastle == castle) {
        m_curCastle = m_castles.First();
    }
    UpdateFog();
    m_world->Sink().OnCastleRemoved(*castle);
    return castle;
}

int32_t iPlayer::CurCastleIndex() const
{
    return IndexOf(Castles(), m_curCastle);
}

iCastle* iPlayer::NextCastle()
{
    if (m_castles.IsEmpty()) {
        return nullptr;
    }
    SelectCastle(*Neighbour(m_castles, m_curCastle, 1));
    return m_curCastle;
}

iCastle* iPlayer::PrevCastle()
{
    if (m_castles.IsEmpty()) {
        return nullptr;
    }
    SelectCastle(*Neighbour(m_castles, m_curCastle, -1));
    return m_curCastle;
}

void iPlayer::SelectCastle(iCastle& castle)
{
    m_curCastle = &castle;
    castle.FocusView();
}

void iPlayer::SetCurCastle(iCastle& castle)
{
    SelectCastle(castle);
}

int32_t iPlayer::CountMarketplaces() const
{
    int32_t count = 0;
    for (const iCastle& castle : Castles()) {
        const iBuilding* marketplace = castle.Buildings().Find(cMarketplace);
        // Adds 1 for a castle whose marketplace is built, and 0 when the building is not found or
        // not built.
        count += marketplace && marketplace->IsBuilt();
    }
    return count;
}

iOwnable* iPlayer::AddOwnable(iOwnable* ownable, bool updateFog)
{
    m_ownables.PushBack(ownable);
    if (updateFog) {
        UpdateFog();
    }
    return ownable;
}

uint8_t iPlayer::PuzzlePieces() const
{
    const uint16_t obelisks = m_world->GetObeliskCount();
    if (obelisks == 0) {
        return 0;
    }
    // Multiplying before dividing keeps the fraction until the end: 1 obelisk of 4 gives a quarter
    // of the pieces, rounded down. The minimum caps the result when the visit count exceeds the
    // world's obelisks.
    return static_cast<uint8_t>(std::min<uint32_t>(PUZZLE_PIECES, uint32_t{m_obelisks} * PUZZLE_PIECES / obelisks));
}

// Returns the pieces gained by this visit as the difference of two totals, so rounding loses
// nothing over several visits. A single visit may gain 0 when obelisks outnumber pieces.
uint16_t iPlayer::VisitObelisk()
{
    const uint8_t before = PuzzlePieces();
    if (m_obelisks < UINT16_MAX) {
        ++m_obelisks;
    }
    return static_cast<uint16_t>(PuzzlePieces() - before);
}

// Replaces the offer with the given hero, or with a random one when it is null. The old offer is
// returned in either case, so a player without castles ends up with none.
void iPlayer::NewTavernHero(iHero* hero)
{
    iGameData& data = m_world->GetData();
    if (m_tavernHero) {
        data.ReturnHero(m_tavernHero);
        m_tavernHero = nullptr;
    }
    if (hero) {
        m_tavernHero = hero;
        return;
    }
    if (m_castles.IsEmpty()) {
        return;
    }
    uint32_t classMask = 0;
    for (const iCastle& castle : m_castles) {
        // One bit per nation: castles of nations 0 and 3 give the mask 9.
        classMask |= 1u << castle.GetNation();
    }
    uint16_t id = data.PickRandomHero(classMask, m_world->Random());
    if (id == cNoHero) {
        // With no hero found for the player's own nations, the draw is repeated with bits 0 to 5
        // all set.
        id = data.PickRandomHero(0x3F, m_world->Random());
    }
    if (id != cNoHero) {
        m_tavernHero = data.TakeHero(id);
    }
}

// Needs a hero on offer and a player who can pay: the hero is used without a null check, and the
// stocks are not held at 0 as in AddResource.
iHero* iPlayer::HireTavernHero(iCastle& castle)
{
    iHero* hero = m_tavernHero;
    // Cleared before NewTavernHero runs, which would otherwise return the hired hero to the game
    // data.
    m_tavernHero = nullptr;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        m_resources[res] = SaturatedAdd(m_resources[res], -hero->GetTemplate().cost[res]);
    }
    m_world->AddHero(hero, this, castle.GetPos(), static_cast<uint8_t>(castle.GetTemplate().GetHeroFacing()), true);
    NewTavernHero(nullptr);
    SelectHero(*hero);
    return hero;
}
