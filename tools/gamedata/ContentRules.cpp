// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the content that the rules of the game depend on: holes to dig, entrances a hero can reach, castles
// and artifacts that random picks can find, gates that pair up, obstacles for every battlefield.
#include "tools/gamedata/ContentRules.h"

#include "tools/support/ContentContext.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"

#include <map>
#include <string>

namespace {

// Tests loaded game data against rules that span several records or files, such as gates that need
// a partner or a castle for each nation and size. CheckContentRules runs the checks one after
// another on the same constant data. Each check names the file and entry at fault through a
// ContentContext, whose Fail throws, so the first broken rule ends the run. CheckEntrance is
// shared by the three kinds of construction: visitables, ownables and castles.
constexpr uint16_t cFirstHoleSprite = 817;
constexpr uint16_t cLastHoleSprite = 821;
// The messages below spell out this number and the next as words, so a change here needs the same
// change there.
constexpr int32_t cObstaclesPerBattle = 5;
constexpr int32_t cHeroesPerClass = 6;

// The construction's cell is its entrance: covered, enterable, and the only enterable cell it covers. A hero
// enters moving up-left, up or left, so the cells to the right, below and below-right stay free of it.
void CheckEntrance(const ContentContext& ctx, const iGameData& data, const iObjTemplate& tmpl)
{
    bool entrance = false;
    for (const iAvatarPlacement& p : tmpl.GetPlacements()) {
        for (const iAvatarCell& c : data.GetAvatar(p.avatar)->cells) {
            // Cells are relative to their avatar and avatars to the construction, so the offsets
            // add up: a cell at (1, 0) of an avatar placed at (-1, 0) covers the entrance (0, 0).
            const int32_t dx = c.dx + p.dx, dy = c.dy + p.dy;
            if (dx == 0 && dy == 0) {
                if (c.value <= 0)
                    ctx.Fail("its entrance cell (0, 0) cannot be entered");
                entrance = true;
            } else if (c.value > 0) {
                ctx.Fail("covers the enterable cell (" + std::to_string(dx) + ", " + std::to_string(dy) +
                         ") besides its entrance");
            }
            // Picks out (1, 0), (0, 1) and (1, 1). It is a test of its own, not another else
            // branch, because a cell there that cannot be entered blocks the hero as well.
            if (dx >= 0 && dy >= 0 && (dx > 0 || dy > 0) && dx <= 1 && dy <= 1)
                ctx.Fail("covers a cell from which a hero enters it");
        }
    }
    // A construction whose avatars cover no cells at all also ends here.
    if (!entrance)
        ctx.Fail("does not cover its entrance cell (0, 0)");
}

void CheckAvatars(const iGameData& data)
{
    for (uint16_t sprite = cFirstHoleSprite; sprite <= cLastHoleSprite; ++sprite) {
        const int32_t hole = data.FindAvatarBySprite(sprite);
        const ContentContext ctx("avatars.json", "hole sprite " + std::to_string(sprite));
        if (hole < 0)
            ctx.Fail("no avatar has exactly this one sprite, so digging there leaves no hole");
        // The index is converted to unsigned here, so the test for a negative one has to come
        // first.
        if (!data.GetAvatar(uint32_t(hole))->cells.IsEmpty())
            ctx.Fail("a dug hole must not change the cell's footprint");
    }
}

void CheckHeroes(const iGameData& data)
{
    int32_t perClass[HERO_CLASS_COUNT] = {};
    // The class is used as an index and must lie below HERO_CLASS_COUNT; WriteHeroes in the
    // compiler admits no other.
    for (uint32_t i = 0; i < data.HeroTemplateCount(); ++i)
        ++perClass[data.GetHeroTemplate(i)->heroClass];
    // The number must match exactly: seven heroes in a class fail just as five do.
    for (int32_t c = 0; c < HERO_CLASS_COUNT; ++c)
        if (perClass[c] != cHeroesPerClass)
            ContentContext("heroes.json", "class " + std::to_string(c)).Fail("needs six heroes");
}

void CheckConstructions(const iGameData& data)
{
    std::map<int32_t, int32_t> gateEnds; // pair number -> bit 0 an entrance, bit 1 an exit, bit 2 two-way
    bool keys[6] = {};
    for (uint32_t i = 0; i < data.VisitTemplateCount(); ++i) {
        const iVisitTemplate& tmpl = *data.GetVisitTemplate(i);
        const ContentContext ctx("visitables.json", "template " + std::to_string(i));
        CheckEntrance(ctx, data, tmpl);
        if (const auto* gate = DynamicCast<iVisitTemplateOf<VK_GATE>>(&tmpl)) {
            const uint8_t f = gate->params.flags;
            // The two-way flag takes precedence over the entrance flag, and a gate with neither
            // counts as an exit. The bits of all gates with one pair number are joined.
            gateEnds[gate->params.pair] |= (f & cGateTwoWay) ? 4 : (f & cGateEntrance) ? 1 : 2;
        }
        if (const auto* keymaster = DynamicCast<iVisitTemplateOf<VK_KEYMASTER>>(&tmpl))
            keys[keymaster->params.key] = true;
    }
    // An entrance (1) and an exit (2) join to 3, and two-way gates alone give 4. A lone entrance
    // stays at 1 and a two-way gate mixed with an exit gives 6, so both are refused.
    for (const auto& [pair, ends] : gateEnds)
        if (ends != 3 && ends != 4)
            ContentContext("visitables.json", "gate pair " + std::to_string(pair))
                .Fail("a pair is two-way gates, or one-way entrances with their exits");
    for (int32_t k = 0; k < 6; ++k)
        if (!keys[k])
            ContentContext("visitables.json", "key " + std::to_string(k)).Fail("no keymaster hands out this key");

    for (uint32_t i = 0; i < data.OwnTemplateCount(); ++i)
        CheckEntrance(ContentContext("ownables.json", "template " + std::to_string(i)), data, *data.GetOwnTemplate(i));
    for (uint32_t i = 0; i < data.CastleTemplateCount(); ++i)
        CheckEntrance(ContentContext("castles.json", "template " + std::to_string(i)), data,
                      *data.GetCastleTemplate(i));
}

void CheckCastles(const iGameData& data)
{
    bool random = false;
    for (int32_t nation = 0; nation < NATION_COUNT; ++nation) {
        for (int32_t size = 1; size <= 3; ++size) {
            bool found = false;
            for (uint32_t i = 0; i < data.CastleTemplateCount(); ++i) {
                const iCastleTemplate& t = *data.GetCastleTemplate(i);
                found |= t.GetNation() == nation && t.GetSize() == size;
                // Depends on neither nation nor size, so a single pass over the templates would
                // settle it; it only shares the loop.
                random |= t.GetNation() == NATION_RANDOM;
            }
            if (!found)
                ContentContext("castles.json", "nation " + std::to_string(nation))
                    .Fail("has no castle of size " + std::to_string(size));
        }
    }
    if (!random)
        ContentContext("castles.json", "nation 6").Fail("maps need castles of a random nation");
    // Every random castle resolving to a template of each nation is the loader's own check.
}

void CheckArtifacts(const iGameData& data)
{
    const iArtifactMgr& artifacts = data.GetArtifacts();
    for (int32_t value = 1; value <= ARTS_MAX_VALUE; ++value) {
        // Only whether a pick is found counts, not which artifact it is, so a fixed number can
        // stand in for a random one.
        uint32_t random = 1;
        if (artifacts.PickRandomArtifact(value, random) == cNoArtifact)
            ContentContext("artifacts.json", "value " + std::to_string(value))
                .Fail("no artifact has this value, so rewards of it give nothing");
    }
    bool slots[ARTS_SLOT_KINDS] = {};
    for (uint32_t id = 0; id < artifacts.GetCount(); ++id)
        slots[artifacts.GetArtifact(uint16_t(id))->GetSlotKind()] = true;
    for (int32_t s = 0; s < ARTS_SLOT_KINDS; ++s)
        if (!slots[s])
            ContentContext("artifacts.json", "slot kind " + std::to_string(s)).Fail("no artifact fits this slot");
}

void CheckObstacles(const iGameData& data)
{
    for (int32_t t = 0; t < TERRAIN_COUNT; ++t) {
        // A new list for each terrain keeps one terrain's obstacles out of the next one's count.
        iDynArray<uint16_t> types;
        data.CollectObstacleTypes(types, t);
        if (types.GetSize() < uint32_t(cObstaclesPerBattle))
            ContentContext("obstacles.json", "terrain " + std::to_string(t))
                .Fail("needs at least five obstacles, as many as a battle places");
    }
}

} // namespace

void CheckContentRules(const iGameData& data)
{
    // The checks do not depend on each other; their order only decides which of several broken
    // rules is reported.
    CheckAvatars(data);
    CheckHeroes(data);
    CheckConstructions(data);
    CheckCastles(data);
    CheckArtifacts(data);
    CheckObstacles(data);
}
