// SPDX-License-Identifier: GPL-3.0-or-later
// iGameWorld: the running game: cells, the object layer, players, the calendar and the one random state.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "shell/iGrid2D.h"
#include "shell/iObjList.h"
#include "world/iCastle.h"
#include "world/iGameSink.h"
#include "world/iGate.h"
#include "world/iMapEvent.h"
#include "world/iMapInfo.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"
#include "world/iSightIndex.h"
#include "world/iTimedEvent.h"
#include "world/iVisitable.h"
#include "world/iWeekInfo.h"

#include <cstdint>
#include <functional>

struct iAvatar;
class iDynBuffer;
class iFileI;
class iGameData;
class iHero;
class iMapCnst;
class iObjTemplate;
class iRootObj;

inline constexpr int32_t TERRAIN_COUNT = 10;
inline constexpr uint16_t cNoDecoration = 0xFFFF;
inline constexpr uint16_t cPathDecorationBase = 0xFF00; // 0xFF00 + k: road or river kind k

// The cell word: four corner terrains (corner 0 in bits 12-15 down to corner 3 in bits 0-3) and a decoration
// half-word above them.
constexpr int32_t CellCorner(uint32_t cell, int32_t corner)
{
    return static_cast<int32_t>((cell >> (12 - 4 * corner)) & 0xF);
}
constexpr uint16_t CellDecoration(uint32_t cell)
{
    return static_cast<uint16_t>(cell >> 16);
}
constexpr uint32_t MakeCell(int32_t c0, int32_t c1, int32_t c2, int32_t c3, uint16_t decoration = cNoDecoration)
{
    return uint32_t{decoration} << 16 | static_cast<uint32_t>(c0 << 12 | c1 << 8 | c2 << 4 | c3);
}

// Where the world takes the time from: the tick count seeds a map whose seed is 0, the local time stamps a
// saved game. Tests fix both.
struct iWorldClock
{
    std::function<uint32_t()> tickCount;
    std::function<uint32_t()> minutesSince1601;
};
// The system's clocks.
iWorldClock SystemWorldClock();

// The settings the rules read: the fog-of-war setting (seen-before corners are dimmed) and the switch that
// shows every player's sight to the human at the device.
struct iWorldOptions
{
    bool fogOfWar = true;
    bool showEnemyTurn = false;
};

class iAIPlayer;
// Makes the computer players of a game (kind PCT_COMPUTER): the computer player's rules plug in here.
using iComputerPlayerMaker = std::function<iAIPlayer*(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation)>;

// The cell of an object of the object layer: a map object's position or a construction's anchor cell.
iPoint MapObjectCell(const iRootObj& obj);
// Heroes, map items and wandering monsters: the objects that come and go.
bool IsDynamicObject(const iRootObj& obj);
// max(|dx|, |dy|).
int32_t ChebyshevDist(const iPoint& a, const iPoint& b);

class iGameWorld : public iGrid2D<uint32_t>
{
public:
    // The world reads its objects against the game data's templates and takes its heroes from its pool.
    explicit iGameWorld(iGameData& data);
    ~iGameWorld() override;
    iGameWorld(const iGameWorld&) = delete;
    iGameWorld& operator=(const iGameWorld&) = delete;

    // Deletes every object and player and frees the cells and grids. Day, texts, timed events and the week
    // are left for the next body read to set.
    void Clear();
    // Clear, then width x height cells of water, an empty object layer and passability grid.
    bool InitMap(int32_t width, int32_t height);

    // Reads the body that follows the header the record was read from (the stream holds exactly the file's
    // bytes and is at the body). The world
    // takes its settings from the record, which the caller may have adjusted. On failure the world is empty
    // and the reason is kept (GetLoadError).
    bool Load(const iMapInfo& info, iDynBuffer& stream);
    // The whole saved game: magic, header, body. False, with nothing written, when the world holds more than
    // the format can carry or a reader would accept.
    bool SaveImage(iDynBuffer& image) const;
    // Writes the saved game through the file; false when any byte could not be written.
    bool Save(iFileI& file) const;
    // Saves to the path through the safe writer: the old file stays unless the whole new one was written.
    bool SaveFile(const iString& path) const;
    MapError GetLoadError() const { return m_loadError; }
    // The body alone. As a map's body (the map compiler's), the players' puzzle orders and the contents of
    // the visitable constructions are left to be drawn at load, and no fog is stored. False when a section
    // holds more than the format can carry.
    bool WriteBody(iDynBuffer& body, bool asMap = false) const;

    void SetClock(iWorldClock clock) { m_clock = std::move(clock); }
    // Read by the players made afterwards and by the fog updates.
    void SetOptions(const iWorldOptions& options) { m_options = options; }
    const iWorldOptions& GetOptions() const { return m_options; }
    // Null goes back to the plain computer player, which ends each turn at once.
    void SetComputerPlayerMaker(iComputerPlayerMaker maker) { m_makeComputerPlayer = std::move(maker); }

    // The game object's side of the rules: its views, dialogs and battle launcher. The world starts with the
    // answers of a game without screens; the game object, the tests and the headless driver install their own
    // (null goes back to those answers). The sink outlives its installation.
    void SetSink(iGameSink* sink) { m_sink = sink ? sink : &DefaultSink(); }
    iGameSink& Sink() const { return *m_sink; }

    // Queries.
    iRootObj* GetCellObj(const iPoint& cell) const;
    // The object on the cell, or null with the cell's name in text: its decoration's, else its terrain's.
    iRootObj* GetCellName(const iPoint& cell, iString& text) const;
    // The road or river kind of the cell's decoration, -1 for none.
    int32_t GetPathKind(int32_t x, int32_t y) const;
    iPlayer* FindPlayer(int32_t id);
    iGameData& GetData() const { return m_data; }

    // Players: kind PCT_HUMAN or PCT_COMPUTER; null for any other kind.
    iPlayer* AddPlayer(int32_t allowed, int32_t id, int32_t nation, int32_t controller);
    iObjList<iPlayer>& Players() { return m_players; }
    // The list has no const iteration; writers that only read the players go through this.
    iObjList<iPlayer>& Players() const { return const_cast<iGameWorld*>(this)->m_players; }
    iPlayer* GetCurPlayer() const { return m_curPlayer; }
    void SetCurPlayer(iPlayer* player) { m_curPlayer = player; }
    iPlayer* GetActivePlayer() const { return m_activePlayer; }
    // The owner is the human at the device: the rules then show their dialogs.
    bool IsInteractive(const iPlayer* owner) const { return owner && owner == m_activePlayer; }

    // Constructions stand on every cell of their template's covered cells that lies on the map.
    void AddVisitable(iVisitable* visitable);
    // An ownable with an owner goes to its owner's list (which updates its fog when asked), else to the
    // world's ownerless ones.
    void AddOwnable(iOwnable* ownable, bool updateFog = false);
    // A castle with an owner goes to its owner's list, else to the world's ownerless ones.
    void AddCastle(iCastle* castle, bool updateFog = false);
    iObjList<iCastle>& OwnerlessCastles() const { return const_cast<iGameWorld*>(this)->m_castles; }
    iObjList<iVisitable>& Visitables() const { return const_cast<iGameWorld*>(this)->m_visitables; }
    iObjList<iOwnable>& OwnerlessOwnables() const { return const_cast<iGameWorld*>(this)->m_ownables; }
    // The gates in reading order; a gate's target is a position in this list.
    const iDynArray<iGate*>& Gates() const { return m_gates; }
    iGate* FindGate(const iPoint& cell) const;

    // Map objects: the lists and the object layer change together.
    void AddMapItem(iMapItem* item);
    void RemoveMapItem(iMapItem* item);
    void AddMonster(iMapMonster* monster);
    void RemoveMonster(iMapMonster* monster);
    // The hero becomes the cell's object; a construction there is remembered as the one it stands in.
    void PlaceHero(iHero* hero, const iPoint& cell);
    // Places the hero for the player at the cell (a castle's starting hero, a hero hired in a tavern).
    iHero* AddHero(iHero* hero, iPlayer* player, const iPoint& cell, uint8_t facing, bool updateFog);
    // The hero on the from cell leaves it (the construction it stood in comes back) and is placed at the to
    // cell. The from cell holds a hero.
    void MoveHero(const iPoint& from, const iPoint& to);
    // Takes the hero off the map and from its owner back to the end of the hero pool (with a new starting
    // army when asked). An owner left with neither heroes nor castles is defeated at the next tick.
    void RemoveHero(iHero* hero, bool newArmy);
    // The construction the object is (castle, visitable or ownable), or null.
    static iMapCnst* AsConstruction(iRootObj* obj);

    // Map events are not on the object layer.
    void AddMapEvent(iMapEvent* event);
    void RemoveMapEvent(iMapEvent* event);
    // The first event on the cell, when it answers to the player; a later event on that cell is not asked.
    iMapEvent* FindMapEvent(const iPoint& cell, int32_t playerId);

    iObjList<iMapItem>& MapItems() const { return const_cast<iGameWorld*>(this)->m_mapItems; }
    iObjList<iMapEvent>& MapEvents() const { return const_cast<iGameWorld*>(this)->m_mapEvents; }
    iObjList<iMapMonster>& Monsters() const { return const_cast<iGameWorld*>(this)->m_monsters; }
    iTimedEventList& TimedEvents() { return m_timedEvents; }
    const iTimedEventList& TimedEvents() const { return m_timedEvents; }

    // The objects that players can know, for their sight updates.
    iSightIndex& Sight() { return m_sight; }

    iGrid2D<iRootObj*>& ObjectLayer() { return m_objLayer; }
    const iGrid2D<iRootObj*>& ObjectLayer() const { return m_objLayer; }
    iGrid2D<int8_t>& PassMap() { return m_passMap; }
    const iGrid2D<int8_t>& PassMap() const { return m_passMap; }
    // Fills the passability grid from the terrain, the decorations and the constructions, once the body has
    // been read, and then plans the routes the heroes' records stored.
    void BuildPassMap();

    // Turns. The game's first turn after loading: the given player's (-1: the first player's).
    void StartFirstTurn(int32_t playerId, bool skipTimedEvents);
    // The current player's turn ends; returns the new current player. After the last player a new day, and
    // every seventh day a new week, begin.
    iPlayer* NextPlayer();
    void NewDay();
    void NewWeek();
    // Wandering monsters of the creature at up to six random free cells of every 16 x 16 block of the map.
    void SpawnMonthGuards(int32_t creature);
    // Hot seat: the human takes the device; nothing in a game with one human.
    void SetActiveHuman(iPlayer* player, bool underAttack);
    // Removes a player who has lost; its castles and constructions become ownerless. Rules that find a player
    // beaten in the middle of a step call RequestDefeat instead.
    void DefeatPlayer(iPlayer* player);
    // The player is defeated at the world's next tick, unless it has a hero or castle again by then.
    void RequestDefeat(iPlayer& player);
    // One tick of the running game: pending defeats, then a step of the current player.
    void Process(int32_t elapsed);
    // Hands the player every timed event that fires for it today.
    void ApplyTimedEvents(iPlayer& player);

    // The hall-of-fame score of a game won today.
    int32_t CalcScore() const;
    // Land without water, decoration or construction, where nothing or only a hero outside a construction, an
    // item or a monster stands.
    bool IsFreeLand(const iPoint& cell) const;
    // Marks a dug hole; true when the ultimate artifact lies there.
    bool Dig(const iPoint& cell);
    // Chooses the ultimate artifact's cell once per game start; false only when it was already found.
    bool PlaceUltimateArt();

    uint32_t& Random() { return m_random; }
    uint32_t GetRandomState() const { return m_random; }
    int32_t GetDay() const { return m_day; }
    void SetDay(int32_t day) { m_day = day; }
    iWeekInfo& Week() { return m_week; }
    const iWeekInfo& Week() const { return m_week; }

    const iString& GetMapName() const { return m_name; }
    const iString& GetMapDescription() const { return m_description; }
    const iString& GetMapThirdText() const { return m_thirdText; }
    const iString& GetMapAuthor() const { return m_author; }
    int32_t GetMapSizeClass() const { return m_sizeClass; }
    int32_t GetGameMode() const { return m_gameMode; }
    int32_t GetDifficulty() const { return m_difficulty; }
    // What a header sets when a body is read: size class 0 to 3, GM_SINGLE or GM_HOTSEAT, difficulty 0 to 4.
    void SetMapSizeClass(int32_t sizeClass) { m_sizeClass = sizeClass; }
    void SetGameMode(int32_t mode) { m_gameMode = mode; }
    void SetDifficulty(int32_t difficulty) { m_difficulty = difficulty; }

    const iPoint& GetUltimateCell() const { return m_ultimateCell; }
    void SetUltimateCell(const iPoint& cell) { m_ultimateCell = cell; }
    // A preset cell, and the radius around it in which the artifact is placed.
    void SetUltimateArea(const iPoint& cell, uint8_t radius)
    {
        m_ultimateCell = cell;
        m_ultimateRadius = radius;
    }
    uint8_t GetUltimateRadius() const { return m_ultimateRadius; }
    uint8_t IsUltimateFound() const { return m_ultimateFound; }
    void SetUltimateFound() { m_ultimateFound = 1; }
    uint16_t GetObeliskCount() const { return m_obeliskCount; }
    void SetObeliskCount(uint16_t count) { m_obeliskCount = count; }

private:
    MapError ReadImage(const iMapInfo& info, iDynBuffer& stream);
    bool ReadBody(const iMapInfo& info, iDynBuffer& body);
    bool IsValidCell(uint32_t cell) const;
    iRecordContext MakeRecordContext();
    bool ReadMapItems(iDynBuffer& body, const iRecordContext& context);
    bool ReadMapEvents(iDynBuffer& body, const iRecordContext& context);
    bool ReadMonsters(iDynBuffer& body, const iRecordContext& context);
    bool ReadHeroes(iDynBuffer& body, const iRecordContext& context, bool onMap);
    bool ReadConstructions(iDynBuffer& body, const iRecordContext& context);
    bool ReadCastles(iDynBuffer& body, const iRecordContext& context, iDynArray<iCastle*>& castles);
    // Every cell the construction covers on the map is free.
    bool IsFreeFor(const iMapCnst& construction, const iObjTemplate& tmpl) const;
    void PlaceConstruction(iMapCnst* construction, const iObjTemplate& tmpl);
    // The computer player marks gates in one byte, so a map has at most this many.
    static constexpr int32_t cMaxGates = 31;
    bool LinkGates();
    bool WriteConstructions(iDynBuffer& body, bool asMap) const;
    bool WriteCastles(iDynBuffer& body, bool asMap) const;
    bool WriteHeroes(iDynBuffer& body) const;
    bool ReadPlayers(const iMapInfo& info);
    bool ReadPlayerBlocks(iDynBuffer& body);
    bool ReadUltimate(iDynBuffer& body);
    bool ReadObjectSections(iDynBuffer& body, const iRecordContext& context, bool fromMap);
    bool WriteMapObjects(iDynBuffer& body) const;
    iMapInfo SaveHeader() const;
    void WritePassCells(const iAvatar& avatar, int32_t x, int32_t y);
    void WritePassCells(const iMapCnst& construction, const iObjTemplate& tmpl);
    void PlanStoredRoutes();
    // An object leaves the map: no player knows it any more.
    void LeaveSight(iMapIdentity& object);
    void RunPendingDefeats();

    iGameData& m_data;
    iObjList<iPlayer> m_players;
    iObjList<iVisitable> m_visitables;
    iObjList<iOwnable> m_ownables;
    iObjList<iCastle> m_castles;
    iObjList<iMapItem> m_mapItems;
    iObjList<iMapEvent> m_mapEvents;
    iObjList<iMapMonster> m_monsters;
    int32_t m_day = 1;
    iGrid2D<iRootObj*> m_objLayer;
    iSightIndex m_sight;
    iGrid2D<uint16_t> m_eventCount; // map events by cell, so a step onto a cell without one needs no search
    iGrid2D<int8_t> m_passMap;
    iDynArray<iGate*> m_gates;
    iTimedEventList m_timedEvents;
    uint32_t m_random = 1;
    iWeekInfo m_week;
    iPlayer* m_curPlayer = nullptr;
    iPlayer* m_activePlayer = nullptr;
    iString m_name;
    iString m_description;
    iString m_thirdText;
    iString m_author;
    int32_t m_sizeClass = 0;
    int32_t m_gameMode = GM_SINGLE;
    int32_t m_difficulty = 0;
    iPoint m_ultimateCell{-1, -1};
    uint8_t m_ultimateRadius = 0;
    uint8_t m_ultimateFound = 0;
    uint16_t m_obeliskCount = 0;
    MapError m_loadError = MapError::None;
    iWorldClock m_clock;
    iGameSink* m_sink = &DefaultSink();
    iWorldOptions m_options;
    iComputerPlayerMaker m_makeComputerPlayer;

    static iGameSink& DefaultSink();
};
