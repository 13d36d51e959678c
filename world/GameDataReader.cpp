// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the game data body, with the checks that keep a damaged or hostile file from reaching the rules.
#include "world/GameDataReader.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iArtifactTemplate.h"
#include "world/iAvatar.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iOwnTemplate.h"
#include "world/iSpell.h"

#include <limits>

namespace {

// Reads the game data body into an iGameData, in a fixed order: ReadAvatarSection first, then
// ReadTemplateSections for everything else. The avatars must be there beforehand because
// ReadPlacements looks them up while templates are built. Lists open with a count, which is
// checked against the bytes left before the first record is read, and records are checked against
// the game's ranges on the way in. The first failure ends the read with false or null, but records
// added before it stay in the iGameData, so a failed read leaves it partly filled.
constexpr uint32_t cMaxHeroSkills = 8;
constexpr int32_t cMaxKey = 5; // border guards exist for keys 0 to 5
constexpr int32_t cMaxShrineLevel = 4;
constexpr int32_t cMaxChance = 100;
// One bit for each terrain, starting at bit 0; 9 terrains, for instance, would give 0x1FF.
constexpr uint16_t cAllTerrains = (1u << TERRAIN_COUNT) - 1;

// Smallest encoded size of the records of each list, to check a count against the bytes left.
constexpr uint32_t cAvatarMinSize = 7; // name, sound, three empty lists
// 7 for the class byte and three u16 fields, 2, 1 and 2 for the counts of empty stat, skill and
// spell lists, and 28 for the u32 costs: 40 bytes in all.
constexpr uint32_t cHeroMinSize = 7 + 2 + 1 + 2 + 28;
// u8 kind, i16 name, u16 sprite, u8 layer and i8 passability.
constexpr uint32_t cPathKindSize = 7;
constexpr uint32_t cVisitMinSize = 8 + 2; // head, empty placement list
// The head is u16 kind, u8 radius and three 16-bit fields, 9 bytes, then an empty placement list.
// A stat list makes a record longer, so it is left out of the minimum.
constexpr uint32_t cOwnMinSize = 9 + 2;
constexpr uint32_t cCastleMinSize = 5 + 2;
// Five 16-bit fields and three single bytes; the stat list of an AK_STATS artifact comes on top.
constexpr uint32_t cArtifactMinSize = 13;
constexpr uint32_t cObstacleSize = 10;
constexpr uint32_t cCreditMinSize = 4;
constexpr uint32_t cStackSize = 6;
// The chance byte, ARMY_SLOTS stacks of fixed size and 2 bytes for an empty reward list.
constexpr uint32_t cBankEntryMinSize = 1 + ARMY_SLOTS * cStackSize + 2;
// Encoded size of one entry of each inner list.
constexpr uint32_t cAvatarSpriteSize = 7; // u16 sprite, u8 layer, i16 dx, i16 dy
constexpr uint32_t cAvatarCellSize = 5;   // u8 value, i16 dx, i16 dy
constexpr uint32_t cFlagPointSize = 4;
constexpr uint32_t cStatEntrySize = 4;
constexpr uint32_t cSkillEntrySize = 2;
constexpr uint32_t cSpellEntrySize = 2;
constexpr uint32_t cPlacementSize = 6;

// A count that promises more records than the bytes left marks the stream as run out, like a short read.
bool CountFits(iDynBuffer& stream, uint32_t count, uint32_t recordSize)
{
    // Widening before the multiplication keeps a large count from wrapping round to a small
    // product that would pass. A count of 0 asks for no bytes.
    return stream.CheckRemaining(uint64_t(count) * recordSize);
}

bool IsText(int32_t id)
{
    // The parameter is signed and wide, so callers can pass an i16 or u16 field unchanged and a
    // negative id is refused here.
    return id >= 0 && id < TEXT_COUNT;
}

bool IsCreature(int32_t type)
{
    return type >= 0 && type < CREAT_COUNT;
}

// A u32 amount that the rules keep as a signed 32-bit value.
bool ReadAmount(iDynBuffer& stream, int32_t& value)
{
    uint32_t raw = 0;
    // 0x7FFFFFFF is the largest amount accepted; 0x80000000 would turn negative in the cast. On
    // failure value is left as it was.
    if (!stream.ReadValue(raw) || raw > uint32_t(std::numeric_limits<int32_t>::max()))
        return false;
    value = int32_t(raw);
    return true;
}

bool ReadAvatar(iDynBuffer& stream, iGameData& data)
{
    uint16_t name = 0, sound = 0;
    uint8_t count = 0;
    if (!stream.ReadU16(name) || !stream.ReadU16(sound) || !IsText(name))
        return false;
    // The avatar joins the data before its three lists are read, so a failure further down leaves
    // an incomplete one behind.
    iAvatar& avatar = data.AddAvatar(name);
    avatar.ambientSound = sound;

    if (!stream.ReadU8(count) || !CountFits(stream, count, cAvatarSpriteSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        iAvatarSprite s{};
        // The results of these reads are not looked at one by one: CountFits has already checked
        // that the bytes are there, and HasReadError at the end catches a failure in any of the
        // lists.
        stream.ReadValue(s.sprite);
        stream.ReadValue(s.layer);
        stream.ReadValue(s.dx);
        stream.ReadValue(s.dy);
        avatar.sprites.PushBack(s);
    }
    if (!stream.ReadU8(count) || !CountFits(stream, count, cAvatarCellSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        iAvatarCell c{};
        stream.ReadValue(c.value);
        stream.ReadValue(c.dx);
        stream.ReadValue(c.dy);
        avatar.cells.PushBack(c);
    }
    if (!stream.ReadU8(count) || !CountFits(stream, count, cFlagPointSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        iAvatarFlagPoint f{};
        stream.ReadValue(f.dx);
        stream.ReadValue(f.dy);
        avatar.flags.PushBack(f);
    }
    return !stream.HasReadError();
}

bool ReadHeroTemplate(uint16_t index, iDynBuffer& stream, iGameData& data)
{
    // The hero is built apart and handed over only after its last cost is read, so a bad record
    // adds nothing to the data.
    auto hero = std::make_unique<iHeroTemplate>();
    uint8_t heroClass = 0;
    uint16_t small = 0, large = 0, name = 0;
    if (!stream.ReadU8(heroClass) || !stream.ReadU16(small) || !stream.ReadU16(large) || !stream.ReadU16(name))
        return false;
    if (heroClass >= HERO_CLASS_COUNT || !IsText(name))
        return false;
    hero->index = index;
    hero->nameText = name;
    hero->heroClass = heroClass;
    hero->smallPortrait = small;
    hero->largePortrait = large;
    // An empty list leaves the hero's own initial values in place; see the list readers below.
    if (!ReadStatList(stream, hero->baseStats) || !ReadSkillList(stream, hero->skills) ||
        !ReadSpellList(stream, hero->spells))
        return false;
    for (int32_t r = 0; r < RES_COUNT; ++r)
        if (!ReadAmount(stream, hero->cost[r]))
            return false;
    data.AddHeroTemplate(std::move(hero));
    return true;
}

bool ReadPathKind(iDynBuffer& stream, iGameData& data)
{
    uint8_t kind = 0, layer = 0;
    int16_t name = 0;
    uint16_t sprite = 0;
    int8_t passability = 0;
    stream.ReadValue(kind);
    stream.ReadValue(name);
    stream.ReadValue(sprite);
    stream.ReadValue(layer);
    stream.ReadValue(passability);
    if (stream.HasReadError() || !IsText(name))
        return false;
    // The initialiser follows the order of the struct's fields, not the order in the stream.
    // Several of the values are small integers, so a swapped pair could still compile.
    data.AddPathKind(std::make_unique<iPathKind>(iPathKind{sprite, name, kind, layer, passability}));
    return true;
}

bool ReadCastleTemplate(uint16_t index, iDynBuffer& stream, iGameData& data)
{
    uint8_t nation = 0, size = 0, orientation = 0;
    uint16_t variant = 0;
    stream.ReadValue(nation);
    stream.ReadValue(size);
    stream.ReadValue(orientation);
    stream.ReadValue(variant);
    // NATION_RANDOM itself is allowed, for castles whose nation is chosen later. Size runs from 1
    // to 3 and orientation is 0 or 1.
    if (stream.HasReadError() || nation > NATION_RANDOM || size < 1 || size > 3 || orientation > 1)
        return false;
    auto tmpl = std::make_unique<iCastleTemplate>(nation, index, variant, size, orientation);
    if (!ReadPlacements(stream, data, *tmpl))
        return false;
    data.AddCastleTemplate(std::move(tmpl));
    return true;
}

// A castle of the random nation becomes the template of the chosen nation with its variant number, so that
// variant must exist in every nation.
bool RandomCastlesResolve(const iGameData& data)
{
    // FindCastleTemplate giving back the index it was asked about counts as no match. If template
    // 12 is random, the lookup for every nation must therefore return something other than 12.
    for (uint32_t i = 0; i < data.CastleTemplateCount(); ++i) {
        const iCastleTemplate& tmpl = *data.GetCastleTemplate(i);
        if (tmpl.GetNation() != NATION_RANDOM)
            continue;
        for (int32_t nation = 0; nation < NATION_COUNT; ++nation)
            if (data.FindCastleTemplate(uint16_t(i), nation) == i)
                return false;
    }
    return true;
}

bool ReadObstacle(iDynBuffer& stream, iGameData& data)
{
    iObstacleTemplate o{};
    uint16_t sprite = 0;
    stream.ReadValue(o.terrainMask);
    stream.ReadValue(sprite);
    const iPoint offset = stream.ReadPoint();
    stream.ReadValue(o.cells);
    stream.ReadValue(o.spare);
    // A mask with a bit beyond the last terrain is refused, while an empty mask passes.
    if (stream.HasReadError() || (o.terrainMask & ~cAllTerrains) != 0 || o.cells < 1 || o.cells > 2)
        return false;
    o.sprite = sprite;
    o.offsetX = offset.x;
    o.offsetY = offset.y;
    data.AddObstacle(o);
    return true;
}

// In a template an artifact reward asks for an artifact value and a spell reward for a spell level (0 any);
// the record reader checks what every reward list shares.
bool TemplateRewardFits(const iReward& reward)
{
    if (reward.type == RIT_ARTIFACT)
        return reward.parameter >= 0 && reward.parameter <= ARTS_MAX_VALUE;
    // The upper bound is included because levels count from 1, with 0 left for any level.
    if (reward.type == RIT_SPELL)
        return reward.parameter >= 0 && reward.parameter <= SPELL_LEVEL_COUNT;
    return true;
}

// Reads the parameters of kind K into the template; false when they break a rule.
template <VisitKind K> bool ReadParams(iDynBuffer& stream, iVisitParams<K>& p)
{
    // Only the branch for K is compiled, which is what lets each one name fields that exist in its
    // own iVisitParams alone. Fields narrower in the stream than in the template go through a
    // local of the stream's width, so the right number of bytes is consumed.
    if constexpr (K == VK_TRAVEL_BONUS) {
        uint16_t v = 0;
        stream.ReadValue(v);
        p.travelBonus = v;
    } else if constexpr (K == VK_SPELL_POINTS) {
        uint16_t v = 0;
        stream.ReadValue(v);
        p.spellPointFactor = v;
    } else if constexpr (K == VK_MORALE_LUCK) {
        stream.ReadValue(p.morale);
        stream.ReadValue(p.luck);
    } else if constexpr (K == VK_PRIMARY_SKILLS) {
        for (int32_t& v : p.skills)
            stream.ReadValue(v);
    } else if constexpr (K == VK_DWELLING) {
        uint16_t v = 0;
        if (!stream.ReadValue(v) || !IsCreature(v))
            return false;
        p.creature = v;
    } else if constexpr (K == VK_SHRINE) {
        uint8_t v = 0;
        // Levels 0 to 4 pass.
        if (!stream.ReadValue(v) || v > cMaxShrineLevel)
            return false;
        p.spellLevel = v;
    } else if constexpr (K == VK_CREATURE_BANK) {
        return ReadBankEntries(stream, p.entries);
    } else if constexpr (K == VK_GATE) {
        stream.ReadValue(p.flags);
        stream.ReadValue(p.pair);
        if (p.flags > (cGateEntrance | cGateTwoWay))
            return false;
    } else if constexpr (K == VK_KEYMASTER) {
        if (!stream.ReadValue(p.key) || p.key > cMaxKey)
            return false;
    } else {
        // The remaining kinds have no parameters and take no bytes from the stream.
        static_cast<void>(p);
    }
    return !stream.HasReadError();
}

template <int32_t... K>
bool ReadParamsOfKind(iDynBuffer& stream, iVisitTemplate& tmpl, std::integer_sequence<int32_t, K...>)
{
    // The fold below makes one test per kind and runs the reader for the one that equals
    // GetKind(), turning a run-time kind into a template argument. The cast relies on the object
    // really being the iVisitTemplateOf for its kind. If no kind matches, ok stays false and the
    // record is refused.
    bool ok = false;
    ((tmpl.GetKind() == K
          ? void(ok = ReadParams<VisitKind(K)>(stream, static_cast<iVisitTemplateOf<VisitKind(K)>&>(tmpl).params))
          : void()),
     ...);
    return ok;
}

} // namespace

// Replaces the set only when the list has entries: with a count of 0 the caller's values stay as
// they are. Otherwise the set is cleared first, so stats the list leaves out do not keep old
// values, and a stat listed twice ends with its last value. A failure part way leaves the set half
// filled.
bool ReadStatList(iDynBuffer& stream, iStatSet& stats)
{
    uint16_t count = 0;
    if (!stream.ReadU16(count) || !CountFits(stream, count, cStatEntrySize))
        return false;
    if (count != 0)
        stats.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t stat = 0;
        int16_t value = 0;
        stream.ReadValue(stat);
        stream.ReadValue(value);
        if (stream.HasReadError() || stat >= STAT_COUNT)
            return false;
        stats[stat] = value;
    }
    return true;
}

// Accepts at most 8 skills and refuses a skill listed twice. As with stats, an empty list keeps
// what the caller already had.
bool ReadSkillList(iDynBuffer& stream, iDynArray<iSecSkill>& skills)
{
    uint8_t count = 0;
    if (!stream.ReadU8(count) || count > cMaxHeroSkills || !CountFits(stream, count, cSkillEntrySize))
        return false;
    if (count != 0)
        skills.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        iSecSkill s{};
        stream.ReadValue(s.skill);
        stream.ReadValue(s.level);
        if (stream.HasReadError() || s.skill >= SECSKILL_COUNT || s.level >= SECSKILL_LEVELS)
            return false;
        // Comparing with all earlier entries is cheap at this size: 8 skills need 28 comparisons
        // at most.
        for (const iSecSkill& known : skills)
            if (known.skill == s.skill)
                return false;
        skills.PushBack(s);
    }
    return true;
}

// Unlike the skill reader, this one drops an unknown spell and carries on, so the result can be
// shorter than the count, or even empty after the old spells were cleared. An empty list keeps the
// caller's spells.
bool ReadSpellList(iDynBuffer& stream, iDynArray<uint16_t>& spells)
{
    uint16_t count = 0;
    if (!stream.ReadU16(count) || !CountFits(stream, count, cSpellEntrySize))
        return false;
    if (count != 0)
        spells.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t spell = 0;
        if (!stream.ReadU16(spell))
            return false;
        if (spell < SPELL_COUNT)
            spells.PushBack(spell);
    }
    return true;
}

// Adds avatars at their offsets to a template that is still being built. An avatar number unknown
// to the data fails the whole template, and so does a placement that AddAvatar refuses.
bool ReadPlacements(iDynBuffer& stream, const iGameData& data, iObjTemplate& tmpl)
{
    uint16_t count = 0;
    if (!stream.ReadU16(count) || !CountFits(stream, count, cPlacementSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t avatar = 0;
        if (!stream.ReadU16(avatar))
            return false;
        const iPoint offset = stream.ReadPoint();
        const iAvatar* a = data.GetAvatar(avatar);
        // The read error is tested first, so a point cut short never reaches the template. The
        // null test must also stand before *a.
        if (stream.HasReadError() || !a || !tmpl.AddAvatar(avatar, *a, int16_t(offset.x), int16_t(offset.y)))
            return false;
    }
    return true;
}

// Appends to entries without clearing them, unlike the stat, skill and spell readers, so callers
// pass an empty array.
bool ReadBankEntries(iDynBuffer& stream, iDynArray<iBankEntry>& entries)
{
    uint16_t count = 0;
    if (!stream.ReadU16(count) || !CountFits(stream, count, cBankEntryMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        // Declared inside the loop so that guards and rewards start fresh for each entry.
        iBankEntry entry;
        uint8_t chance = 0;
        if (!stream.ReadU8(chance) || chance > cMaxChance || !ReadArmy(stream, entry.guards) ||
            !ReadRewardList(stream, entry.rewards))
            return false;
        // The checks that hold only for templates run after the whole reward list is read and
        // before the entry is stored.
        for (const iReward& reward : entry.rewards)
            if (!TemplateRewardFits(reward))
                return false;
        entry.chance = chance;
        entries.PushBack(entry);
    }
    return true;
}

// Reads a head of four u16 fields, then the parameters of the kind, then the placements. The
// parameters carry no length of their own, so reading them with the wrong kind would put the
// placements at the wrong byte. Returns null on any failure.
std::unique_ptr<iVisitTemplate> ReadVisitTemplate(uint16_t index, iDynBuffer& stream, const iGameData& data)
{
    uint16_t kind = 0, name = 0, first = 0, repeat = 0;
    stream.ReadValue(kind);
    stream.ReadValue(name);
    stream.ReadValue(first);
    stream.ReadValue(repeat);
    if (stream.HasReadError() || !IsText(name) || !IsText(first) || !IsText(repeat))
        return nullptr;
    std::unique_ptr<iVisitTemplate> tmpl = MakeVisitTemplate(kind, name, index, first, repeat);
    // The null test comes first because an unknown kind may yield no template to read into.
    if (!tmpl || !ReadParamsOfKind(stream, *tmpl, std::make_integer_sequence<int32_t, VK_COUNT>()) ||
        !ReadPlacements(stream, data, *tmpl))
        return nullptr;
    return tmpl;
}

std::unique_ptr<iOwnTemplate> ReadOwnTemplate(uint16_t index, iDynBuffer& stream, const iGameData& data)
{
    uint16_t kind = 0, picture = 0;
    uint8_t radius = 0;
    // Read as signed, so that a negative id fails IsText instead of becoming a large number in the
    // cast to uint16_t below.
    int16_t name = 0, capture = 0;
    stream.ReadValue(kind);
    stream.ReadValue(radius);
    stream.ReadValue(name);
    stream.ReadValue(capture);
    stream.ReadValue(picture);
    if (stream.HasReadError() || kind >= OK_COUNT || !IsText(name) || !IsText(capture))
        return nullptr;
    std::unique_ptr<iOwnTemplate> tmpl;
    // Only this kind has a stat list between head and placements; it must be read here even if its
    // values were not wanted, or the placements would start too early.
    if (kind == OK_STATS) {
        iStatSet deltas;
        if (!ReadStatList(stream, deltas))
            return nullptr;
        tmpl = std::make_unique<iStatOwnTemplate>(uint16_t(name), index, capture, picture, radius, deltas);
    } else {
        tmpl = std::make_unique<iOwnTemplate>(uint16_t(name), index, capture, picture, radius);
    }
    if (!ReadPlacements(stream, data, *tmpl))
        return nullptr;
    return tmpl;
}

std::unique_ptr<iArtifactTemplate> ReadArtifactTemplate(iDynBuffer& stream)
{
    uint16_t name = 0, sprite = 0, kind = 0, minLevel = 0;
    int16_t description = 0;
    uint8_t value = 0, slot = 0;
    int8_t skill = 0;
    stream.ReadValue(name);
    stream.ReadValue(description);
    stream.ReadValue(sprite);
    stream.ReadValue(kind);
    stream.ReadValue(value);
    stream.ReadValue(slot);
    stream.ReadValue(minLevel);
    stream.ReadValue(skill);
    if (stream.HasReadError() || !IsText(name) || !IsText(description))
        return nullptr;
    // Value starts at 1, and skill may be -1 besides the real skill numbers. The kind is checked
    // here, before it is cast to ArtifactKind below.
    if (kind < AK_STATS || kind > AK_NO_RETREAT || value < 1 || value > ARTS_MAX_VALUE || slot >= ARTS_SLOT_KINDS ||
        skill < -1 || skill >= SECSKILL_COUNT)
        return nullptr;
    // The stat list ends the record and exists for this kind alone. The set is passed on as it was
    // filled, so an empty list gives the set's initial values.
    if (kind == AK_STATS) {
        iStatSet deltas;
        if (!ReadStatList(stream, deltas))
            return nullptr;
        return std::make_unique<iStatArtifact>(name, uint16_t(description), value, slot, minLevel, skill, sprite,
                                               deltas);
    }
    return std::make_unique<iArtifactTemplate>(name, uint16_t(description), ArtifactKind(kind), value, slot, minLevel,
                                               skill, sprite);
}

bool ReadAvatarSection(iDynBuffer& stream, iGameData& data)
{
    uint16_t count = 0;
    if (!stream.ReadU16(count) || !CountFits(stream, count, cAvatarMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadAvatar(stream, data))
            return false;
    return true;
}

// Reads eight sections in a row. Nothing in the stream marks where one begins, so the order here
// is the format, and a record read too short or too long would shift all that follows.
bool ReadTemplateSections(iDynBuffer& stream, iGameData& data)
{
    uint16_t count = 0;

    if (!stream.ReadU16(count) || !CountFits(stream, count, cHeroMinSize))
        return false;
    // The position in the list becomes the hero's index; count is a u16, so the cast loses
    // nothing. Visit, own and castle templates are numbered the same way.
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadHeroTemplate(uint16_t(i), stream, data))
            return false;

    // Path kinds have a limit of their own besides the bytes left, as artifacts do below.
    if (!stream.ReadU16(count) || count > cMaxPathKinds || !CountFits(stream, count, cPathKindSize))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadPathKind(stream, data))
            return false;

    if (!stream.ReadU16(count) || !CountFits(stream, count, cVisitMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<iVisitTemplate> tmpl = ReadVisitTemplate(uint16_t(i), stream, data);
        if (!tmpl)
            return false;
        data.AddVisitTemplate(std::move(tmpl));
    }

    if (!stream.ReadU16(count) || !CountFits(stream, count, cOwnMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<iOwnTemplate> tmpl = ReadOwnTemplate(uint16_t(i), stream, data);
        if (!tmpl)
            return false;
        data.AddOwnTemplate(std::move(tmpl));
    }

    if (!stream.ReadU16(count) || !CountFits(stream, count, cCastleMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadCastleTemplate(uint16_t(i), stream, data))
            return false;
    // This has to wait for the whole list, since a random castle may stand before the templates it
    // resolves to.
    if (!RandomCastlesResolve(data))
        return false;

    if (!stream.ReadU16(count) || count > ARTS_MAX_RECORDS || !CountFits(stream, count, cArtifactMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<iArtifactTemplate> artifact = ReadArtifactTemplate(stream);
        if (!artifact)
            return false;
        data.AddArtifact(std::move(artifact));
    }

    if (!stream.ReadU16(count) || !CountFits(stream, count, cObstacleSize))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadObstacle(stream, data))
            return false;

    if (!stream.ReadU16(count) || !CountFits(stream, count, cCreditMinSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        iString line;
        if (!stream.ReadString(line))
            return false;
        data.AddCredit(line);
    }
    // Bytes left over after the last credit make the read fail too, as they show that the body and
    // this reader disagree about its layout.
    return stream.GetRemaining() == 0;
}
