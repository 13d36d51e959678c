// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a map or saved game: its header, then the world the game's own loader reads from the body.
#include "tools/dump/FileDumpers.h"

#include "kdmlib/iFolders.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Prints a map or saved game, or extracts its unpacked body. Both paths start with ReadHeader,
// which copies the bytes into an iDynBuffer and fills an iMapInfo from it; the same two objects
// then go on to the body reader, so the header must be read first. DumpMap also needs the game
// data, on which it builds an iGameWorld for DumpWorld to list. MapBody does without game data and
// world, and just unpacks.
const char* const cColours[PLAYER_COUNT] = {"red", "green", "blue", "cyan", "purple", "yellow"};
const char* const cAllowed[PAT_COUNT] = {"human only", "computer only", "human or computer"};
// Indexed by a setup's controller, so the names must stay in the order of the enum.
const char* const cControllers[PCT_COUNT] = {"undefined", "human", "computer"};

// The quotes make an empty name, or one with spaces at its ends, visible in the listing.
std::string Utf8(const iString& text)
{
    return "\"" + text.ToUtf8() + "\"";
}

std::string Cell(const iPoint& cell)
{
    return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

// Zeros are kept, because the position alone tells which resource a number belongs to. The order
// is that of the resource indices, starting with gold, ore and wood.
std::string Resources(const iResourceSet& resources)
{
    std::string s;
    for (int32_t r = 0; r < RES_COUNT; ++r)
        s += (r ? " " : "") + std::to_string(resources[r]);
    return s;
}

// The castle's name, cell, nation and built buildings.
std::string CastleLine(const iCastle& castle)
{
    std::string line = Utf8(castle.GetName()) + " at " + Cell(castle.GetPos()) + ", " +
                       iString(GameText(NationText(castle.GetNation()))).ToUtf8() + ", built";
    // Buildings not yet built are skipped; a castle with none built ends in the bare word "built".
    for (const iBuilding* building : castle.Buildings())
        if (building->IsBuilt())
            line += " " + iString(GameText(BuildingNameText(building->GetId()))).ToUtf8() + ";";
    return line;
}

// Copies the bytes into image and reads the header from there; the caller needs both image and
// info afterwards for the body. Pass null for out to fail without a message, as MapBody does.
bool ReadHeader(const std::vector<uint8_t>& bytes, iDynBuffer& image, iMapInfo& info, std::ostream* out)
{
    image.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (const MapError error = info.Read(image); error != MapError::None) {
        if (out)
            *out << "map: " << MapErrorText(error) << "\n";
        return false;
    }
    return true;
}

// The game data the body's templates and heroes refer to: $TARNWICK_GAMEDATA, else the build's Data folder.
bool LoadGameData(iGameData& data)
{
    const char* env = std::getenv("TARNWICK_GAMEDATA");
    // The variable names the data file itself, not its folder. Once it is set there is no
    // fallback: if that file fails to load, the build's own copy is not tried.
    const iString path = env ? iString::FromUtf8(env) : GetFolder(iFolder::Program).Concat(u"../bin/Data/objects.dat");
    return data.LoadFile(path) == GameDataError::None;
}

// Gathers the cell statistics in one pass over the map, then lists the players with what they own,
// and after them the objects held by the world itself. It changes nothing in the world.
void DumpWorld(const iGameWorld& world, std::ostream& out)
{
    // An ordered map, so terrains print by rising id, and one that no corner uses is absent.
    std::map<int32_t, int32_t> terrains;
    int32_t decorated = 0, paths = 0;
    for (int32_t y = 0; y < world.GetHeight(); ++y) {
        for (int32_t x = 0; x < world.GetWidth(); ++x) {
            const uint32_t cell = world.At(x, y);
            // Each cell adds four corners, so the counts sum to four times the cell count: 5184
            // for a 36 x 36 map.
            for (int32_t corner = 0; corner < 4; ++corner)
                ++terrains[CellCorner(cell, corner)];
            const uint16_t decoration = CellDecoration(cell);
            // Each comparison adds 0 or 1. Decorations below cPathDecorationBase count as
            // decorated and the others as road or river; cNoDecoration is ruled out in both, as
            // its value would otherwise fall into one of the two ranges.
            decorated += decoration != cNoDecoration && decoration < cPathDecorationBase;
            paths += decoration != cNoDecoration && decoration >= cPathDecorationBase;
        }
    }
    out << "cells: corners by terrain";
    for (const auto& [terrain, count] : terrains)
        out << " " << iString(GameText(TerrainText(terrain))).ToUtf8() << " " << count;
    out << "; " << decorated << " decorated, " << paths << " road or river\n";
    out << "random state: " << world.GetRandomState() << "\n";
    for (const iPlayer& player : world.Players()) {
        // The braces widen the key mask to int32_t, so even a byte-wide mask prints as a number.
        // std::dec then restores decimal for the obelisk count.
        out << "player " << cColours[player.GetId()] << ": nation " << player.GetNation() << ", "
            << (player.GetType() == PT_HUMAN ? "human" : "computer") << ", resources " << Resources(player.Resources())
            << ", keys 0x" << std::hex << int32_t{player.GetKeyMask()} << std::dec << ", obelisks "
            << player.GetObelisksVisited() << "\n";
        for (const iOwnable& ownable : player.Ownables())
            out << "  owns " << iString(GameText(ownable.GetTemplate().GetNameText())).ToUtf8() << " at "
                << Cell(ownable.GetPos()) << "\n";
        for (const iCastle& castle : player.Castles())
            out << "  castle " << CastleLine(castle) << "\n";
        // The selected hero is recognised by address, not by id; with no current hero the null
        // pointer matches none of them.
        for (const iHero& hero : player.Heroes())
            out << "  hero " << hero.GetId() << " " << Utf8(hero.GetName()) << " at " << Cell(hero.GetPos())
                << ", level " << hero.GetLevel() << (&hero == player.GetCurHero() ? " (selected)" : "") << "\n";
    }
    out << "visitables: " << world.Visitables().GetCount() << ", gates " << world.Gates().GetSize() << "\n";
    for (const iVisitable& visitable : world.Visitables())
        out << "  " << iString(GameText(visitable.GetTemplate().GetNameText())).ToUtf8() << " at "
            << Cell(visitable.GetPos()) << "\n";
    // Castles with an owner were already listed under their player; this list and the next hold
    // those without one.
    out << "ownerless castles: " << world.OwnerlessCastles().GetCount() << "\n";
    for (const iCastle& castle : world.OwnerlessCastles())
        out << "  " << CastleLine(castle) << "\n";
    out << "ownerless ownables: " << world.OwnerlessOwnables().GetCount() << "\n";
    for (const iOwnable& ownable : world.OwnerlessOwnables())
        out << "  " << iString(GameText(ownable.GetTemplate().GetNameText())).ToUtf8() << " at "
            << Cell(ownable.GetPos()) << "\n";
    out << "timed events: " << world.TimedEvents().GetSize() << "\n";
    for (const iTimedEvent& event : world.TimedEvents())
        out << "  " << Utf8(event.name) << ": day " << event.firstDay << ", repeat " << event.repeat << ", players 0x"
            << std::hex << event.playerMask << std::dec << ", " << Resources(event.resources) << "\n";
    out << "map items: " << world.MapItems().GetCount() << "\n";
    for (const iMapItem& item : world.MapItems())
        out << "  " << iString(GameText(item.GetNameText())).ToUtf8() << " at " << Cell(item.GetPos()) << "\n";
    out << "map events: " << world.MapEvents().GetCount() << "\n";
    for (const iMapEvent& event : world.MapEvents())
        out << "  at " << Cell(event.GetPos()) << ", players 0x" << std::hex << event.GetPlayerMask() << std::dec
            << ", " << event.Rewards().GetSize() << " rewards\n";
    out << "wandering monsters: " << world.Monsters().GetCount() << "\n";
    for (const iMapMonster& monster : world.Monsters())
        out << "  " << monster.GetStack().count << " "
            << iString(GameText(CreatureText(monster.GetStack().type, iCreatureForm::Plural))).ToUtf8() << " at "
            << Cell(monster.GetPos()) << "\n";
    out << "ultimate artifact: " << Cell(world.GetUltimateCell()) << ", radius " << int32_t{world.GetUltimateRadius()}
        << (world.IsUltimateFound() ? ", found" : "") << "; obelisks " << world.GetObeliskCount() << "\n";
}

} // namespace

// Returns false when the header or the body cannot be read. Missing game data is not a failure:
// the header is still printed, with a note in place of the world.
bool DumpMap(const std::vector<uint8_t>& bytes, std::ostream& out)
{
    iDynBuffer image;
    iMapInfo info;
    if (!ReadHeader(bytes, image, info, &out))
        return false;
    // Every kind other than MAP_KIND_MAP is printed as a saved game.
    out << (info.kind == MAP_KIND_MAP ? "map" : "saved game") << " " << Utf8(info.name) << " by " << Utf8(info.author)
        << "\n"
        << "description: " << Utf8(info.description) << "\n"
        << "size " << info.width << " x " << info.height << " (class " << info.sizeClass << "), day " << info.day
        << ", difficulty " << info.difficulty << ", mode " << info.gameMode << ", seed " << info.seed << ", time stamp "
        << info.timeStamp << "\n";
    for (const iPlayerSetup& setup : info.players)
        out << "setup " << cColours[setup.id] << ": nation " << setup.nation << ", " << cAllowed[setup.allowed] << ", "
            << cControllers[setup.controller] << ", resources " << Resources(setup.resources) << "\n";
    // A negative index means that no player is current, so it must be tested before the colour
    // lookup.
    out << "current player: " << (info.currentPlayer < 0 ? "none" : cColours[info.currentPlayer]) << "\n";

    iGameData data;
    if (!LoadGameData(data)) {
        out << "body: not read (no game data; set TARNWICK_GAMEDATA to objects.dat)\n";
        return true;
    }
    // The world is built on data, which is declared first and so is destroyed after it.
    iGameWorld world(data);
    // Constant functions serve as the clock, so whatever the world takes from them is the same on
    // each run.
    world.SetClock({[] { return 1u; }, [] { return 0u; }});
    // Set before Load, which gets info: 1 for a map, 0 for a saved game.
    info.newGame = info.kind == MAP_KIND_MAP ? 1 : 0;
    if (!world.Load(info, image)) {
        // Unlike the game data dump, a failed load prints just the error, not a partly read world.
        out << "body: " << MapErrorText(world.GetLoadError()) << "\n";
        return false;
    }
    DumpWorld(world, out);
    return true;
}

bool MapBody(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& body)
{
    iDynBuffer image;
    iMapInfo info;
    iDynBuffer unpacked;
    // The order matters: ReadHeader fills info.kind and image, which UnpackMapBody takes. If
    // either step fails, body is left untouched.
    if (!ReadHeader(bytes, image, info, nullptr) || UnpackMapBody(info.kind, image, unpacked) != MapError::None)
        return false;
    body.assign(unpacked.GetData(), unpacked.GetData() + unpacked.GetCapacity());
    return true;
}
