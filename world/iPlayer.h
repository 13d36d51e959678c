// SPDX-License-Identifier: GPL-3.0-or-later
// iPlayer: one kingdom of a game: its heroes, castles and constructions, resources, fog of war, known objects,
// cost map, keys and puzzle progress.
#pragma once

#include "shell/iGrid2D.h"
#include "shell/iObjList.h"
#include "shell/iSortedPairArray.h"
#include "world/iFogMap.h"
#include "world/iResourceSet.h"
#include "world/iStatSet.h"

#include <array>
#include <cstdint>

class iCastle;
class iGameWorld;
class iHero;
class iMapIdentity;
class iOwnable;
class iRootObj;
struct iWeekInfo;

inline constexpr int32_t PUZZLE_PIECES = 45;
inline constexpr uint8_t cLastPuzzlePiece = 22; // the piece over the artifact's cell is revealed last
// A map's player block in place of the obelisk count: none visited, and the puzzle order is drawn at load.
inline constexpr uint16_t cNoPuzzleOrder = 0xFFFF;

enum PlayerType : int32_t
{
    PT_HUMAN = 1,
    PT_COMPUTER = 2,
};

// A set of map objects in the order of their serial numbers (the key).
using iObjectSet = iSortedPairArray<iRootObj*>;

class iPlayer : public iListNode
{
public:
    // nation 1 to 6; the fog is sized to the world's map and follows its fog-of-war setting.
    iPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation);
    // The tavern hero goes back to the pool; the player's heroes, castles and constructions go with it.
    virtual ~iPlayer();
    iPlayer(const iPlayer&) = delete;
    iPlayer& operator=(const iPlayer&) = delete;

    // One tick of the player's turn, while it is the current player (elapsed in 16.16 seconds). A human
    // player's step is its current hero's, which does nothing.
    virtual void Process(int32_t elapsed);
    virtual int32_t GetType() const { return PT_HUMAN; }
    // The turn begins: the new week's announcement, the date, the fog, the selection and the timed events
    // (unless skipped, as for the first turn of a loaded game).
    virtual void OnStartTurn(bool newWeek, bool skipTimedEvents);
    // A hero of the player has just captured the castle: it becomes the current castle.
    virtual void SetCurCastle(iCastle& castle);
    // The last update of the known objects changed them.
    virtual bool HasNewlySeen() const;

    // The world the player plays in; its rules and its game sink are reached through it.
    iGameWorld& World() const { return *m_world; }

    int32_t GetAllowed() const { return m_allowed; }
    int32_t GetId() const { return m_id; }
    int32_t GetNation() const { return m_nation; }

    iResourceSet& Resources() { return m_resources; }
    const iResourceSet& Resources() const { return m_resources; }
    // The resource becomes at least 0; returns the new amount.
    int32_t AddResource(int32_t resource, int32_t amount);
    iFogMap& Fog() { return m_fog; }
    const iFogMap& Fog() const { return m_fog; }
    // The kingdom's stats (castle and mine income, building bonuses), added to every hero of the player.
    iStatSet& Stats() { return m_stats; }
    const iStatSet& Stats() const { return m_stats; }

    // Heroes on the map, which the player owns. A player with heroes has a current hero.
    iObjList<iHero>& Heroes() const { return const_cast<iPlayer*>(this)->m_heroes; }
    iHero* GetCurHero() const { return m_curHero; }
    // Appends the hero (current when there was none).
    iHero* AddHero(iHero* hero, bool updateFog = false);
    // Unlinks the hero (not deleted); the first one left becomes current, and is selected, when it was.
    iHero* RemoveHero(iHero* hero);
    // 0-based position of the current hero; the number of heroes when there is none.
    int32_t CurHeroIndex() const;
    // The next (wrapping to the first) or previous (wrapping to the last) hero becomes current and is
    // selected; null when the player has none.
    iHero* NextHero();
    iHero* PrevHero();
    void SelectHero(iHero& hero);
    // The first hero of that template id becomes current, without selecting it; nothing when none has it.
    void SelectHeroById(uint16_t id);

    // Castles, which the player owns. A player with castles has a current castle.
    iObjList<iCastle>& Castles() const { return const_cast<iPlayer*>(this)->m_castles; }
    iCastle* GetCurCastle() const { return m_curCastle; }
    iCastle* AddCastle(iCastle* castle, bool updateFog = false);
    // Unlinks the castle; the first one left becomes current (not focused) when it was.
    iCastle* RemoveCastle(iCastle* castle);
    int32_t CurCastleIndex() const;
    iCastle* NextCastle();
    iCastle* PrevCastle();
    void SelectCastle(iCastle& castle);
    // The number of castles whose Marketplace is built.
    int32_t CountMarketplaces() const;

    // Captured constructions, which the player owns; the world and the constructions unlink them.
    iObjList<iOwnable>& Ownables() const { return const_cast<iPlayer*>(this)->m_ownables; }
    iOwnable* AddOwnable(iOwnable* ownable, bool updateFog = false);

    uint8_t GetKeyMask() const { return m_keyMask; }
    void SetKeyMask(uint8_t mask) { m_keyMask = mask; }

    // Puzzle pieces revealed: min(45, visited x 45 / obelisks on the map), 0 on a map without obelisks.
    uint8_t PuzzlePieces() const;
    uint16_t GetObelisksVisited() const { return m_obelisks; }
    void SetObelisksVisited(uint16_t count) { m_obelisks = count; }
    // One more obelisk visited; returns the number of pieces it revealed.
    uint16_t VisitObelisk();
    uint8_t PuzzleOrder(int32_t i) const { return m_puzzle[i]; }
    const std::array<uint8_t, PUZZLE_PIECES>& GetPuzzleOrder() const { return m_puzzle; }
    void SetPuzzleOrder(const std::array<uint8_t, PUZZLE_PIECES>& order) { m_puzzle = order; }

    // The hero offered in the player's taverns this week, out of the hero pool; null for none.
    iHero* GetTavernHero() const { return m_tavernHero; }
    // The held offer goes back to the pool; the given hero, or else a pool hero of a class of the player's
    // castles' nations (any class when none is left), becomes the offer. No castle, no offer.
    void NewTavernHero(iHero* hero);
    // The offered hero joins the player at the castle, paid for, and becomes current; a new offer follows.
    // Only while an offer is held.
    iHero* HireTavernHero(iCastle& castle);

    // The day and the week change for the player's heroes, constructions and castles; the day brings income.
    void NewDay();
    void NewWeek(const iWeekInfo& week);

    // Sight: dims what was in sight, reveals the discs around the player's heroes, constructions and castles
    // and updates the known objects.
    void UpdateFog();
    // The objects the player knows now; the changes since the last update go to the newly-seen and
    // lost-from-view sets.
    void UpdateVisibleObjects();
    void ClearVisibilityChanges();
    const iObjectSet& KnownObjects() const { return m_known; }
    const iObjectSet& NewlySeen() const { return m_newlySeen; }
    const iObjectSet& LostFromView() const { return m_lostFromView; }

    // The route finder's costs (cCostBlocked, cCostObject or the step cost); rebuilt by RebuildCostMap when
    // out of date, which needs a current hero.
    const iGrid2D<int8_t>& CostMap() const { return m_costMap; }
    iGrid2D<int8_t>& CostMap() { return m_costMap; }
    void RebuildCostMap();
    void MarkCostMapDirty() { m_costMapDirty = true; }

    // The world defeats a player that has lost its last hero and castle at its next tick.
    bool IsDefeatPending() const { return m_defeatPending; }
    void SetDefeatPending(bool pending) { m_defeatPending = pending; }

    // An object the player knows leaves the map: it is known no more (and does not count as lost from view).
    void Forget(const iMapIdentity& object);

private:
    // Reveals the discs of the player's heroes, constructions and castles into the fog.
    void RevealOwn(iFogMap& fog) const;

    iGameWorld* m_world;
    iObjList<iOwnable> m_ownables;
    int32_t m_allowed;
    iObjectSet m_known;
    iObjectSet m_newlySeen;
    iObjectSet m_lostFromView;
    iGrid2D<int8_t> m_costMap;
    bool m_costMapDirty = true;
    iStatSet m_stats;
    iObjList<iHero> m_heroes;
    iHero* m_curHero = nullptr;
    iHero* m_tavernHero = nullptr;
    iObjList<iCastle> m_castles;
    iCastle* m_curCastle = nullptr;
    iResourceSet m_resources;
    int32_t m_id;
    iFogMap m_fog;
    int32_t m_nation;
    uint8_t m_keyMask = 0;
    uint16_t m_obelisks = 0;
    std::array<uint8_t, PUZZLE_PIECES> m_puzzle{};
    bool m_defeatPending = false;
};
