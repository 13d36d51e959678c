// SPDX-License-Identifier: GPL-3.0-or-later
// GameDataCompiler: the nine sections of the game data body, written with the game's own encodings.
#include "tools/gamedata/GameDataCompiler.h"

#include "kdmlib/iString.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"
#include "world/GameDataWriter.h"
#include "world/GameTables.h"
#include "world/iArtifactTemplate.h"
#include "world/iCastleTemplate.h"
#include "world/iGameWorld.h"
#include "world/iHeroTemplate.h"
#include "world/iObstacleTemplate.h"
#include "world/iPathKind.h"
#include "world/iSpell.h"
#include "world/iStatSet.h"
#include "world/iVisitTemplate.h"

#include <algorithm>
#include <array>
#include <limits>
#include <regex>
#include <sstream>

using nlohmann::json;

namespace {

// Turns the JSON content into the binary body of the game data. The constructor gathers what
// records may refer to: text numbers, sound ids, sprite names and sprite ranges. Compile then
// appends the sections to one buffer in a fixed order; WriteAvatars fills the id table that
// WriteParts reads, so it has to run before the visitables, ownables and castles. A section is a
// 16-bit count and its records, with no field names in the output, so the order and width of the
// writes are the format itself.
constexpr int64_t cU16 = 0xFFFF;
constexpr int64_t cI16Min = std::numeric_limits<int16_t>::min();
constexpr int64_t cI16Max = std::numeric_limits<int16_t>::max();
constexpr int64_t cI32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t cMaxLayer = 2;

// The groups of the text table that each kind of name is taken from.
constexpr TextGroup cPathNames{484, 503};
constexpr TextGroup cVisitNames{504, 543};
constexpr TextGroup cVisitTexts{544, 618}; // visit messages, then dwelling and gate texts
// Lies inside cVisitTexts, so texts 589 to 618 are accepted for both kinds of template.
constexpr TextGroup cOwnTexts{589, 618};   // names and capture texts of towers and mines
constexpr TextGroup cHeroNames{625, 660};

// The position of a name is the number written to the file and compared with the VK_ constants, so
// the order has to follow theirs: "plain" is 0 and "gate" is 12.
const std::array<const char*, VK_COUNT> cVisitKinds = {
    "plain",   "travel bonus", "experience", "spell points", "morale and luck", "primary skills",
    "obelisk", "sign",         "dwelling",   "witch hut",    "shrine",          "creature bank",
    "gate",    "keymaster",    "next level", "mill"};
// Positions serve as the RIT_ numbers, so this order is bound to those constants in the same way.
const std::array<const char*, RIT_COUNT> cRewardTypes = {"resource", "experience", "spell points",  "travel points",
                                                         "morale",   "luck",       "primary skill", "artifact",
                                                         "spell",    "creatures"};
// WriteHeroes writes the amounts of a price in this order, so moving a name changes the file
// format.
const std::array<const char*, RES_COUNT> cResources = {"gold", "ore", "wood", "mercury", "gems", "crystal", "sulfur"};

// Returns the position of the name in the list. The comparison is exact, including case and
// spaces, and an unknown name throws, so callers get a valid index.
int32_t IndexOf(const ContentContext& ctx, const std::string& name, const char* const* names, size_t count,
                const char* what)
{
    for (size_t i = 0; i < count; ++i)
        if (name == names[i])
            return int32_t(i);
    ctx.Fail(std::string("unknown ") + what + " \"" + name + "\"");
}

// Stats by name (attack, defence, power, knowledge, morale, luck) or by index "0" to "44".
iStatSet ReadStats(const ContentContext& ctx, const json& stats)
{
    static const std::map<std::string, int32_t> cNames = {{"attack", STAT_ATTACK}, {"defence", STAT_DEFENCE},
                                                          {"power", STAT_POWER},   {"knowledge", STAT_KNOWLEDGE},
                                                          {"morale", STAT_MORALE}, {"luck", STAT_LUCK}};
    iStatSet set;
    if (!stats.is_object())
        ctx.Fail("\"stats\" must be an object");
    for (const auto& item : stats.items()) {
        int32_t index = -1;
        // A key that is neither a known name nor one or two digits leaves the index at -1 and is
        // refused below. The limit of two digits also keeps std::stoi from overflowing on a long
        // number.
        if (auto named = cNames.find(item.key()); named != cNames.end())
            index = named->second;
        else if (std::regex_match(item.key(), std::regex("[0-9]{1,2}")))
            index = std::stoi(item.key());
        if (index < 0 || index >= STAT_COUNT)
            ctx.Fail("unknown stat \"" + item.key() + "\"");
        set[index] = int32_t(ctx.IntValue(item.value(), cI16Min, cI16Max, "stat " + item.key()));
        if (set[index] == 0)
            ctx.Fail("stat " + item.key() + " is 0; leave it out");
    }
    return set;
}

// Map sources place templates by these names; each names one template of its file.
void CheckTemplateId(const ContentContext& ctx, const json& record, std::set<std::string>& ids)
{
    // The id serves only this check and is not written out. Each section passes a set of its own,
    // so ids have to be unique within a file, not across files.
    if (!ids.insert(ctx.String(record, "id")).second)
        ctx.Fail("the id \"" + record.at("id").get<std::string>() + "\" is used twice");
}

} // namespace

// Gives the record count in the 16 bits the file has for it. It is called before the first record
// is written, and a longer list throws instead of having its count cut off; 65535 records still
// fit.
uint16_t SectionCount(const ContentContext& ctx, const json& list)
{
    if (list.size() > size_t(cU16))
        ctx.Fail("more than 65535 records");
    return uint16_t(list.size());
}

// Builds the lookup tables that the Write methods check references against. The catalogue has to
// be read before sprites.json, because each sprite name and range there is tested against it.
GameDataCompiler::GameDataCompiler(const std::filesystem::path& contentRoot) : m_dir(contentRoot / "gamedata")
{
    std::istringstream texts(ReadContentText((contentRoot / "texts" / "texts.txt").string()));
    // A text line is four digits, a tab and the text: "0484", a tab and some words store the
    // number 484. Other lines are passed over, and so are entries with an empty text, so a record
    // that names such a number fails later in Text.
    const std::regex entry("([0-9]{4})\t(.*)");
    std::string line;
    std::smatch match;
    while (std::getline(texts, line))
        if (std::regex_match(line, match, entry) && !match[2].str().empty())
            m_texts.insert(std::stoi(match[1].str()));

    // The sprite file holds exactly the ids of the manifest's catalogue, as ranges of ids.
    const json manifest = ReadJsonFile((contentRoot / "sprites" / "manifest.json").string());
    std::vector<std::pair<int64_t, int64_t>> catalogue;
    // This is a reference into manifest, which therefore has to stay alive for the whole loop.
    const json& ranges = ContentContext("manifest.json", "the file").Array(manifest, "catalogue");
    for (size_t i = 0; i < ranges.size(); ++i) {
        const ContentContext ctx("manifest.json", "catalogue range " + std::to_string(i));
        if (!ranges[i].is_array() || ranges[i].size() != 2)
            ctx.Fail("a range is [first id, last id]");
        const int64_t first = ctx.IntValue(ranges[i][0], 0, cU16, "the first id");
        // The first id is the lower bound for the last one, so a reversed range fails, while [5,
        // 5] is a range of one id.
        catalogue.emplace_back(first, ctx.IntValue(ranges[i][1], first, cU16, "the last id"));
    }

    const json sounds = ReadJsonFile((contentRoot / "sounds" / "sounds.json").string());
    const json& soundList = ContentContext("sounds.json", "the file").Array(sounds, "sounds");
    for (size_t i = 0; i < soundList.size(); ++i)
        m_sounds.insert(ContentContext("sounds.json", "sound " + std::to_string(i)).Int(soundList[i], "id", 0, cU16));
    // Both ends of a range belong to it.
    const auto inCatalogue = [&](int64_t id) {
        return std::any_of(catalogue.begin(), catalogue.end(),
                           [id](const auto& range) { return id >= range.first && id <= range.second; });
    };

    const json sprites = LoadFile("sprites.json");
    const ContentContext spriteFile("sprites.json", "the file");
    for (const auto& item : spriteFile.Object(sprites, "sprites").items()) {
        const ContentContext ctx("sprites.json", "sprite \"" + item.key() + "\"");
        const int64_t id = ctx.IntValue(item.value(), 0, cU16, "the id");
        if (!inCatalogue(id))
            ctx.Fail("id " + std::to_string(id) + " is not in the sprite catalogue");
        m_sprites[item.key()] = uint16_t(id);
    }
    for (const auto& item : spriteFile.Object(sprites, "ranges").items()) {
        const ContentContext range("sprites.json", "range \"" + item.key() + "\"");
        const int64_t first = range.Int(item.value(), "first", 0, cU16);
        // The upper bound keeps the last id within 16 bits: a range that starts at 65530 may count
        // at most 6, which ends it at 65535.
        const int64_t count = range.Int(item.value(), "count", 1, cU16 - first + 1);
        // Each id of the range is tested here, so RangeSprite later has to check only the position
        // within the range.
        for (int64_t id = first; id < first + count; ++id)
            if (!inCatalogue(id))
                range.Fail("id " + std::to_string(id) + " is not in the sprite catalogue");
        // Stored as first id and count, not as first and last id like the catalogue ranges above.
        m_ranges[item.key()] = {int32_t(first), int32_t(count)};
    }
}

json GameDataCompiler::LoadFile(const std::string& name) const
{
    return ReadJsonFile((m_dir / name).string());
}

// Returns the list by value, because the parsed file is a temporary that is gone after this
// statement and a reference into it would dangle.
json GameDataCompiler::LoadList(const std::string& name, const char* key) const
{
    return ContentContext(name, "the file").Array(LoadFile(name), key);
}

// Resolves a text reference in two steps: the number must lie in the group meant for this kind of
// name, and the text table must hold a text for it. The first step catches a number that exists
// but belongs to something else.
uint16_t GameDataCompiler::Text(const ContentContext& ctx, const json& record, const char* key, TextGroup group) const
{
    // The bound is the signed 16-bit maximum because some callers write the result as int16_t.
    const int64_t id = ctx.Int(record, key, 0, cI16Max);
    if (id < group.first || id > group.last)
        ctx.Fail(std::string("\"") + key + "\" names text " + std::to_string(id) + ", outside its group " +
                 std::to_string(group.first) + " to " + std::to_string(group.last));
    if (!m_texts.count(int32_t(id)))
        ctx.Fail(std::string("\"") + key + "\" names text " + std::to_string(id) + ", which the text table lacks");
    return uint16_t(id);
}

// Turns a sprite name into its id. The constructor has already matched the id against the
// catalogue, so only the name can be wrong here.
uint16_t GameDataCompiler::Sprite(const ContentContext& ctx, const std::string& name) const
{
    const auto found = m_sprites.find(name);
    if (found == m_sprites.end())
        ctx.Fail("sprite \"" + name + "\" is not in sprites.json");
    return found->second;
}

uint16_t GameDataCompiler::RangeSprite(const ContentContext& ctx, const char* range, int64_t k) const
{
    const auto found = m_ranges.find(range);
    if (found == m_ranges.end())
        ctx.Fail(std::string("sprites.json has no range \"") + range + "\"");
    // Positions count from 0 and second.second is the length of the range: with first id 100 and
    // count 8, picture 7 gives 107 and picture 8 fails.
    if (k < 0 || k >= found->second.second)
        ctx.Fail(std::string("picture ") + std::to_string(k) + " is outside the range \"" + range + "\"");
    return uint16_t(found->second.first + k);
}

// Turns an avatar id into its position in avatars.json, the number by which the file refers to it.
// The table is empty until WriteAvatars has run, so an earlier call would fail for each id.
uint16_t GameDataCompiler::Avatar(const ContentContext& ctx, const std::string& id) const
{
    const auto found = m_avatars.find(id);
    if (found == m_avatars.end())
        ctx.Fail("avatar \"" + id + "\" is not in avatars.json");
    return found->second;
}

// Writes the sections in the order of the format. An object can compile its content only once: the
// avatar ids stay in m_avatars, so a second run would report the first of them as used twice.
iDynBuffer GameDataCompiler::Compile()
{
    iDynBuffer body;
    WriteAvatars(body);
    WriteHeroes(body);
    WritePaths(body);
    WriteVisitables(body);
    WriteOwnables(body);
    WriteCastles(body);
    WriteArtifacts(body);
    WriteObstacles(body);
    WriteCredits(body);
    return body;
}

// Writes each avatar with its sprites, the cells it covers and its flag points, and records its
// position under its id for the constructions that follow. Each of the three lists is preceded by
// a one-byte count, hence the limits of 255.
void GameDataCompiler::WriteAvatars(iDynBuffer& out)
{
    const json list = LoadList("avatars.json", "avatars");
    out.WriteValue(SectionCount(ContentContext("avatars.json", "avatars"), list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& a = list[i];
        // Until the id has been read, a message can name the entry only by its position; the
        // second context then names it by id.
        const ContentContext pre("avatars.json", "entry " + std::to_string(i));
        const std::string id = pre.String(a, "id");
        const ContentContext ctx("avatars.json", "avatar \"" + id + "\"");
        ctx.AllowKeys(a, {"id", "name", "sound", "sprites", "cells", "flags"});
        if (!m_avatars.emplace(id, uint16_t(i)).second)
            ctx.Fail("the id is used twice");
        out.WriteValue(Text(ctx, a, "name"));
        // 65535 marks an avatar without a sound. It is the fallback for an absent key, and the
        // range stops at 65534 so that content cannot give the marker as a real id.
        const int64_t sound = ctx.IntOr(a, "sound", 0, cU16 - 1, cU16);
        if (sound != cU16 && !m_sounds.count(sound))
            ctx.Fail("sound " + std::to_string(sound) + " is not in sounds.json");
        out.WriteValue(uint16_t(sound));

        const json& sprites = ctx.Array(a, "sprites");
        if (sprites.empty() || sprites.size() > 255)
            ctx.Fail("an avatar has 1 to 255 sprites");
        out.WriteValue(uint8_t(sprites.size()));
        for (const json& s : sprites) {
            if (!s.is_array() || s.size() != 4 || !s[0].is_string())
                ctx.Fail("a sprite is [sprite name, layer, dx, dy]");
            out.WriteValue(Sprite(ctx, s[0].get<std::string>()));
            out.WriteValue(uint8_t(ctx.IntValue(s[1], 0, cMaxLayer, "layer")));
            out.WriteValue(int16_t(ctx.IntValue(s[2], cI16Min, cI16Max, "dx")));
            out.WriteValue(int16_t(ctx.IntValue(s[3], cI16Min, cI16Max, "dy")));
        }
        // Cells and flag points are optional, but their counts are written even when 0, so the
        // layout stays the same.
        const json& cells = ctx.ArrayOr(a, "cells");
        if (cells.size() > 255)
            ctx.Fail("an avatar covers at most 255 cells");
        out.WriteValue(uint8_t(cells.size()));
        for (const json& c : cells) {
            if (!c.is_array() || c.size() != 3)
                ctx.Fail("a cell is [dx, dy, passability value]");
            // The passability value is written ahead of the offsets although it comes last in the
            // content: [1, 0, 5] is written as 5, 1, 0.
            out.WriteValue(int8_t(ctx.IntValue(c[2], -128, 127, "passability value")));
            out.WriteValue(int16_t(ctx.IntValue(c[0], -64, 64, "cell dx")));
            out.WriteValue(int16_t(ctx.IntValue(c[1], -64, 64, "cell dy")));
        }
        const json& flags = ctx.ArrayOr(a, "flags");
        if (flags.size() > 255)
            ctx.Fail("an avatar has at most 255 flag points");
        out.WriteValue(uint8_t(flags.size()));
        for (const json& f : flags) {
            if (!f.is_array() || f.size() != 2)
                ctx.Fail("a flag point is [dx, dy]");
            out.WriteValue(int16_t(ctx.IntValue(f[0], cI16Min, cI16Max, "flag dx")));
            out.WriteValue(int16_t(ctx.IntValue(f[1], cI16Min, cI16Max, "flag dy")));
        }
    }
}

// Writes each hero's class, pictures, name, stats, skills, spells and price. The class comes first
// in the code as well, since it decides which portraits are allowed.
void GameDataCompiler::WriteHeroes(iDynBuffer& out)
{
    const json list = LoadList("heroes.json", "heroes");
    out.WriteValue(SectionCount(ContentContext("heroes.json", "heroes"), list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& h = list[i];
        const ContentContext ctx("heroes.json", "hero " + std::to_string(i));
        ctx.AllowKeys(h, {"name", "class", "portrait", "stats", "skills", "spells", "cost"});
        const int64_t heroClass = ctx.Int(h, "class", 0, HERO_CLASS_COUNT - 1);
        out.WriteValue(uint8_t(heroClass));
        // The catalogue keeps eight portraits for each class.
        const int64_t portrait = ctx.Int(h, "portrait", 8 * heroClass, 8 * heroClass + 7);
        // The same number picks the small and the large picture, so the two ranges have to list
        // the portraits in the same order.
        out.WriteValue(RangeSprite(ctx, "portrait small", portrait));
        out.WriteValue(RangeSprite(ctx, "portrait large", portrait));
        out.WriteValue(Text(ctx, h, "name", cHeroNames));
        // A hero without stats still gets a stat list, made from a default set, because a reader
        // expects one at this place.
        WriteStatList(out, h.contains("stats") ? ReadStats(ctx, h.at("stats")) : iStatSet{});

        iDynArray<iSecSkill> skills;
        for (const json& s : ctx.ArrayOr(h, "skills")) {
            if (!s.is_array() || s.size() != 2)
                ctx.Fail("a skill is [skill, level]");
            const iSecSkill skill{uint8_t(ctx.IntValue(s[0], 0, SECSKILL_COUNT - 1, "skill")),
                                  uint8_t(ctx.IntValue(s[1], 0, SECSKILL_LEVELS - 1, "skill level"))};
            // Compares with the skills accepted so far, so the second mention is the one reported,
            // even when its level differs.
            for (const iSecSkill& known : skills)
                if (known.skill == skill.skill)
                    ctx.Fail("skill " + std::to_string(skill.skill) + " is listed twice");
            skills.PushBack(skill);
        }
        if (skills.GetSize() > 8)
            ctx.Fail("a hero has at most 8 secondary skills");
        WriteSkillList(out, skills);

        iDynArray<uint16_t> spells;
        for (const json& s : ctx.ArrayOr(h, "spells"))
            spells.PushBack(uint16_t(ctx.IntValue(s, 0, SPELL_COUNT - 1, "spell")));
        WriteSpellList(out, spells);

        if (!h.contains("cost") || !h.at("cost").is_object())
            ctx.Fail("\"cost\" must be an object of resource amounts");
        const json& cost = h.at("cost");
        // These are the names in cResources; a new resource has to be added in both places.
        ctx.AllowKeys(cost, {"gold", "ore", "wood", "mercury", "gems", "crystal", "sulfur"});
        // An absent key falls back to 0, so leaving gold out fails in the same way as a price of
        // 0.
        if (ctx.IntOr(cost, "gold", 0, cI32Max, 0) == 0)
            ctx.Fail("a hero's tavern price needs gold");
        // Each resource is written, absent ones as 0: a price of 2500 gold alone becomes 2500 and
        // six zeros.
        for (const char* res : cResources)
            out.WriteValue(uint32_t(ctx.IntOr(cost, res, 0, cI32Max, 0)));
    }
}

void GameDataCompiler::WritePaths(iDynBuffer& out)
{
    const json list = LoadList("paths.json", "kinds");
    const ContentContext all("paths.json", "kinds");
    // This limit is tighter than the one in SectionCount, so it is tested first.
    if (list.size() > cMaxPathKinds)
        all.Fail("at most 255 road and river kinds");
    out.WriteValue(SectionCount(all, list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& k = list[i];
        const ContentContext ctx("paths.json", "kind " + std::to_string(i));
        ctx.AllowKeys(k, {"name", "sprite", "road", "layer", "passability"});
        if (!k.contains("road") || !k.at("road").is_boolean())
            ctx.Fail("\"road\" must be true or false");
        out.WriteValue(uint8_t(k.at("road").get<bool>() ? 1 : 0));
        // The conversion to a signed value loses nothing, since Text returns no number above
        // 32767.
        out.WriteValue(int16_t(Text(ctx, k, "name", cPathNames)));
        const uint16_t base = Sprite(ctx, ctx.String(k, "sprite"));
        // The content names only the first of 16 consecutive sprites. The highest base allowed is
        // 65520, whose last sprite is 65535.
        if (base > cU16 - 15)
            ctx.Fail("the 16 connection sprites do not fit below 65536");
        out.WriteValue(base);
        out.WriteValue(uint8_t(ctx.Int(k, "layer", 0, cMaxLayer)));
        out.WriteValue(int8_t(ctx.Int(k, "passability", -128, 127)));
    }
}

// Writes the avatars a construction is made of, each with its offset from the construction's own
// cell. Visitables, ownables and castles share it, and ids are resolved through the table from
// WriteAvatars. The list is collected completely before WritePlacements gets it.
void GameDataCompiler::WriteParts(const ContentContext& ctx, const json& record, iDynBuffer& out)
{
    const json& parts = ctx.Array(record, "parts");
    if (parts.empty() || parts.size() > cU16)
        ctx.Fail("a construction has at least one part");
    iDynArray<iAvatarPlacement> placements;
    for (const json& p : parts) {
        if (!p.is_array() || p.size() != 3 || !p[0].is_string())
            ctx.Fail("a part is [avatar id, dx, dy]");
        placements.PushBack({Avatar(ctx, p[0].get<std::string>()), int16_t(ctx.IntValue(p[1], -64, 64, "part dx")),
                             int16_t(ctx.IntValue(p[2], -64, 64, "part dy"))});
    }
    WritePlacements(out, placements);
}

// Writes the fields that belong to one kind of visitable. The number and width of these fields
// differ by kind, and nothing in the output marks their end, so a reader can find the parts behind
// them only from the kind written earlier in the record.
void GameDataCompiler::WriteVisitParams(const ContentContext& ctx, const json& v, int32_t kind, iDynBuffer& out)
{
    switch (kind) {
    case VK_TRAVEL_BONUS:
        out.WriteValue(uint16_t(ctx.Int(v, "travelBonus", 1, cU16)));
        break;
    case VK_SPELL_POINTS:
        out.WriteValue(uint16_t(ctx.Int(v, "factor", 1, 10)));
        break;
    case VK_MORALE_LUCK: {
        const int64_t morale = ctx.Int(v, "morale", -3, 3);
        const int64_t luck = ctx.Int(v, "luck", -3, 3);
        // Either may be 0 or negative, but a place that changes neither is refused.
        if (morale == 0 && luck == 0)
            ctx.Fail("gives neither morale nor luck");
        out.WriteValue(int8_t(morale));
        out.WriteValue(int8_t(luck));
        break;
    }
    case VK_PRIMARY_SKILLS: {
        const json& skills = ctx.Array(v, "skills");
        if (skills.size() != 4)
            ctx.Fail("\"skills\" is [attack, defence, power, knowledge]");
        // The list position tells which skill a number changes, so all four are needed, with 0 for
        // no change.
        for (const json& s : skills)
            out.WriteValue(int32_t(ctx.IntValue(s, -99, 99, "skill change")));
        break;
    }
    case VK_DWELLING:
        out.WriteValue(uint16_t(ctx.Int(v, "creature", 0, CREAT_COUNT - 1)));
        break;
    case VK_SHRINE:
        out.WriteValue(uint8_t(ctx.Int(v, "spellLevel", 0, 4)));
        break;
    case VK_CREATURE_BANK: {
        iDynArray<iBankEntry> entries;
        // Sums the chances over all entries, for the limit checked after the loop.
        int64_t chances = 0;
        for (const json& e : ctx.Array(v, "entries")) {
            ctx.AllowKeys(e, {"chance", "guards", "rewards"});
            iBankEntry entry;
            entry.chance = int32_t(ctx.Int(e, "chance", 1, 100));
            chances += entry.chance;
            const json& guards = ctx.Array(e, "guards");
            if (guards.empty() || guards.size() > ARMY_SLOTS)
                ctx.Fail("a bank entry has 1 to 7 guard stacks");
            for (size_t s = 0; s < guards.size(); ++s) {
                if (!guards[s].is_array() || guards[s].size() != 2)
                    ctx.Fail("a guard stack is [creature, count]");
                // The position in the list is the army slot, which is why the length was checked
                // against ARMY_SLOTS first.
                entry.guards.SetStack(int32_t(s), int32_t(ctx.IntValue(guards[s][0], 0, CREAT_COUNT - 1, "creature")),
                                      int32_t(ctx.IntValue(guards[s][1], 1, 9999, "count")));
            }
            for (const json& r : ctx.Array(e, "rewards")) {
                if (!r.is_array() || r.size() != 3 || !r[0].is_string())
                    ctx.Fail("a reward is [type, parameter, amount]");
                const int32_t type =
                    IndexOf(ctx, r[0].get<std::string>(), cRewardTypes.data(), cRewardTypes.size(), "reward type");
                // The meaning of the parameter depends on the reward type, so its upper bound does
                // too. Types that need none accept only 0, as in ["experience", 0, 500].
                const int64_t high = type == RIT_RESOURCE        ? RES_COUNT - 1
                                     : type == RIT_PRIMARY_SKILL ? 3
                                     : type == RIT_ARTIFACT      ? ARTS_MAX_VALUE
                                     : type == RIT_SPELL         ? 5
                                     : type == RIT_CREATURES     ? CREAT_COUNT - 1
                                                                 : 0;
                // The lower bound is -cI32Max, so the amount can be negated without overflow.
                entry.rewards.PushBack({type, int32_t(ctx.IntValue(r[1], 0, high, "reward parameter")),
                                        int32_t(ctx.IntValue(r[2], -cI32Max, cI32Max, "reward amount"))});
            }
            entries.PushBack(entry);
        }
        // The sum may stay below 100 but not exceed it: entries of 60 and 40 pass, 60 and 50 fail.
        if (entries.IsEmpty() || chances > 100)
            ctx.Fail("a creature bank has entries whose chances add up to at most 100");
        WriteBankEntries(out, entries);
        break;
    }
    case VK_GATE: {
        const std::string gate = ctx.String(v, "gate");
        // An exit has no flag, so "exit" and a misspelt word both give 0; the next test tells them
        // apart.
        const uint8_t flags = gate == "two-way" ? cGateTwoWay : gate == "entrance" ? cGateEntrance : 0;
        if (flags == 0 && gate != "exit")
            ctx.Fail("\"gate\" is two-way, entrance or exit");
        out.WriteValue(flags);
        // Gates belong together by this number; CheckConstructions later tests that the ends of
        // each pair match.
        out.WriteValue(uint8_t(ctx.Int(v, "pair", 0, 255)));
        break;
    }
    case VK_KEYMASTER:
        out.WriteValue(uint8_t(ctx.Int(v, "key", 0, 5)));
        break;
    // The remaining kinds, such as "obelisk" and "mill", have no parameters and write nothing. A
    // new kind that has some needs a case above, or its fields would be missing from the output.
    default:
        break;
    }
}

// Writes each place a hero can visit: its kind, name, two messages, the fields of its kind, then
// its parts. The kind is resolved before the other keys are checked, because it selects what
// WriteVisitParams reads and writes.
void GameDataCompiler::WriteVisitables(iDynBuffer& out)
{
    const json list = LoadList("visitables.json", "templates");
    std::set<std::string> ids;
    out.WriteValue(SectionCount(ContentContext("visitables.json", "templates"), list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const ContentContext ctx("visitables.json", "template " + std::to_string(i));
        const int32_t kind = IndexOf(ctx, ctx.String(v, "kind"), cVisitKinds.data(), cVisitKinds.size(), "kind");
        ctx.AllowKeys(v, {"id", "kind", "name", "texts", "parts", "travelBonus", "factor", "morale", "luck", "skills",
                          "creature", "spellLevel", "entries", "gate", "pair", "key"});
        CheckTemplateId(ctx, v, ids);
        const json& texts = ctx.Array(v, "texts");
        if (texts.size() != 2)
            ctx.Fail("\"texts\" is [first visit, repeat visit]");
        out.WriteValue(uint16_t(kind));
        out.WriteValue(Text(ctx, v, "name", cVisitNames));
        // Text looks its number up by key, so the two list items are wrapped in a small object.
        // Its keys also make a message say whether the first or the repeat text is wrong.
        const json pair = {{"first", texts[0]}, {"repeat", texts[1]}};
        out.WriteValue(Text(ctx, pair, "first", cVisitTexts));
        out.WriteValue(Text(ctx, pair, "repeat", cVisitTexts));
        WriteVisitParams(ctx, v, kind, out);
        WriteParts(ctx, v, out);
    }
}

// Writes the constructions a player can own. Two fields are optional and handled differently: an
// absent picture is written as a marker, while absent stats are left out of the record altogether.
void GameDataCompiler::WriteOwnables(iDynBuffer& out)
{
    const json list = LoadList("ownables.json", "templates");
    std::set<std::string> ids;
    out.WriteValue(SectionCount(ContentContext("ownables.json", "templates"), list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const ContentContext ctx("ownables.json", "template " + std::to_string(i));
        ctx.AllowKeys(o, {"id", "name", "capture", "picture", "radius", "stats", "parts"});
        CheckTemplateId(ctx, o, ids);
        const bool withStats = o.contains("stats");
        // Tells a reader whether a stat list follows the picture, so it has to agree with the
        // condition on WriteStatList below.
        out.WriteValue(uint16_t(withStats ? 1 : 0));
        out.WriteValue(uint8_t(ctx.Int(o, "radius", 0, 20)));
        out.WriteValue(int16_t(Text(ctx, o, "name", cOwnTexts)));
        out.WriteValue(int16_t(Text(ctx, o, "capture", cOwnTexts)));
        // 65535 stands for no picture.
        out.WriteValue(o.contains("picture") ? Sprite(ctx, ctx.String(o, "picture")) : uint16_t(0xFFFF));
        if (withStats)
            WriteStatList(out, ReadStats(ctx, o.at("stats")));
        WriteParts(ctx, o, out);
    }
}

// Writes the castle templates and notes along the way which nations each variant occurs in. That
// can be judged only when the whole list has been read, so the test comes after the loop.
void GameDataCompiler::WriteCastles(iDynBuffer& out)
{
    const json list = LoadList("castles.json", "templates");
    std::set<std::string> ids;
    out.WriteValue(SectionCount(ContentContext("castles.json", "templates"), list));
    std::map<int64_t, uint32_t> nationsOfVariant; // bit n: the variant exists in nation n
    std::map<int64_t, size_t> firstOfVariant;     // the first template of the variant
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const ContentContext ctx("castles.json", "template " + std::to_string(i));
        ctx.AllowKeys(c, {"id", "nation", "size", "orientation", "variant", "parts"});
        CheckTemplateId(ctx, c, ids);
        const int64_t nation = ctx.Int(c, "nation", 0, NATION_RANDOM);
        const int64_t variant = ctx.Int(c, "variant", 0, cU16);
        out.WriteValue(uint8_t(nation));
        out.WriteValue(uint8_t(ctx.Int(c, "size", 1, 3)));
        out.WriteValue(uint8_t(ctx.Int(c, "orientation", 0, 1)));
        out.WriteValue(uint16_t(variant));
        WriteParts(ctx, c, out);
        // A variant seen in nations 0 and 2 has the bits 1 and 4, together 5.
        nationsOfVariant[variant] |= 1u << nation;
        // A later emplace of the same variant changes nothing, so the first template stays and is
        // the one a message names.
        firstOfVariant.emplace(variant, i);
    }
    // Every variant stands in all six nations: whichever nation a random castle of it draws has its template.
    constexpr uint32_t cAllNations = (1u << NATION_COUNT) - 1;
    // With six nations the mask is 63. A variant found only in nations 0 to 4 gives 31 and fails;
    // bits from NATION_COUNT upward are masked out and cannot make up for a missing nation.
    for (const auto& [variant, index] : firstOfVariant)
        if ((nationsOfVariant[variant] & cAllNations) != cAllNations)
            ContentContext("castles.json", "template " + std::to_string(index))
                .Fail("its variant " + std::to_string(variant) + " is missing in some nation");
}

// Writes the artifacts. An artifact's position in the list is tied to its texts, so reordering the
// list or inserting into it also means renumbering the text references.
void GameDataCompiler::WriteArtifacts(iDynBuffer& out)
{
    const json list = LoadList("artifacts.json", "artifacts");
    const ContentContext all("artifacts.json", "artifacts");
    if (list.size() > size_t(ARTS_MAX_RECORDS))
        all.Fail("at most 74 artifacts: the text table names no more");
    out.WriteValue(SectionCount(all, list));
    static const char* const cKinds[] = {"stats", "no spells", "no retreat"};
    for (size_t i = 0; i < list.size(); ++i) {
        const json& a = list[i];
        const ContentContext ctx("artifacts.json", "artifact " + std::to_string(i));
        ctx.AllowKeys(a, {"name", "description", "picture", "slot", "value", "kind", "stats", "minLevel", "skill"});
        // An absent kind means a stat artifact. Otherwise the position in cKinds is added to
        // AK_STATS, so that list has to follow the order of the AK_ constants.
        const int32_t kind =
            AK_STATS + (a.contains("kind") ? IndexOf(ctx, ctx.String(a, "kind"), cKinds, 3, "kind") : 0);
        const uint16_t name = Text(ctx, a, "name");
        const uint16_t description = Text(ctx, a, "description");
        // Artifact 3, for example, must use the texts 779 and 854.
        if (name != 776 + i || description != 851 + i)
            ctx.Fail("artifact k is named by text 776 + k and described by text 851 + k");
        out.WriteValue(name);
        out.WriteValue(int16_t(description));
        out.WriteValue(RangeSprite(ctx, "artifact", ctx.Int(a, "picture", 0, cU16)));
        out.WriteValue(uint16_t(kind));
        out.WriteValue(uint8_t(ctx.Int(a, "value", 1, ARTS_MAX_VALUE)));
        out.WriteValue(uint8_t(ctx.Int(a, "slot", 0, ARTS_SLOT_KINDS - 1)));
        out.WriteValue(uint16_t(ctx.IntOr(a, "minLevel", 0, 99, 0)));
        // -1 marks an artifact without a skill. It lies outside the range on purpose, so content
        // can get it only by leaving the key out.
        out.WriteValue(int8_t(ctx.IntOr(a, "skill", 0, SECSKILL_COUNT - 1, -1)));
        // Only this kind has a stat list in its record, and the kind written above tells a reader
        // whether to expect one. Stats on another kind are refused, since they would not reach the
        // file.
        if (kind == AK_STATS) {
            if (!a.contains("stats"))
                ctx.Fail("a stat artifact needs \"stats\"");
            WriteStatList(out, ReadStats(ctx, a.at("stats")));
        } else if (a.contains("stats")) {
            ctx.Fail("only stat artifacts have \"stats\"");
        }
    }
}

// Writes the battlefield obstacles, each with the terrains it may appear on, its picture, the
// picture's offset and its number of cells.
void GameDataCompiler::WriteObstacles(iDynBuffer& out)
{
    const json list = LoadList("obstacles.json", "obstacles");
    out.WriteValue(SectionCount(ContentContext("obstacles.json", "obstacles"), list));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const ContentContext ctx("obstacles.json", "obstacle " + std::to_string(i));
        ctx.AllowKeys(o, {"terrains", "picture", "offset", "cells"});
        uint16_t mask = 0;
        // Sets one bit for each terrain: [0, 3] gives 1 + 8 = 9. A repeated terrain changes
        // nothing, and an empty list leaves 0, which is refused below.
        for (const json& t : ctx.Array(o, "terrains"))
            mask = uint16_t(mask | (1u << ctx.IntValue(t, 0, TERRAIN_COUNT - 1, "terrain")));
        if (mask == 0)
            ctx.Fail("an obstacle appears on at least one terrain");
        out.WriteValue(mask);
        out.WriteValue(RangeSprite(ctx, "obstacle", ctx.Int(o, "picture", 0, cU16)));
        const json& offset = ctx.Array(o, "offset");
        if (offset.size() != 2)
            ctx.Fail("\"offset\" is [x, y]");
        out.WritePoint({int32_t(ctx.IntValue(offset[0], cI16Min, cI16Max, "offset x")),
                        int32_t(ctx.IntValue(offset[1], cI16Min, cI16Max, "offset y"))});
        out.WriteValue(uint8_t(ctx.Int(o, "cells", 1, 2)));
        // No content key sets this byte, but it is part of the record; without it the records
        // behind would be read one byte off.
        out.WriteValue(uint8_t(0));
    }
}

// Writes the credits as plain strings. An empty string passes the character check and makes a
// blank line.
void GameDataCompiler::WriteCredits(iDynBuffer& out)
{
    const json list = LoadList("credits.json", "lines");
    out.WriteValue(SectionCount(ContentContext("credits.json", "lines"), list));
    for (size_t i = 0; i < list.size(); ++i) {
        const ContentContext ctx("credits.json", "line " + std::to_string(i));
        if (!list[i].is_string())
            ctx.Fail("a line is a string");
        const iString line = iString::FromUtf8(list[i].get<std::string>());
        // Accepts the space up to "}" and the Cyrillic letters U+0410 to U+044F. The tilde and
        // U+0451 lie just outside and fail, and so does a character above U+FFFF, because its
        // surrogate halves are tested one by one.
        for (char16_t c : line.View())
            if (!((c >= u' ' && c <= u'}') || (c >= u'\u0410' && c <= u'\u044F')))
                ctx.Fail("holds a character the fonts cannot draw");
        out.WriteString(line);
    }
}
