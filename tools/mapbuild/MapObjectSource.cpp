// SPDX-License-Identifier: GPL-3.0-or-later
// The objects of a scenario source, checked and added to the world the map is written from.
#include "tools/mapbuild/MapObjectSource.h"

#include "shell/iTextMgr.h"
#include "tools/mapbuild/SourceFields.h"
#include "world/GameTables.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iVisitTemplate.h"

#include <deque>
#include <map>
#include <memory>

using nlohmann::json;

namespace {

// A kind's position here is the number MakeItem switches on, so the order must stay that of the
// MIK_ constants; moving a name would turn one kind of item into another.
constexpr std::string_view cItemKinds[] = {"resource", "mana crystal", "campfire", "chest",
                                           "artifact", "spell scroll", "lamp",     "key guard"};
// The position found here goes to the monster as its disposition, in place of MD_NORMAL, so the
// order is tied to the MD_ values.
constexpr std::string_view cDispositions[] = {"compliant", "normal", "hostile"};
// ReadRewards stores the position as the reward's type and compares it with the RIT_ constants, so
// names and constants must keep the same order.
constexpr std::string_view cRewardTypes[] = {"resource", "experience",    "spell points", "travel points", "morale",
                                             "luck",     "primary skill", "artifact",     "spell",         "creatures"};
constexpr std::string_view cSkills[] = {"attack", "defence", "power", "knowledge"};
// Repeat periods of timed events, by index: none, 1 to 7 days, 14, 21, 28.
constexpr int32_t cRepeatDays[] = {0, 1, 2, 3, 4, 5, 6, 7, 14, 21, 28};

// Searches by the singular name in the game's own texts, compared as UTF-8, so a source must spell
// it exactly as the loaded texts do. The first match wins, and the end of the function relies on
// Fail not returning.
int32_t Creature(const std::string& name)
{
    for (int32_t type = 0; type < CREAT_COUNT; ++type) {
        if (iString(GameText(CreatureText(type, iCreatureForm::Singular))).ToUtf8() == name) {
            return type;
        }
    }
    Fail("unknown creature \"" + name + "\"");
}

// Artifacts are looked up in the names that came with the game data, not in the game texts as
// creatures are.
uint16_t Artifact(const GameDataNames& names, const std::string& name)
{
    const auto it = names.artifacts.find(name);
    if (it == names.artifacts.end()) {
        Fail("unknown artifact \"" + name + "\"");
    }
    return it->second;
}

// [{"creature": name, "count": n}, ...]: at most seven stacks; count 0 leaves the size to chance.
void ReadGuards(const json& object, iArmy& army)
{
    // Without the key the army is left as it was, which lets callers pass any object without
    // asking first.
    if (!object.contains("guards")) {
        return;
    }
    const json& guards = object.at("guards");
    if (!guards.is_array() || guards.size() > ARMY_SLOTS) {
        Fail("\"guards\" must list at most seven stacks");
    }
    // The position in the list is the army slot: the third entry fills slot 2. Slots past the end
    // of the list are not touched.
    for (size_t slot = 0; slot < guards.size(); ++slot) {
        army.SetStack(static_cast<int32_t>(slot), Creature(Text(guards[slot], "creature")),
                      Integer(Member(guards[slot], "count"), "guard count", 0, cMaxStackCount));
    }
}

// Builds one bit per player, numbered by the colour's place in cColours: the colours at places 0
// and 2 give 1 | 4 = 5. Without the key all six low bits are set, while an empty list gives 0, no
// player at all.
uint32_t PlayerMask(const json& object)
{
    if (!object.contains("players")) {
        return 0x3F;
    }
    const json& colours = object.at("players");
    // The elements are checked before the loop below, because get<std::string> throws the JSON
    // library's own error on anything but a string, and that would bypass the message given here.
    if (!colours.is_array() ||
        !std::all_of(colours.begin(), colours.end(), [](const json& c) { return c.is_string(); })) {
        Fail("\"players\" must list player colours");
    }
    uint32_t mask = 0;
    for (const json& colour : colours) {
        // Combining with OR makes a colour listed twice harmless; adding would carry into the next
        // player's bit.
        mask |= 1u << IndexOf(cColours, colour.get<std::string>(), "player colour");
    }
    return mask;
}

// Reads the rewards in source order. What the parameter means depends on the type: a resource,
// skill, artifact, spell or creature number. The remaining types need just an amount and keep the
// parameter the reward was created with.
iRewardList ReadRewards(const json& object, const GameDataNames& names)
{
    iRewardList rewards;
    ForEachEntry(object, "rewards", [&](const json& entry) {
        iReward reward;
        reward.type = IndexOf(cRewardTypes, Text(entry, "type"), "reward type");
        switch (reward.type) {
        case RIT_RESOURCE:
            reward.parameter = IndexOf(cResources, Text(entry, "resource"), "reward resource");
            break;
        case RIT_PRIMARY_SKILL:
            reward.parameter = IndexOf(cSkills, Text(entry, "skill"), "reward skill");
            break;
        case RIT_ARTIFACT:
            reward.parameter = Artifact(names, Text(entry, "artifact"));
            break;
        case RIT_SPELL:
            reward.parameter = Integer(Member(entry, "spell"), "reward spell", 0, 44);
            break;
        case RIT_CREATURES:
            reward.parameter = Creature(Text(entry, "creature"));
            break;
        default:
            break;
        }
        // Artifacts and spells are given singly, so their amount is set to 0 and an "amount" in
        // the source is not read. For the other types it is required, and the full signed range is
        // accepted, so negative amounts pass.
        reward.amount = reward.type == RIT_ARTIFACT || reward.type == RIT_SPELL
                            ? 0
                            : Integer(Member(entry, "amount"), "reward amount", INT32_MIN, INT32_MAX);
        rewards.PushBack(reward);
    });
    return rewards;
}

// Makes the item for a cell the caller has already checked, and hands over ownership. Fields are
// read while the constructor's arguments are built, so a missing or bad one stops the work before
// an item exists.
std::unique_ptr<iMapItem> MakeItem(const json& entry, const GameDataNames& names, const iPoint& at)
{
    switch (IndexOf(cItemKinds, Text(entry, "kind"), "item kind")) {
    case MIK_RESOURCE:
        return std::make_unique<iMapItemResource>(at, IndexOf(cResources, Text(entry, "resource"), "item resource"),
                                                  Integer(Member(entry, "amount"), "item amount", 1, INT32_MAX));
    case MIK_MANA_CRYSTAL:
        return std::make_unique<iMapItemManaCrystal>(at, Integer(Member(entry, "amount"), "item amount", 1, 1000));
    case MIK_CAMPFIRE:
        return std::make_unique<iMapItemCampfire>(at, IndexOf(cResources, Text(entry, "resource"), "item resource"),
                                                  Integer(Member(entry, "amount"), "item amount", 1, 1000),
                                                  Integer(Member(entry, "gold"), "item gold", 0, 100000));
    case MIK_CHEST:
        return std::make_unique<iMapItemChest>(at, Integer(Member(entry, "value"), "chest value", 1, 100000));
    case MIK_ARTIFACT:
        // "random" with a value 0 to 5 (0 any) is drawn when the map is loaded.
        if (Text(entry, "artifact") == "random") {
            // The value is added to a base number to form a placeholder: value 3 becomes
            // cRandomArtifactBase + 3, and an absent value counts as 0. The placeholder stands
            // where a real artifact number would otherwise be.
            return std::make_unique<iMapItemArtifact>(
                at, cRandomArtifactBase + OptionalInteger(entry, "value", 0, 5, 0), 0);
        }
        return std::make_unique<iMapItemArtifact>(at, Artifact(names, Text(entry, "artifact")), 0);
    case MIK_SPELL_SCROLL:
        return std::make_unique<iMapItemSpellScroll>(at, Integer(Member(entry, "spell"), "scroll spell", 0, 44));
    case MIK_LAMP:
        return std::make_unique<iMapItemLamp>(at, Integer(Member(entry, "count"), "lamp count", 1, 100));
    // The key guard, last in cItemKinds, takes the default branch, so a kind added to the table
    // without its own case would be read as a key guard.
    default:
        return std::make_unique<iMapItemKeyGuard>(at,
                                                  Integer(Member(entry, "key"), "guard key", 0, GUARD_KEY_COUNT - 1));
    }
}

// Every object cell can be reached from the first one, stepping to any of the eight neighbours.
iPlayer* PlayerOf(iGameWorld& world, const std::string& colour, const std::string& what)
{
    // The colour's place in cColours is also the player's id in the world. A valid colour can
    // still fail below, when the map has no such player.
    iPlayer* player = world.FindPlayer(IndexOf(cColours, colour, what + " owner"));
    if (!player) {
        Fail(what + ": player " + colour + " is not in the map");
    }
    return player;
}

std::string At(const std::string& what, const iPoint& cell)
{
    return what + " at [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

// A construction's entrance, which heroes enter only from its lower right: moving up-left, up or left, and
// into a castle only up or left.
struct Entrance
{
    iPoint cell;
    bool castle;

    // For an entrance at (10, 10) these are (11, 10) and (10, 11), plus (11, 11) unless it is a
    // castle. They may lie off the map, so callers must test each position before using it as a
    // grid index.
    std::vector<iPoint> Approaches() const
    {
        std::vector<iPoint> from{{cell.x + 1, cell.y}, {cell.x, cell.y + 1}};
        if (!castle) {
            from.push_back({cell.x + 1, cell.y + 1});
        }
        return from;
    }
};

// Every object can be reached from the first one over free land, stepping to any of the eight neighbours;
// entrances are reached from their approaches and are not walked through.
void CheckReachable(const iGameWorld& world, const std::vector<iPoint>& cells, const std::vector<Entrance>& entrances,
                    const iGrid2D<uint8_t>& blocked)
{
    // The search works on its own copy, because entrances have to be closed to it while they stay
    // open in the caller's grid, where a hero may be placed on one.
    iGrid2D<uint8_t> closed;
    closed.Init(world.GetWidth(), world.GetHeight());
    std::copy_n(blocked.GetCells(), world.GetWidth() * world.GetHeight(), closed.GetCells());
    for (const Entrance& entrance : entrances) {
        closed.At(entrance.cell.x, entrance.cell.y) = 1;
    }
    // The search starts from the first placed object that stands on open land. Objects in an
    // entrance are passed over, since that cell was closed just above.
    std::deque<iPoint> open;
    for (const iPoint& cell : cells) {
        if (!closed.At(cell.x, cell.y)) {
            open.push_back(cell);
            break;
        }
    }
    if (open.empty() && !entrances.empty()) {
        // With no such object, the open approaches of the first construction all become starting
        // points together.
        for (const iPoint& from : entrances[0].Approaches()) {
            if (closed.IsValidPos(from.x, from.y) && !closed.At(from.x, from.y)) {
                open.push_back(from);
            }
        }
    }
    if (open.empty()) {
        return;
    }
    // The starting cell is copied now because the queue is empty once the search ends, and the
    // error message still has to name it.
    const iPoint origin = open.front();
    iGrid2D<uint8_t> seen;
    seen.Init(world.GetWidth(), world.GetHeight());
    // Starting cells are marked before the search, so that neighbouring ones do not queue each
    // other again.
    for (const iPoint& cell : open) {
        seen.At(cell.x, cell.y) = 1;
    }
    // A breadth-first flood over open land. Cells are marked when queued, not when taken out, so
    // none is queued twice, and the step with dx and dy both 0 drops out because its cell is
    // already marked. A diagonal step needs just its target to be open, and gates add no
    // shortcuts.
    while (!open.empty()) {
        const iPoint at = open.front();
        open.pop_front();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const iPoint next{at.x + dx, at.y + dy};
                if (seen.IsValidPos(next.x, next.y) && !seen.At(next.x, next.y) && !closed.At(next.x, next.y)) {
                    seen.At(next.x, next.y) = 1;
                    open.push_back(next);
                }
            }
        }
    }
    const auto fail = [&](const iPoint& cell, const char* what) {
        Fail(At(what, cell) + " cannot be reached from [" + std::to_string(origin.x) + ", " + std::to_string(origin.y) +
             "]");
    };
    // One reached approach is enough. The entrance itself is never marked, being closed to the
    // search, so testing its own cell would reject every construction.
    for (const Entrance& entrance : entrances) {
        const std::vector<iPoint> from = entrance.Approaches();
        if (std::none_of(from.begin(), from.end(),
                         [&](const iPoint& p) { return seen.IsValidPos(p.x, p.y) && seen.At(p.x, p.y); })) {
            fail(entrance.cell, "the entrance");
        }
    }
    for (const iPoint& cell : cells) {
        // A hero standing in a construction is reached with its entrance.
        if (!seen.At(cell.x, cell.y) && !closed.At(cell.x, cell.y)) {
            fail(cell, "the object");
        }
    }
}

// Turns a source's template id into the number the game data's getters take. Visitables, ownables
// and castles have separate maps, so an id is known only within its own group.
uint16_t TemplateIndex(const std::map<std::string, uint16_t>& ids, const std::string& id, const char* what)
{
    const auto it = ids.find(id);
    if (it == ids.end()) {
        Fail(std::string(what) + ": unknown template \"" + id + "\"");
    }
    return it->second;
}

// A construction covers its template's cells, all on land nobody else takes; its own cell is the entrance,
// the others are closed to heroes.
void CoverCells(const iGameWorld& world, const iObjTemplate& tmpl, const iPoint& at, const std::string& what,
                iGrid2D<uint8_t>& blocked)
{
    // All cells are tested before any is closed, so a construction that does not fit leaves the
    // grid unchanged. Both tests are needed: an earlier construction's entrance is not marked in
    // the grid, so only the world's cell object can reveal it.
    for (const iCellOffset& offset : tmpl.GetCoveredCells()) {
        const iPoint cell{at.x + offset.dx, at.y + offset.dy};
        if (!blocked.IsValidPos(cell.x, cell.y) || blocked.At(cell.x, cell.y) || world.GetCellObj(cell) != nullptr) {
            Fail(At(what, at) + " needs free land at [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]");
        }
    }
    // Offset (0, 0) is the entrance and is skipped. For a construction at (10, 10), offset (-1, 0)
    // closes (9, 10).
    for (const iCellOffset& offset : tmpl.GetCoveredCells()) {
        if (offset.dx != 0 || offset.dy != 0) {
            blocked.At(at.x + offset.dx, at.y + offset.dy) = 1;
        }
    }
}

// "buildings": the castle's built buildings by name, each with its prerequisites; without it the castle
// has its nation's defaults (the tavern and the first dwelling). A castle of random nation may only list
// none, since its buildings depend on the nation chosen at load.
void ReadCastleBuildings(const json& entry, iCastle& castle, const std::string& what)
{
    // A missing key and an empty list differ: the first builds the defaults, the second leaves the
    // castle without any building marked as built here.
    if (!entry.contains("buildings")) {
        castle.Buildings().BuildDefaults();
        return;
    }
    const json& list = entry.at("buildings");
    if (!list.is_array() || (castle.GetNation() == NATION_RANDOM && !list.empty())) {
        Fail(what + ": \"buildings\" must be a list of building names, empty for a castle of random nation");
    }
    for (const json& name : list) {
        iBuilding* building = nullptr;
        // Names are matched against the castle's own buildings, so one that belongs to another
        // nation is refused. An entry that is not a string matches nothing and is reported below
        // as it was written.
        for (iBuilding* candidate : castle.Buildings()) {
            if (name.is_string() &&
                iString(GameText(BuildingNameText(candidate->GetId()))).ToUtf8() == name.get<std::string>()) {
                building = candidate;
            }
        }
        if (!building) {
            Fail(what + ": the castle has no building " + name.dump());
        }
        building->SetState(BS_BUILT);
    }
    // Prerequisites are checked after the whole list has been marked, so a building may be listed
    // before the one it needs. They are not added silently: a missing one is an error, which names
    // the first found.
    for (const iBuilding* building : castle.Buildings()) {
        if (!building->IsBuilt()) {
            continue;
        }
        iDynArray<int32_t> missing;
        castle.Buildings().CollectMissingPrereqs(*building, missing);
        if (!missing.IsEmpty()) {
            Fail(what + ": " + iString(GameText(BuildingNameText(building->GetId()))).ToUtf8() + " needs " +
                 iString(GameText(BuildingNameText(missing[0]))).ToUtf8());
        }
    }
}

// Each pair number names two gates, the two ends of one way.
void CheckGatePairs(iGameWorld& world)
{
    // Counts the gates for each pair number, so two gates with pair 4 pass, while one or three
    // fail. The kind is tested before the cast, since just a gate's template has the pair
    // parameter.
    std::map<int32_t, int32_t> pairs;
    for (const iVisitable& visitable : world.Visitables()) {
        if (visitable.GetTemplate().GetKind() == VK_GATE) {
            ++pairs[static_cast<const iVisitTemplateOf<VK_GATE>&>(visitable.GetTemplate()).params.pair];
        }
    }
    for (const auto& [pair, count] : pairs) {
        if (count != 2) {
            Fail("gate pair " + std::to_string(pair) + " has " + std::to_string(count) + " gates, not 2");
        }
    }
}

} // namespace

// Fills the world in a fixed order: constructions, then items, monsters, heroes and events, and
// last the walk over the finished map. The grid arrives with the land already closed to heroes and
// leaves with the constructions' cells closed too. A fault stops the work midway, with the objects
// added so far still in the world.
void CompileObjects(const json& source, const GameDataNames& names, iGameData& data, iGameWorld& world,
                    iGrid2D<uint8_t>& blocked)
{
    std::vector<iPoint> cells;
    std::vector<Entrance> entrances;
    // Constructions first: their closed cells decide where the other objects can stand.
    ForEachEntry(source, "visitables", [&](const json& entry) {
        const std::string id = Text(entry, "template");
        const iVisitTemplate* tmpl = data.GetVisitTemplate(TemplateIndex(names.visitables, id, "visitable"));
        const iPoint at = Cell(Member(entry, "at"), "visitable " + id, world.GetWidth(), world.GetHeight());
        CoverCells(world, *tmpl, at, "visitable " + id, blocked);
        std::unique_ptr<iVisitable> visitable = tmpl->CreateInstance(world, at);
        ReadGuards(entry, visitable->Guards());
        // The world takes the raw pointer here, so everything that can fail for this entry is done
        // before the release.
        world.AddVisitable(visitable.release());
        entrances.push_back({at, false});
    });
    // This has to wait until all visitables are in, because the second gate of a pair may come
    // anywhere later in the list.
    CheckGatePairs(world);
    uint16_t obelisks = 0;
    for (const iVisitable& visitable : world.Visitables()) {
        // The comparison counts as 1 or 0, so the sum is the number of obelisks.
        obelisks += visitable.GetTemplate().GetKind() == VK_OBELISK;
    }
    world.SetObeliskCount(obelisks);
    ForEachEntry(source, "ownables", [&](const json& entry) {
        const std::string id = Text(entry, "template");
        const iOwnTemplate* tmpl = data.GetOwnTemplate(TemplateIndex(names.ownables, id, "ownable"));
        const iPoint at = Cell(Member(entry, "at"), "ownable " + id, world.GetWidth(), world.GetHeight());
        CoverCells(world, *tmpl, at, "ownable " + id, blocked);
        std::unique_ptr<iOwnable> ownable = tmpl->CreateInstance(at);
        if (entry.contains("owner")) {
            ownable->SetOwner(PlayerOf(world, Text(entry, "owner"), At("ownable " + id, at)));
        }
        ReadGuards(entry, ownable->Guards());
        world.AddOwnable(ownable.release());
        entrances.push_back({at, false});
    });
    ForEachEntry(source, "castles", [&](const json& entry) {
        const std::string id = Text(entry, "template");
        const iCastleTemplate* tmpl = data.GetCastleTemplate(TemplateIndex(names.castles, id, "castle"));
        const iPoint at = Cell(Member(entry, "at"), "castle " + id, world.GetWidth(), world.GetHeight());
        const std::string what = At("castle " + id, at);
        CoverCells(world, *tmpl, at, "castle " + id, blocked);
        // An empty name is drawn from the nation's pool here, so the map names every castle; a castle of
        // random nation draws it when its nation is chosen at load.
        auto castle = std::make_unique<iCastle>(*tmpl, at, GameString(entry, "name"),
                                                OptionalFlag(entry, "starting hero", false), world);
        // The owner is set before the checks below, which ask the castle itself for its owner.
        if (entry.contains("owner")) {
            castle->SetOwner(PlayerOf(world, Text(entry, "owner"), what));
        }
        if (castle->HasStartingHero() && !castle->GetOwnerPlayer()) {
            Fail(what + ": a starting hero needs an owner");
        }
        const bool randomNation = tmpl->GetNation() == NATION_RANDOM;
        const bool ownersNation = OptionalFlag(entry, "owners nation", false);
        // A template with a fixed nation has nothing to take over, and without an owner there is
        // no nation to take, so the flag is refused in both cases.
        if (ownersNation && (!randomNation || !castle->GetOwnerPlayer())) {
            Fail(what + ": only an owned castle of random nation can take its owner's nation");
        }
        ReadCastleBuildings(entry, *castle, what);
        // The second flag records that the source listed no buildings, so a castle that merely got
        // the defaults stays distinguishable from one whose list was written out, even if that
        // list is empty.
        castle->SetMapStart(ownersNation, !entry.contains("buildings"));
        if (entry.contains("guards")) {
            ReadGuards(entry, castle->Garrison());
        }
        world.AddCastle(castle.release());
        entrances.push_back({at, true});
    });
    // The cell of a new object: on the map, enterable and not taken.
    const auto place = [&](const json& entry, const std::string& what, bool onLayer) {
        const iPoint at = Cell(Member(entry, "at"), what, world.GetWidth(), world.GetHeight());
        const std::string where = what + " at [" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
        // Entrances are not closed in this grid, so they pass here. Items and monsters are still
        // kept off them by the next test; heroes and events ask to skip it.
        if (blocked.At(at.x, at.y)) {
            Fail(where + " stands where no hero can go");
        }
        if (onLayer && world.GetCellObj(at)) {
            Fail(where + " shares its cell with another object");
        }
        cells.push_back(at);
        return at;
    };

    // Each object is owned from the moment it is made, so a fault in a later field frees it.
    ForEachEntry(source, "items", [&](const json& entry) {
        std::unique_ptr<iMapItem> item = MakeItem(entry, names, place(entry, "item", true));
        ReadGuards(entry, item->Guards());
        item->SetMessage(GameString(entry, "message"));
        world.AddMapItem(item.release());
    });
    ForEachEntry(source, "monsters", [&](const json& entry) {
        const iPoint at = place(entry, "monster", true);
        const int32_t joinRoll = OptionalInteger(entry, "join", -1, 99, -1);
        const int32_t type = Creature(Text(entry, "creature"));
        const int32_t count = Integer(Member(entry, "count"), "monster count", 0, cMaxStackCount);
        const int32_t disposition = entry.contains("disposition")
                                        ? IndexOf(cDispositions, Text(entry, "disposition"), "disposition")
                                        : MD_NORMAL;
        const bool grows = OptionalFlag(entry, "grows", true);
        // The source says whether the stack grows, but the constructor takes the opposite, hence
        // the negation.
        auto monster = std::make_unique<iMapMonster>(world.Random(), at, type, count, joinRoll, disposition, !grows);
        monster->SetMessage(GameString(entry, "message"));
        world.AddMonster(monster.release());
    });
    ForEachEntry(source, "heroes", [&](const json& entry) {
        const std::string name = Text(entry, "hero");
        const iHeroTemplate* tmpl = nullptr;
        // The loop ends as soon as a template is found. Its address then serves as the hero's
        // identity in the duplicate check below, across all players.
        for (uint32_t i = 0; i < data.HeroTemplateCount() && !tmpl; ++i) {
            if (iString(GameText(data.GetHeroTemplate(i)->nameText)).ToUtf8() == name) {
                tmpl = data.GetHeroTemplate(i);
            }
        }
        if (!tmpl) {
            Fail("unknown hero \"" + name + "\"");
        }
        for (const iPlayer& player : world.Players()) {
            for (const iHero& hero : player.Heroes()) {
                if (&hero.GetTemplate() == tmpl) {
                    Fail("hero " + name + " is placed twice");
                }
            }
        }
        // A hero may stand in a construction's entrance, not on another object.
        const iPoint at = place(entry, "hero " + name, false);
        // An empty cell passes, and so does a construction, whose open cell is its entrance. A
        // hero placed earlier counts as another object, so two cannot share a cell.
        if (iRootObj* there = world.GetCellObj(at); there && !iGameWorld::AsConstruction(there)) {
            Fail(At("hero " + name, at) + " shares its cell with another object");
        }
        iPlayer* owner = PlayerOf(world, Text(entry, "owner"), At("hero " + name, at));
        // Facing 0 to 7; bit 7 set leaves it to chance.
        const auto facing = static_cast<uint8_t>(OptionalInteger(entry, "facing", 0, 7, 0x80));
        auto hero = std::make_unique<iHero>(*tmpl, world.Random());
        hero->Place(owner, at, facing, world.Random());
        // The plain pointer is kept because release empties the owner, and the hero is needed
        // twice more: for the player's list and for the map cell.
        iHero* placed = hero.release();
        owner->AddHero(placed, false);
        world.PlaceHero(placed, at);
    });
    ForEachEntry(source, "events", [&](const json& entry) {
        // Events skip the test for other objects, so one may lie in an entrance or under something
        // already placed.
        auto event = std::make_unique<iMapEvent>(place(entry, "event", false));
        ReadGuards(entry, event->Guards());
        event->SetText(GameString(entry, "text"));
        event->SetMessage(GameString(entry, "message"));
        event->SetPlayerMask(PlayerMask(entry));
        event->Rewards() = ReadRewards(entry, names);
        world.AddMapEvent(event.release());
    });
    ForEachEntry(source, "timed events", [&](const json& entry) {
        iTimedEvent event;
        event.name = GameString(entry, "name");
        event.message = GameString(entry, "message");
        event.playerMask = static_cast<int32_t>(PlayerMask(entry));
        event.firstDay = Integer(Member(entry, "day"), "timed event day", 1, INT32_MAX);
        const int32_t every = OptionalInteger(entry, "every", 0, 28, 0);
        const auto period = std::find(std::begin(cRepeatDays), std::end(cRepeatDays), every);
        // The range check alone would let periods such as 8 or 20 through; they are refused here
        // because the table has no entry for them.
        if (period == std::end(cRepeatDays)) {
            Fail("timed event \"every\" must be 0 (once), 1 to 7, 14, 21 or 28 days");
        }
        // What is stored is the place in the table, not the number of days: 7 days is stored as 7,
        // but 14 as 8 and 28 as 10.
        event.repeat = static_cast<int32_t>(period - std::begin(cRepeatDays));
        // Here the keys of the object are the resource names. Resources it leaves out keep the
        // value the new event started with.
        for (const auto& [resource, amount] : Member(entry, "resources").items()) {
            event.resources[IndexOf(cResources, resource, "timed event resource")] =
                Integer(amount, "timed event amount", INT32_MIN, INT32_MAX);
        }
        world.TimedEvents().PushBack(event);
    });
    // This comes last because it needs all the placed cells, and the grid with the cells of all
    // constructions closed.
    CheckReachable(world, cells, entrances, blocked);
}
