// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the world from a map or saved-game body, every value checked against the map and the game data.
#include "world/iGameWorld.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/GameTables.h"
#include "world/iGameData.h"
#include "world/iHero.h"
#include "world/iVisitTemplate.h"

#include <algorithm>

namespace {

// Pieces 0 to 44 with piece 22 last; the others drawn in turn from those left.
std::array<uint8_t, PUZZLE_PIECES> RandomPuzzleOrder(uint32_t& random)
{
    iDynArray<uint8_t> left;
    for (int32_t piece = 0; piece < PUZZLE_PIECES; ++piece) {
        if (piece != cLastPuzzlePiece) {
            left.PushBack(static_cast<uint8_t>(piece));
        }
    }
    std::array<uint8_t, PUZZLE_PIECES> order{};
    for (int32_t pos = 0; pos < PUZZLE_PIECES - 1; ++pos) {
        const uint32_t i = static_cast<uint32_t>(RandomUpTo(random, static_cast<int32_t>(left.GetSize())));
        order[pos] = left[i];
        left.RemoveAt(i);
    }
    order[PUZZLE_PIECES - 1] = cLastPuzzlePiece;
    return order;
}

bool IsPermutation(const std::array<uint8_t, PUZZLE_PIECES>& order)
{
    uint64_t seen = 0;
    for (uint8_t piece : order) {
        if (piece >= PUZZLE_PIECES || (seen >> piece & 1) != 0) {
            return false;
        }
        seen |= uint64_t{1} << piece;
    }
    return true;
}

} // namespace

bool iGameWorld::Load(const iMapInfo& info, iDynBuffer& stream)
{
    m_loadError = ReadImage(info, stream);
    if (m_loadError != MapError::None) {
        Clear();
        return false;
    }
    return true;
}

bool iGameWorld::IsValidCell(uint32_t cell) const
{
    for (int32_t corner = 0; corner < 4; ++corner) {
        if (CellCorner(cell, corner) >= TERRAIN_COUNT) {
            return false;
        }
    }
    const uint16_t decoration = CellDecoration(cell);
    if (decoration == cNoDecoration) {
        return true;
    }
    return decoration >= cPathDecorationBase ? uint32_t{decoration} - cPathDecorationBase < m_data.PathKindCount()
                                             : decoration < m_data.AvatarCount();
}

MapError iGameWorld::ReadImage(const iMapInfo& info, iDynBuffer& stream)
{
    // The game before goes first: its players hand their tavern heroes back to the pool the new game replaces.
    Clear();
    // A saved game stores the generator's state as it was, 0 included; only a map's 0 asks for a fresh seed.
    m_random = info.seed != 0 || info.kind == MAP_KIND_SAVE ? info.seed : m_clock.tickCount();
    // A map's pool heroes draw their starting experience and army from the world's generator. A saved game's
    // draw from a copy of the state: its hero records overwrite them, and a reload has to leave the
    // generator where the save left it.
    uint32_t poolRandom = m_random;
    m_data.PrepareGame(info.kind == MAP_KIND_MAP ? m_random : poolRandom);
    iDynBuffer body;
    if (const MapError error = UnpackMapBody(info.kind, stream, body); error != MapError::None) {
        return error;
    }
    return ReadBody(info, body) ? MapError::None : MapError::Section;
}

bool iGameWorld::ReadBody(const iMapInfo& info, iDynBuffer& body)
{
    m_sizeClass = info.sizeClass;
    m_gameMode = info.gameMode;
    // A map that leaves the difficulty to the player and was started without choosing plays at normal.
    m_difficulty = info.difficulty < 0 ? 1 : info.difficulty;
    m_name = info.name;
    m_description = info.description;
    m_thirdText = info.thirdText;
    m_author = info.author;
    m_day = info.day;
    m_week = iWeekInfo{};

    m_timedEvents.Clear();
    if (!ReadTimedEvents(m_timedEvents, body)) {
        return false;
    }

    // Section 2: cells.
    if (!InitMap(info.width, info.height)) {
        return false;
    }
    const uint32_t cellCount = static_cast<uint32_t>(info.width * info.height);
    if (!body.ReadRaw(GetCells(), cellCount * sizeof(uint32_t)) ||
        !std::all_of(GetCells(), GetCells() + cellCount, [this](uint32_t cell) { return IsValidCell(cell); })) {
        return false;
    }

    if (!ReadPlayers(info) || !ReadPlayerBlocks(body) ||
        !ReadObjectSections(body, MakeRecordContext(), info.kind == MAP_KIND_MAP)) {
        return false;
    }
    // Each player's tavern offer, drawn for a map and named by a saved game (which may hold none, as after a
    // first castle was captured during the week), and the hero each human player had selected.
    for (iPlayer& player : m_players) {
        const iPlayerSetup* setup = info.FindSetup(player.GetId());
        if (info.kind == MAP_KIND_MAP) {
            player.NewTavernHero(nullptr);
        } else if (iHero* offered = m_data.TakeHero(setup->reserved)) {
            player.NewTavernHero(offered);
        }
        if (player.GetType() == PT_HUMAN && setup->selectedHero != cNoSelectedHero) {
            player.SelectHeroById(setup->selectedHero);
        }
    }
    // Nothing may follow the last section.
    return !body.HasReadError() && body.GetRemaining() == 0;
}

bool iGameWorld::ReadPlayers(const iMapInfo& info)
{
    for (const iPlayerSetup& setup : info.players) {
        const int32_t nation = setup.nation == NATION_RANDOM_SETUP ? RandomUpTo(m_random, 6) : setup.nation;
        iPlayer* player = AddPlayer(setup.allowed, setup.id, nation + 1, setup.controller);
        if (!player) {
            return false;
        }
        player->SetKeyMask(setup.keyMask);
        if (info.newGame) {
            const bool computer = setup.controller == PCT_COMPUTER;
            player->Resources() = StartingResources(computer, m_difficulty);
        } else {
            player->Resources() = setup.resources;
        }
    }
    m_curPlayer = info.currentPlayer < 0 ? nullptr : FindPlayer(info.currentPlayer);
    return true;
}

bool iGameWorld::ReadPlayerBlocks(iDynBuffer& body)
{
    for (iPlayer& player : m_players) {
        uint16_t obelisks = 0;
        if (!body.ReadU16(obelisks)) {
            return false;
        }
        if (obelisks == cNoPuzzleOrder) {
            player.SetObelisksVisited(0);
            player.SetPuzzleOrder(RandomPuzzleOrder(m_random));
        } else {
            std::array<uint8_t, PUZZLE_PIECES> order{};
            if (!body.ReadRaw(order.data(), PUZZLE_PIECES) || !IsPermutation(order)) {
                return false;
            }
            player.SetObelisksVisited(obelisks);
            player.SetPuzzleOrder(order);
        }
        uint32_t fogBytes = 0;
        if (!body.ReadValue(fogBytes)) {
            return false;
        }
        iFogMap& fog = player.Fog();
        if (fogBytes != 0 &&
            (fogBytes != fog.GetByteCount() || !body.ReadRaw(fog.GetBytes(), fogBytes) ||
             !std::all_of(fog.GetBytes(), fog.GetBytes() + fogBytes, [](uint8_t v) { return v <= FOG_VISIBLE; }))) {
            return false;
        }
    }
    return true;
}

bool iGameWorld::ReadUltimate(iDynBuffer& body)
{
    uint16_t obelisks = 0;
    uint8_t radius = 0, found = 0;
    body.ReadU16(obelisks);
    const iPoint cell = body.ReadPoint();
    body.ReadU8(radius);
    body.ReadU8(found);
    const bool cellValid = cell == iPoint{-1, -1} || IsValidPos(cell.x, cell.y);
    if (body.HasReadError() || !cellValid || found > 1) {
        return false;
    }
    m_obeliskCount = obelisks;
    m_ultimateCell = cell;
    m_ultimateRadius = radius;
    m_ultimateFound = found;
    return true;
}

iRecordContext iGameWorld::MakeRecordContext()
{
    iRecordContext context;
    context.random = &m_random;
    context.width = GetWidth();
    context.height = GetHeight();
    for (const iPlayer& player : m_players) {
        context.playerMask |= 1u << player.GetId();
    }
    context.heroCount = m_data.HeroTemplateCount();
    context.artifacts = &m_data.GetArtifacts();
    context.findPlayer = [this](int32_t id) { return FindPlayer(id); };
    return context;
}

bool iGameWorld::ReadObjectSections(iDynBuffer& body, const iRecordContext& context, bool fromMap)
{
    iDynArray<iCastle*> castles;
    if (!ReadConstructions(body, context) || !ReadCastles(body, context, castles)) {
        return false;
    }
    if (!ReadUltimate(body) || !ReadMapItems(body, context) || !ReadMapEvents(body, context) ||
        !ReadMonsters(body, context)) {
        return false;
    }
    if (!ReadHeroes(body, context, true) || !ReadHeroes(body, context, false)) {
        return false;
    }
    // Castles settle once every hero is in place, in reading order.
    for (iCastle* castle : castles) {
        castle->Init(fromMap);
    }
    return LinkGates();
}

// Section 6.
bool iGameWorld::ReadCastles(iDynBuffer& body, const iRecordContext& context, iDynArray<iCastle*>& castles)
{
    uint16_t count = 0;
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<iCastle> castle = iCastle::ReadRecord(body, context, *this);
        if (!castle || !IsFreeFor(*castle, castle->GetTemplate())) {
            return false;
        }
        castles.PushBack(castle.get());
        AddCastle(castle.release());
    }
    return true;
}

// Sections 4 and 5. A construction whose cells another one already covers would be lost from the object
// layer, so it is rejected.
bool iGameWorld::ReadConstructions(iDynBuffer& body, const iRecordContext& context)
{
    uint16_t count = 0;
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<iVisitable> visitable = iVisitable::ReadRecord(body, context, *this);
        if (!visitable || !IsFreeFor(*visitable, visitable->GetTemplate())) {
            return false;
        }
        AddVisitable(visitable.release());
    }
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<iOwnable> ownable = iOwnable::ReadRecord(body, context, m_data);
        if (!ownable || !IsFreeFor(*ownable, ownable->GetTemplate())) {
            return false;
        }
        AddOwnable(ownable.release());
    }
    return true;
}

// Gates with the same pair number lead to each other: each new gate is paired with the first earlier gate of
// its number.
bool iGameWorld::LinkGates()
{
    for (iVisitable& visitable : m_visitables) {
        iGate* gate = DynamicCast<iGate>(&visitable);
        if (!gate) {
            continue;
        }
        const auto& tmpl = static_cast<const iVisitTemplateOf<VK_GATE>&>(gate->GetTemplate());
        const int32_t position = static_cast<int32_t>(m_gates.GetSize());
        for (uint32_t i = 0; i < m_gates.GetSize(); ++i) {
            const auto& other = static_cast<const iVisitTemplateOf<VK_GATE>&>(m_gates[i]->GetTemplate());
            if (other.params.pair == tmpl.params.pair) {
                m_gates[i]->SetTarget(position);
                gate->SetTarget(static_cast<int32_t>(i));
                break;
            }
        }
        m_gates.PushBack(gate);
    }
    return m_gates.GetSize() <= uint32_t{cMaxGates};
}

// Each record names its hero by template id; that hero leaves the pool, reads the rest and goes to its owner
// (on the map) or back to the end of the pool.
bool iGameWorld::ReadHeroes(iDynBuffer& body, const iRecordContext& context, bool onMap)
{
    uint16_t count = 0;
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        iHero* hero = body.ReadU16(id) ? m_data.TakeHero(id) : nullptr;
        if (!hero) {
            return false;
        }
        if (!hero->Load(body, context, onMap)) {
            m_data.ReturnHero(hero);
            return false;
        }
        if (!onMap) {
            m_data.ReturnHero(hero);
            continue;
        }
        // Heroes stand on cells no item, monster or other hero takes.
        iRootObj* there = GetCellObj(hero->GetPos());
        iPlayer* owner = hero->GetOwner();
        if (!owner || (there && !AsConstruction(there))) {
            m_data.ReturnHero(hero);
            return false;
        }
        owner->AddHero(hero, false);
        PlaceHero(hero, hero->GetPos());
    }
    return true;
}

// An object whose cell already holds one would be lost from the object layer.
bool iGameWorld::ReadMapItems(iDynBuffer& body, const iRecordContext& context)
{
    uint16_t count = 0;
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<iMapItem> item;
        if (!iMapItem::ReadRecord(body, context, item)) {
            return false;
        }
        if (item) {
            if (GetCellObj(item->GetPos())) {
                return false;
            }
            AddMapItem(item.release());
        }
    }
    return true;
}

bool iGameWorld::ReadMapEvents(iDynBuffer& body, const iRecordContext& context)
{
    uint16_t count = 0;
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<iMapEvent> event = iMapEvent::Read(body, context);
        if (!event) {
            return false;
        }
        AddMapEvent(event.release());
    }
    return true;
}

bool iGameWorld::ReadMonsters(iDynBuffer& body, const iRecordContext& context)
{
    uint16_t count = 0;
    if (!body.ReadU16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<iMapMonster> monster = iMapMonster::Read(body, context);
        if (!monster || GetCellObj(monster->GetPos())) {
            return false;
        }
        AddMonster(monster.release());
    }
    return true;
}
