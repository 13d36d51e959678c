// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the world as a saved game (or, for the map compiler, as a map's body), refusing what no reader accepts.
#include "world/iGameWorld.h"

#include "kdmlib/iFileI.h"
#include "kdmlib/iSafeWriter.h"
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/iGameData.h"
#include "world/iHero.h"
#include "world/iVisitTemplate.h"

namespace {

// Section counts are u16.
constexpr int32_t cMaxSectionCount = 0xFFFF;

} // namespace

// Builds the header that ReadImage, ReadBody and ReadPlayers take apart again. The seed is the
// generator's present state, so draws after a reload continue where the save left off.
iMapInfo iGameWorld::SaveHeader() const
{
    iMapInfo info;
    info.kind = MAP_KIND_SAVE;
    info.timeStamp = m_clock.minutesSince1601();
    info.seed = m_random;
    info.sizeClass = m_sizeClass;
    info.name = m_name;
    info.description = m_description;
    info.thirdText = m_thirdText;
    info.author = m_author;
    info.day = m_day;
    info.gameMode = m_gameMode;
    info.difficulty = m_difficulty;
    // In list order, the order of the player blocks, so a reload pairs each player with its own block.
    for (const iPlayer& player : Players()) {
        iPlayerSetup setup;
        setup.id = player.GetId();
        // Undoes the + 1 of ReadPlayers: a setup nation of 2 is held by the player as 3 and
        // written as 2 again.
        setup.nation = player.GetNation() - 1;
        setup.allowed = player.GetAllowed();
        setup.controller = player.GetType();
        setup.resources = player.Resources();
        setup.keyMask = player.GetKeyMask();
        setup.selectedHero = player.GetCurHero() ? player.GetCurHero()->GetId() : cNoSelectedHero;
        // The field the format leaves unused names the hero the player's taverns offer, whose record follows
        // the pool's, so a reload offers the same hero without a new draw.
        setup.reserved = player.GetTavernHero() ? player.GetTavernHero()->GetId() : cNoSelectedHero;
        info.players.PushBack(setup);
    }
    // ReadBody turns any negative id back into no current player.
    info.currentPlayer = m_curPlayer ? m_curPlayer->GetId() : -1;
    info.width = GetWidth();
    info.height = GetHeight();
    return info;
}

// Writes three sections in the order ReadObjectSections reads them: items, events, monsters. The
// counts are checked before anything is written, since a cast to u16 would wrap: 65536 items would
// be announced as 0 and their records read as the next section.
bool iGameWorld::WriteMapObjects(iDynBuffer& body) const
{
    if (MapItems().GetCount() > cMaxSectionCount || MapEvents().GetCount() > cMaxSectionCount ||
        Monsters().GetCount() > cMaxSectionCount) {
        return false;
    }
    body.WriteValue(static_cast<uint16_t>(MapItems().GetCount()));
    for (const iMapItem& item : MapItems()) {
        item.SaveRecord(body);
    }
    body.WriteValue(static_cast<uint16_t>(MapEvents().GetCount()));
    for (const iMapEvent& event : MapEvents()) {
        if (!event.Save(body)) {
            return false;
        }
    }
    body.WriteValue(static_cast<uint16_t>(Monsters().GetCount()));
    for (const iMapMonster& monster : Monsters()) {
        monster.Save(body);
    }
    return true;
}

// Section 4 in list order; section 5 the ownerless constructions first, then each player's.
bool iGameWorld::WriteConstructions(iDynBuffer& body, bool asMap) const
{
    // One count stands before the ownerless and the owned records alike, so it has to be summed
    // over all the lists first.
    int32_t ownables = OwnerlessOwnables().GetCount();
    for (const iPlayer& player : Players()) {
        ownables += player.Ownables().GetCount();
    }
    // LinkGates fails a load with more than cMaxGates gates, so such a world is refused here
    // already.
    int32_t gates = 0;
    for (const iVisitable& visitable : Visitables()) {
        gates += visitable.GetTemplate().GetKind() == VK_GATE;
    }
    if (Visitables().GetCount() > cMaxSectionCount || ownables > cMaxSectionCount || gates > cMaxGates) {
        return false;
    }
    body.WriteValue(static_cast<uint16_t>(Visitables().GetCount()));
    for (const iVisitable& visitable : Visitables()) {
        if (asMap) {
            visitable.SaveMapRecord(body);
        } else if (!visitable.SaveRecord(body)) {
            return false;
        }
    }
    body.WriteValue(static_cast<uint16_t>(ownables));
    for (const iOwnable& ownable : OwnerlessOwnables()) {
        ownable.SaveRecord(body);
    }
    for (const iPlayer& player : Players()) {
        for (const iOwnable& ownable : player.Ownables()) {
            ownable.SaveRecord(body);
        }
    }
    return true;
}

// The ownerless castles first, then each player's; a map's castles as the game starts them.
bool iGameWorld::WriteCastles(iDynBuffer& body, bool asMap) const
{
    // As with the ownables, a single count covers every list; on reading, each castle's owner has
    // to come from its record, not from its place in the section.
    int32_t count = OwnerlessCastles().GetCount();
    for (const iPlayer& player : Players()) {
        count += player.Castles().GetCount();
    }
    if (count > cMaxSectionCount) {
        return false;
    }
    body.WriteValue(static_cast<uint16_t>(count));
    // Only the saved-game record can report failure; the wrapper gives both forms one result, so
    // the loops below need not tell them apart.
    const auto write = [&body, asMap](const iCastle& castle) {
        if (asMap) {
            castle.SaveMapRecord(body);
            return true;
        }
        return castle.SaveRecord(body);
    };
    for (const iCastle& castle : OwnerlessCastles()) {
        if (!write(castle)) {
            return false;
        }
    }
    for (const iPlayer& player : Players()) {
        for (const iCastle& castle : player.Castles()) {
            if (!write(castle)) {
                return false;
            }
        }
    }
    return true;
}

// Writes two sections: the heroes on the map, then those out of play. ReadHeroes takes each of the
// latter from the pool and returns it to the end, so the pool comes back in the order written
// here. The tavern heroes go last and are then taken out again by the id in the header's reserved
// field.
bool iGameWorld::WriteHeroes(iDynBuffer& body) const
{
    int32_t onMap = 0;
    for (const iPlayer& player : Players()) {
        onMap += player.Heroes().GetCount();
    }
    // The heroes out of play: the pool, then the heroes the players' taverns hold out of it.
    iDynArray<const iHero*> pool;
    for (const iHero* hero : m_data.GetHeroPool()) {
        pool.PushBack(hero);
    }
    for (const iPlayer& player : Players()) {
        if (player.GetTavernHero()) {
            pool.PushBack(player.GetTavernHero());
        }
    }
    if (onMap > cMaxSectionCount || pool.GetSize() > uint32_t{cMaxSectionCount}) {
        return false;
    }
    body.WriteValue(static_cast<uint16_t>(onMap));
    for (const iPlayer& player : Players()) {
        for (const iHero& hero : player.Heroes()) {
            if (!hero.Save(body)) {
                return false;
            }
        }
    }
    body.WriteValue(static_cast<uint16_t>(pool.GetSize()));
    for (const iHero* hero : pool) {
        if (!hero->Save(body)) {
            return false;
        }
    }
    return true;
}

// The order of sections must match ReadBody and ReadObjectSections step for step, because the
// reader finds each one only by where the last ended and refuses leftover bytes. On false the body
// may be partly filled and is of no use.
bool iGameWorld::WriteBody(iDynBuffer& body, bool asMap) const
{
    if (!WriteTimedEvents(m_timedEvents, body)) {
        return false;
    }

    const uint32_t cellCount = static_cast<uint32_t>(GetWidth() * GetHeight());
    body.Write(GetCells(), cellCount, sizeof(uint32_t));

    for (const iPlayer& player : Players()) {
        if (asMap) {
            // The marker stands in place of an obelisk count and tells ReadPlayerBlocks to draw a
            // puzzle order, so no order follows it. The fog size of 0 likewise means that no fog
            // bytes follow.
            body.WriteValue(cNoPuzzleOrder);
            body.WriteValue(uint32_t{0});
            continue;
        }
        body.WriteValue(player.GetObelisksVisited());
        body.Write(player.GetPuzzleOrder().data(), PUZZLE_PIECES, 1);
        const iFogMap& fog = player.Fog();
        // The reader accepts a size of 0 or exactly its own fog map's byte count, which depends on
        // the header's map size matching these cells.
        body.WriteValue(fog.GetByteCount());
        body.Write(fog.GetBytes(), fog.GetByteCount(), 1);
    }

    if (!WriteConstructions(body, asMap)) {
        return false;
    }
    if (!WriteCastles(body, asMap)) {
        return false;
    }
    body.WriteValue(m_obeliskCount);
    body.WritePoint(m_ultimateCell);
    // A saved game's cell is placed already: radius 0 keeps it there on reload.
    body.WriteValue(asMap ? m_ultimateRadius : uint8_t{0});
    body.WriteValue(m_ultimateFound);
    if (!WriteMapObjects(body)) {
        return false;
    }
    // The section limits do not bound the total, so the finished body is measured against the
    // largest size a frame may hold.
    return WriteHeroes(body) && body.GetSize() <= FileFormats::kFrameMaxBody;
}

// Packs header and body into one image in memory. A world without cells or players is refused
// before any work is done.
bool iGameWorld::SaveImage(iDynBuffer& image) const
{
    if (!GetCells() || Players().IsEmpty()) {
        return false;
    }
    iDynBuffer body;
    return WriteBody(body) && PackMapImage(SaveHeader(), body, image);
}

// The image is complete before the file is touched, so a world that cannot be saved writes
// nothing; a short write counts as failure.
bool iGameWorld::Save(iFileI& file) const
{
    iDynBuffer image;
    return SaveImage(image) && file.Write(image.GetData(), image.GetSize()) == image.GetSize();
}

bool iGameWorld::SaveFile(const iString& path) const
{
    // Built before the writer is created, so a refused world never gets as far as opening the
    // path.
    iDynBuffer image;
    if (!SaveImage(image)) {
        return false;
    }
    const std::unique_ptr<iSafeWriter> writer = CreateWriteFile(path);
    // Commit runs only after every byte was accepted; a missing writer or a short write ends the
    // chain before it.
    return writer && writer->Write(image.GetData(), image.GetSize()) == image.GetSize() && writer->Commit();
}
