// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the game data file section by section, as the game's own loader reads it.
#include "tools/dump/FileDumpers.h"

#include "kdmlib/iString.h"
#include "shell/iTextMgr.h"
#include "world/FileFormats.h"
#include "world/iCipherState.h"
#include "world/iGameData.h"
#include "world/iSpell.h"

#include <cstring>
#include <string>

namespace {

// Turns a game data image into a text listing or into its deciphered body bytes. DumpGameData
// loads the image into an iGameData and passes it to PrintSections, which walks the tables one
// after another and relies on the string helpers for stats, placements, guards and visit
// parameters. GameDataBody bypasses that loader: it checks the version and deciphers the bytes
// itself. The name tables are indexed directly by enum values, so their order must follow the
// enums.
const char* const cVisitKindNames[VK_COUNT] = {
    "plain",   "travel bonus", "experience", "spell points", "morale and luck", "primary skills",
    "obelisk", "sign",         "dwelling",   "witch hut",    "shrine",          "creature bank",
    "gate",    "keymaster",    "next level", "mill"};
// The array bound rejects surplus names at compile time, but a missing one would leave a null
// pointer at the end, so a new class needs its name here at the matching position.
const char* const cClassNames[HERO_CLASS_COUNT] = {"Knight",  "Barbarian", "Wizard",
                                                   "Warlock", "Sorceress", "Necromancer"};
const char* const cResourceNames[RES_COUNT] = {"gold", "ore", "wood", "mercury", "gems", "crystal", "sulfur"};

// A text id with its text: 506 "Stables".
std::string Text(int32_t id)
{
    return std::to_string(id) + " \"" + iString(GameText(id)).ToUtf8() + "\"";
}

// Lists just the non-zero stats as index and value: 2 at index 0 and 1 at index 3 give "0: 2, 3:
// 1". A set of zeros gives "none", so the caller's label is never left without a value.
std::string Stats(const iStatSet& stats)
{
    std::string s;
    for (int32_t i = 0; i < STAT_COUNT; ++i)
        if (stats[i] != 0)
            s += (s.empty() ? "" : ", ") + std::to_string(i) + ": " + std::to_string(stats[i]);
    return s.empty() ? "none" : s;
}

// Each avatar part begins with a space, so callers put their own ";" directly before the result.
// One avatar 12 at offset (0, 1) covering 4 cells gives " avatar 12 at (0, 1), covers 4 cells".
std::string Placements(const iObjTemplate& tmpl)
{
    std::string s;
    for (const iAvatarPlacement& p : tmpl.GetPlacements())
        s += " avatar " + std::to_string(p.avatar) + " at (" + std::to_string(p.dx) + ", " + std::to_string(p.dy) + ")";
    return s + ", covers " + std::to_string(tmpl.GetCoveredCells().GetSize()) + " cells";
}

// Skips empty stacks and starts each remaining one with a space; an army without troops gives an
// empty string. Creature names lie three text ids apart from 948, so type 2 reads text 954.
std::string Army(const iArmy& army)
{
    std::string s;
    for (const iArmyStack& stack : army)
        if (!stack.IsEmpty())
            s += " " + std::to_string(stack.count) + " x " + iString(GameText(948 + 3 * stack.type)).ToUtf8();
    return s;
}

// The kind selects which iVisitTemplateOf the template is cast to, and the result is dereferenced
// at once, so a template's kind and its class must agree. A new kind with parameters needs its own
// case, or it prints as "no parameters".
std::string VisitParams(const iVisitTemplate& t)
{
    switch (t.GetKind()) {
    case VK_TRAVEL_BONUS:
        return "bonus " + std::to_string(DynamicCast<iVisitTemplateOf<VK_TRAVEL_BONUS>>(&t)->params.travelBonus);
    case VK_SPELL_POINTS:
        return "factor " + std::to_string(DynamicCast<iVisitTemplateOf<VK_SPELL_POINTS>>(&t)->params.spellPointFactor);
    case VK_MORALE_LUCK: {
        const auto& p = DynamicCast<iVisitTemplateOf<VK_MORALE_LUCK>>(&t)->params;
        return "morale " + std::to_string(p.morale) + ", luck " + std::to_string(p.luck);
    }
    case VK_PRIMARY_SKILLS: {
        const auto& p = DynamicCast<iVisitTemplateOf<VK_PRIMARY_SKILLS>>(&t)->params;
        return "skills " + std::to_string(p.skills[0]) + "/" + std::to_string(p.skills[1]) + "/" +
               std::to_string(p.skills[2]) + "/" + std::to_string(p.skills[3]);
    }
    case VK_DWELLING: {
        const int32_t creature = DynamicCast<iVisitTemplateOf<VK_DWELLING>>(&t)->params.creature;
        return "creature " + std::to_string(creature) + " " + iString(GameText(948 + 3 * creature)).ToUtf8();
    }
    // The level is stored from zero: a stored 0 prints as spell level 1.
    case VK_SHRINE:
        return "spell level " + std::to_string(DynamicCast<iVisitTemplateOf<VK_SHRINE>>(&t)->params.spellLevel + 1);
    // Each entry goes on its own indented line below the visitable's row. Army supplies the space
    // after the colon, and each reward prints as its raw type, parameter and amount.
    case VK_CREATURE_BANK: {
        std::string s;
        for (const iBankEntry& e : DynamicCast<iVisitTemplateOf<VK_CREATURE_BANK>>(&t)->params.entries) {
            s += "\n      " + std::to_string(e.chance) + "%:" + Army(e.guards) + "; rewards";
            for (const iReward& r : e.rewards)
                s += " {" + std::to_string(r.type) + ", " + std::to_string(r.parameter) + ", " +
                     std::to_string(r.amount) + "}";
        }
        return "entries" + s;
    }
    // The two-way flag is tested first, so it wins when the entrance flag is set as well; a gate
    // with neither flag is an exit.
    case VK_GATE: {
        const auto& p = DynamicCast<iVisitTemplateOf<VK_GATE>>(&t)->params;
        const char* way = (p.flags & cGateTwoWay) ? "two-way" : (p.flags & cGateEntrance) ? "entrance" : "exit";
        return std::string(way) + ", pair " + std::to_string(p.pair);
    }
    case VK_KEYMASTER:
        return "key " + std::to_string(DynamicCast<iVisitTemplateOf<VK_KEYMASTER>>(&t)->params.key);
    default:
        return "no parameters";
    }
}

// Each heading carries the table's count, so an empty table still shows as a heading with 0. The
// number before a row is the index that the lookup takes.
void PrintSections(const iGameData& data, std::ostream& out)
{
    out << "[avatars] " << data.AvatarCount() << "\n";
    for (uint32_t i = 0; i < data.AvatarCount(); ++i) {
        const iAvatar& a = *data.GetAvatar(i);
        out << "  " << i << ": " << Text(a.nameText) << ", sound "
            << (a.ambientSound == cNoSound ? std::string("none") : std::to_string(a.ambientSound)) << ", sprites";
        // The int casts, here and below, make a byte-wide field print as a number instead of a
        // character.
        for (const iAvatarSprite& s : a.sprites)
            out << " " << s.sprite << "@(" << s.dx << ", " << s.dy << ") layer " << int(s.layer);
        out << "; cells";
        for (const iAvatarCell& c : a.cells)
            out << " (" << c.dx << ", " << c.dy << ")=" << int(c.value);
        out << "; flags";
        for (const iAvatarFlagPoint& f : a.flags)
            out << " (" << f.dx << ", " << f.dy << ")";
        out << "\n";
    }
    out << "[heroes] " << data.HeroTemplateCount() << "\n";
    for (uint32_t i = 0; i < data.HeroTemplateCount(); ++i) {
        const iHeroTemplate& h = *data.GetHeroTemplate(i);
        // The class indexes cClassNames without a range check, so it must be below
        // HERO_CLASS_COUNT.
        out << "  " << i << ": " << cClassNames[h.heroClass] << " " << Text(h.nameText) << ", portraits "
            << h.smallPortrait << "/" << h.largePortrait << ", stats " << Stats(h.baseStats) << ", skills";
        // Skill names start at text 354, so skill 3 reads text 357. Levels are stored from zero
        // and printed from one.
        for (const iSecSkill& s : h.skills)
            out << " " << iString(GameText(354 + s.skill)).ToUtf8() << " " << int(s.level + 1);
        out << ", spells";
        // Spell names start at text 1205: spell 10 reads text 1215.
        for (uint16_t spell : h.spells)
            out << " " << iString(GameText(1205 + spell)).ToUtf8();
        out << ", cost";
        // Zero amounts are left out, so 2000 gold and 5 ore print as " 2000 gold 5 ore".
        for (int32_t r = 0; r < RES_COUNT; ++r)
            if (h.cost[r] != 0)
                out << " " << h.cost[r] << " " << cResourceNames[r];
        out << "\n";
    }
    out << "[roads and rivers] " << data.PathKindCount() << "\n";
    for (uint32_t i = 0; i < data.PathKindCount(); ++i) {
        const iPathKind& k = *data.GetPathKind(i);
        out << "  " << i << ": " << Text(k.nameText) << (k.kind == 1 ? ", road" : ", plain") << ", sprites "
            << k.baseSprite << "+mask, layer " << k.layer << ", passability " << k.passability << "\n";
    }
    out << "[visitables] " << data.VisitTemplateCount() << "\n";
    for (uint32_t i = 0; i < data.VisitTemplateCount(); ++i) {
        const iVisitTemplate& t = *data.GetVisitTemplate(i);
        out << "  " << i << ": " << cVisitKindNames[t.GetKind()] << " " << Text(t.GetNameText()) << ", texts "
            << t.GetFirstText() << "/" << t.GetRepeatText() << ", " << VisitParams(t) << ";" << Placements(t) << "\n";
    }
    out << "[ownables] " << data.OwnTemplateCount() << "\n";
    for (uint32_t i = 0; i < data.OwnTemplateCount(); ++i) {
        const iOwnTemplate& t = *data.GetOwnTemplate(i);
        out << "  " << i << ": " << Text(t.GetNameText()) << ", capture " << t.GetCaptureText() << ", picture "
            << (t.GetPicture() == cNoPicture ? std::string("none") : std::to_string(t.GetPicture())) << ", radius "
            << int(t.GetRevealRadius());
        // The cast gives null for an ownable of another class, which then gets no stats part.
        if (const iStatOwnTemplate* s = DynamicCast<iStatOwnTemplate>(&t))
            out << ", stats " << Stats(s->GetDeltas());
        out << ";" << Placements(t) << "\n";
    }
    out << "[castles] " << data.CastleTemplateCount() << "\n";
    for (uint32_t i = 0; i < data.CastleTemplateCount(); ++i) {
        const iCastleTemplate& t = *data.GetCastleTemplate(i);
        // A random castle prints the word "random" in place of its name text.
        out << "  " << i << ": " << (t.GetNation() == NATION_RANDOM ? std::string("random") : Text(t.GetNameText()))
            << ", size " << t.GetSize() << ", orientation " << t.GetOrientation() << ", variant " << t.GetVariant()
            << ";" << Placements(t) << "\n";
    }
    const iArtifactMgr& arts = data.GetArtifacts();
    out << "[artifacts] " << arts.GetCount() << "\n";
    for (uint16_t id = 0; id < arts.GetCount(); ++id) {
        const iArtifactTemplate& a = *arts.GetArtifact(id);
        out << "  " << id << ": " << Text(a.GetNameText()) << ", kind " << int(a.GetKind()) << ", value "
            << a.GetValue() << ", slot kind " << a.GetSlotKind() << ", sprite " << a.GetSprite();
        // Level 0 and skill -1 stand for no requirement, so neither is printed.
        if (a.GetMinLevel() != 0)
            out << ", level " << a.GetMinLevel();
        if (a.GetRequiredSkill() != -1)
            out << ", needs " << iString(GameText(354 + a.GetRequiredSkill())).ToUtf8();
        if (const auto* s = dynamic_cast<const iStatArtifact*>(&a))
            out << ", stats " << Stats(s->GetDeltas());
        out << "\n";
    }
    out << "[obstacles] " << data.GetObstacles().GetSize() << "\n";
    for (uint32_t i = 0; i < data.GetObstacles().GetSize(); ++i) {
        const iObstacleTemplate& o = data.GetObstacles()[i];
        // std::hex stays in force on the stream until std::dec, without which the sprite and all
        // later numbers would come out in hexadecimal. A mask of 20 prints as 0x14.
        out << "  " << i << ": terrains 0x" << std::hex << o.terrainMask << std::dec << ", sprite " << o.sprite
            << " at (" << o.offsetX << ", " << o.offsetY << "), " << int(o.cells) << " cell(s)\n";
    }
    out << "[credits] " << data.GetCredits().GetSize() << "\n";
    for (const iString& line : data.GetCredits())
        out << "  " << line.ToUtf8() << "\n";
}

} // namespace

// Expects four bytes of magic, two of version, then the ciphered body. The magic is not compared
// here, since the caller picked this function by it. On failure the output vector is left as it
// was.
bool GameDataBody(const std::vector<uint8_t>& image, std::vector<uint8_t>& body)
{
    uint16_t version = 0;
    // Must come before the copy below, which reads bytes 4 and 5.
    if (image.size() < 6)
        return false;
    std::memcpy(&version, image.data() + 4, 2);
    if (version != FileFormats::kGameDataVersion)
        return false;
    body.assign(image.begin() + 6, image.end());
    // Deciphers in place, on the copy without the six header bytes. An image of exactly six bytes
    // gives an empty body.
    CipherBuffer(FileFormats::kCipherFixedParam, FileFormats::kCipherGameDataKey, body.data(), uint32_t(body.size()));
    return true;
}

// The result of loading is kept until the end, so a failed load still prints the summary line and
// the sections before it returns false.
bool DumpGameData(const std::vector<uint8_t>& image, std::ostream& out)
{
    iGameData data;
    const GameDataError error = data.LoadImage(image.data(), uint32_t(image.size()));
    // The version is put together low byte first: bytes 3 and 1 give 3 + 256 = 259. The size tests
    // keep short images from being read past their end and the unsigned subtraction from wrapping
    // round.
    out << "game data file, version " << (image.size() >= 6 ? image[4] | image[5] << 8 : 0) << ", body "
        << (image.size() >= 6 ? image.size() - 6 : 0) << " bytes\n";
    // What was read before a failure is still printed, so the dump shows where a damaged file goes wrong.
    PrintSections(data, out);
    if (error != GameDataError::None) {
        out << "error: " << GameDataErrorText(error) << "\n";
        return false;
    }
    return true;
}
