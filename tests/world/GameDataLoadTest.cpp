// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the game data loader: the built file and damaged files.
#include "GameDataBody.h"

#include "kdmlib/iFileI.h"
#include "world/iCreatureBank.h"
#include "world/iDwelling.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iOwnable.h"
#include "world/iVisitTemplate.h"
#include "world/iVisitable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Feeds file images to iGameData and checks the GameDataError that comes back, along with the
// tables a good image fills. The images come from two sources: the objects.dat made by the build,
// read whole into memory and damaged in copies, and small bodies put together with GameDataBody
// and then sealed. Load uses a new iGameData for each image, so no result depends on an earlier
// one. The small builders write parts of a record into whichever section was started last, so they
// must be called in the order of the record's fields. A table of such bodies breaks one rule at a
// time.
std::vector<uint8_t> BuiltFile()
{
    std::unique_ptr<iFileI> file = OpenReadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat"));
    if (!file)
        return {};
    std::vector<uint8_t> image(file->GetSize());
    // A short read shrinks the image to the bytes that really arrived; otherwise zeros would stand
    // in for the rest. An unopened file gives an empty image, which the tests assert against.
    image.resize(file->Read(image.data(), uint32_t(image.size())));
    return image;
}

GameDataError Load(const std::vector<uint8_t>& image)
{
    iGameData data;
    return data.LoadImage(image.data(), uint32_t(image.size()));
}

TEST(GameDataFile, BuiltFileHasEverySection)
{
    const std::vector<uint8_t> image = BuiltFile();
    // Ends the test here if the built file could not be read, instead of reporting a string of
    // wrong counts.
    ASSERT_FALSE(image.empty());
    iGameData data;
    ASSERT_EQ(data.LoadImage(image.data(), uint32_t(image.size())), GameDataError::None);
    EXPECT_EQ(data.AvatarCount(), 105u);
    EXPECT_EQ(data.HeroTemplateCount(), 36u);
    EXPECT_EQ(data.PathKindCount(), 3u);
    EXPECT_EQ(data.VisitTemplateCount(), 57u);
    EXPECT_EQ(data.OwnTemplateCount(), 10u);
    EXPECT_EQ(data.CastleTemplateCount(), 42u);
    EXPECT_EQ(data.GetArtifacts().GetCount(), 74u);
    EXPECT_EQ(data.GetObstacles().GetSize(), 50u);
    EXPECT_EQ(data.GetCredits().GetSize(), 20u);
    EXPECT_EQ(data.GetCredits()[0], u"TARNWICK");

    // Every kind is there, and each template's factory makes the object of its kind.
    iGameWorld world(data);
    // Marked by the loop below and checked after it, so a kind with no template in the built file
    // is reported by its number.
    bool kinds[VK_COUNT] = {};
    for (uint32_t i = 0; i < data.VisitTemplateCount(); ++i) {
        const iVisitTemplate& tmpl = *data.GetVisitTemplate(i);
        kinds[tmpl.GetKind()] = true;
        const std::unique_ptr<iVisitable> obj = tmpl.CreateInstance(world, {10, 12});
        // The object made by the factory must agree with its template's kind: the dialog flag
        // here, and the class in the three casts that follow, which must succeed for their own
        // kind and fail for the others.
        EXPECT_EQ(obj->HasOwnDialogs(), VisitKindHasOwnDialogs(tmpl.GetKind())) << i;
        EXPECT_EQ(DynamicCast<iDwelling>(obj.get()) != nullptr, tmpl.GetKind() == VK_DWELLING) << i;
        EXPECT_EQ(DynamicCast<iCreatureBank>(obj.get()) != nullptr, tmpl.GetKind() == VK_CREATURE_BANK) << i;
        EXPECT_EQ(DynamicCast<iGate>(obj.get()) != nullptr, tmpl.GetKind() == VK_GATE) << i;
        if (const iGate* gate = DynamicCast<iGate>(obj.get())) {
            // A gate fresh from its template leads nowhere yet: -1 stands for no target.
            EXPECT_EQ(gate->GetTarget(), -1);
        }
        EXPECT_EQ(obj->GetPos().y, 12);
    }
    for (int32_t k = 0; k < VK_COUNT; ++k)
        EXPECT_TRUE(kinds[k]) << "no visitable of kind " << k;
    // New ownable objects must start without an owner, which is -1 as player numbers begin at 0.
    for (uint32_t i = 0; i < data.OwnTemplateCount(); ++i)
        EXPECT_EQ(data.GetOwnTemplate(i)->CreateInstance({1, 1})->GetOwner(), -1);
}

TEST(GameDataFile, LookupsTheRulesUseResolve)
{
    const std::vector<uint8_t> image = BuiltFile();
    iGameData data;
    ASSERT_EQ(data.LoadImage(image.data(), uint32_t(image.size())), GameDataError::None);

    // A hole for every dug-hole picture, found as the world's dig finds it.
    for (uint16_t sprite = 817; sprite <= 821; ++sprite) {
        const int32_t hole = data.FindAvatarBySprite(sprite);
        // The lookup gives a negative number when no avatar has the sprite. Stopping here keeps
        // that number from being cast to a huge unsigned index on the next line.
        ASSERT_GE(hole, 0) << sprite;
        EXPECT_TRUE(data.GetAvatar(uint32_t(hole))->cells.IsEmpty());
    }
    // Every random artifact value finds an artifact of that value.
    uint32_t random = 7;
    for (int32_t value = 1; value <= ARTS_MAX_VALUE; ++value) {
        for (int32_t draw = 0; draw < 20; ++draw) {
            const uint16_t id = data.PickRandomArtifact(value, random);
            // Has to stop the test, because the id is used at once to fetch the artifact and read
            // its value.
            ASSERT_NE(id, cNoArtifact) << value;
            EXPECT_EQ(data.GetArtifacts().GetArtifact(id)->GetValue(), value);
        }
    }
    // Every random-nation castle has its variant in all six nations, of the same size.
    int32_t randomCastles = 0;
    for (uint32_t i = 0; i < data.CastleTemplateCount(); ++i) {
        const iCastleTemplate& tmpl = *data.GetCastleTemplate(i);
        // Castles of a fixed nation need no replacement, so they are skipped.
        if (tmpl.GetNation() != NATION_RANDOM)
            continue;
        ++randomCastles;
        for (int32_t nation = 0; nation < NATION_COUNT; ++nation) {
            // Turns the random template's index and a nation into the index of that nation's
            // castle, which must keep the variant and size so that it fits the same place.
            const iCastleTemplate* chosen = data.GetCastleTemplate(data.FindCastleTemplate(uint16_t(i), nation));
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->GetNation(), nation);
            EXPECT_EQ(chosen->GetVariant(), tmpl.GetVariant());
            EXPECT_EQ(chosen->GetSize(), tmpl.GetSize());
        }
    }
    // Guards against the loop passing because it found nothing to check. Six random templates in
    // six nations make 36, and with the six themselves that is the 42 counted in the first test.
    EXPECT_EQ(randomCastles, 6);
    // Five obstacles for every battlefield terrain.
    for (int32_t t = 0; t < TERRAIN_COUNT; ++t) {
        // Made anew for each terrain, so types collected for one cannot count towards the next.
        iDynArray<uint16_t> types;
        data.CollectObstacleTypes(types, t);
        EXPECT_GE(types.GetSize(), 5u) << t;
    }
    // A tavern hero costs gold.
    for (uint32_t i = 0; i < data.HeroTemplateCount(); ++i)
        EXPECT_GT(data.GetHeroTemplate(i)->cost[RES_GOLD], 0);
}

TEST(GameDataFile, HeaderAndTruncationFailCleanly)
{
    const std::vector<uint8_t> image = BuiltFile();
    // Makes the fixed offsets and lengths used below valid, and keeps half of the image longer
    // than the 40-byte cut.
    ASSERT_GT(image.size(), 100u);

    std::vector<uint8_t> bad = image;
    bad[0] = 'X';
    EXPECT_EQ(Load(bad), GameDataError::Corrupted);
    for (uint16_t version : {uint16_t(6), uint16_t(8)}) {
        bad = image;
        // The version is the two bytes at offset 4. The numbers on both sides of the current one
        // are refused, so neither an older nor a newer layout is read as this one.
        std::memcpy(bad.data() + 4, &version, 2);
        EXPECT_EQ(Load(bad), GameDataError::Corrupted) << version;
    }
    // Three bytes end before the version field, and an empty vector may pass a null pointer with
    // length 0, so the loader must look at the length before reading.
    EXPECT_EQ(Load({'G', 'O', 'B'}), GameDataError::Corrupted);
    EXPECT_EQ(Load({}), GameDataError::Corrupted);
    // Nothing after the header: sealing the empty body copies nothing, and the loader finds no body.
    EXPECT_EQ(Load(SealGameDataBody(iDynBuffer())), GameDataError::Corrupted);

    // The cipher's key depends on the length, so a cut file deciphers to noise: it must fail, never crash, and
    // say that the file is damaged rather than name a section.
    for (size_t length : {size_t(6), size_t(7), size_t(40), image.size() / 2, image.size() - 1}) {
        // Length 6 ends right after the version and 7 leaves a single byte behind it; the last
        // length drops just the final byte.
        bad.assign(image.begin(), image.begin() + long(length));
        EXPECT_EQ(Load(bad), GameDataError::Corrupted) << length;
    }
    bad = image;
    // An added byte changes the length and with it the key, just as a cut does. The check asks for
    // a failure of some kind, not for a particular error.
    bad.push_back(0);
    EXPECT_NE(Load(bad), GameDataError::None);
}

TEST(GameDataFile, LoadsFromTheDataFolder)
{
    // The test program runs beside the build's Data folder, as the game does.
    iGameData data;
    ASSERT_TRUE(data.Load());
    EXPECT_EQ(data.HeroTemplateCount(), 36u);
}

TEST(GameDataFile, LoadFileTellsAMissingFileFromADamagedOne)
{
    iGameData data;
    EXPECT_EQ(data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/no-such-objects.dat")), GameDataError::Open);
    // A folder in the file's place is there, but is no game data file.
    EXPECT_EQ(data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA)), GameDataError::Corrupted);
    // Both failed loads used this one object, and neither may leave hero templates behind in it.
    EXPECT_EQ(data.HeroTemplateCount(), 0u);
}

TEST(GameDataFile, FailureMessages)
{
    EXPECT_STREQ(GameDataErrorText(GameDataError::Open), "Unable to open game objects file!");
    EXPECT_STREQ(GameDataErrorText(GameDataError::Corrupted), "Game objects file is corrupted!");
    EXPECT_STREQ(GameDataErrorText(GameDataError::Avatars), "Unable to load game avatars!");
    EXPECT_STREQ(GameDataErrorText(GameDataError::Templates), "Unable to load game object templates!");
}

TEST(GameDataFile, EmptySectionsLoad)
{
    // The body is nine zero counts and nothing else. As this loads, a test can fill one section
    // and leave the others empty without causing an error of its own.
    EXPECT_EQ(Load(GameDataBody().Image()), GameDataError::None);
}

// Bodies that break one rule each, with the message the loader must give: a body that runs out before its records
// end is a damaged file, a value out of range names its section.
struct BadBody
{
    const char* what;
    GameDataError error;
    // A plain function pointer, which the lambdas in the table can convert to because they capture
    // nothing.
    void (*build)(GameDataBody&);
};

// Begins a hero record with its class and fixed numbers. The caller must add the stat list, the
// skill list and a third list, each with its count in front, and then finish with HeroTail.
void Hero(GameDataBody& b, uint8_t heroClass)
{
    b.Record(GameDataBody::Heroes).Put(heroClass, uint16_t(1400), uint16_t(1500), uint16_t(625));
}
// The price that closes a hero record: seven 32-bit amounts, one for each resource.
void HeroTail(GameDataBody& b)
{
    for (int32_t r = 0; r < 7; ++r)
        b.Put(uint32_t(100));
}
// Adds the avatar first, since AddAvatar makes the avatar section current and the fields that
// follow must land in the visitable record. That record stays open: the caller adds what the kind
// needs and ends with Placement.
void Visit(GameDataBody& b, uint16_t kind)
{
    b.AddAvatar(1780, 6);
    b.Record(GameDataBody::Visitables).Put(kind, uint16_t(505), uint16_t(544), uint16_t(545));
}
// A list of one placement: the count, the avatar's index and a zero offset. Index 0 is the avatar
// that the caller added before.
void Placement(GameDataBody& b, uint16_t avatar)
{
    b.Put(uint16_t(1), avatar, int16_t(0), int16_t(0));
}
// Writes a complete artifact record, exposing just the four fields the cases vary. Cases aimed at
// another field pass -1 as the skill.
void Artifact(GameDataBody& b, uint16_t kind, uint8_t value, uint8_t slot, int8_t skill)
{
    b.Record(GameDataBody::Artifacts)
        .Put(uint16_t(776), int16_t(851), uint16_t(1600), kind, value, slot, uint16_t(0), skill);
}
// The parameter types matter, because Put writes each value in the width of its type: 2 bytes for
// the creature and 4 for the count, even when the caller passes plain ints.
void Stack(GameDataBody& b, int16_t type, uint32_t count)
{
    b.Put(type, count);
}
// A bank with one guard set and one reward. The set has its chance and seven stacks, of which the
// first holds 10 creatures and the other six are empty, written as -1 and 0. The reward has its
// type, its parameter and an amount of 1.
void Bank(GameDataBody& b, uint8_t chance, int16_t creature, uint8_t rewardType, uint32_t parameter)
{
    Visit(b, VK_CREATURE_BANK);
    b.Put(uint16_t(1), chance);
    Stack(b, creature, 10);
    for (int32_t s = 1; s < 7; ++s)
        Stack(b, -1, 0);
    b.Put(uint16_t(1), rewardType, parameter, uint32_t(1));
    Placement(b, 0);
}

const BadBody cBadBodies[] = {
    // Controls: the builders make valid records when no rule is broken.
    {"valid bank", GameDataError::None, [](GameDataBody& b) { Bank(b, 100, 3, RIT_ARTIFACT, 5); }},
    {"valid hero", GameDataError::None,
     [](GameDataBody& b) {
         Hero(b, 5);
         // One entry in each list, with the highest values allowed: stat 44 and skill 21 at level
         // 2, for class 5. The cases below go one step further with class 6, stat 45, skill 22 and
         // level 3.
         b.Put(uint16_t(1), uint16_t(44), int16_t(1), uint8_t(1), uint8_t(21), uint8_t(2), uint16_t(1), uint16_t(50));
         HeroTail(b);
     }},
    {"valid artifact", GameDataError::None, [](GameDataBody& b) { Artifact(b, 3, 5, 8, 21); }},
    {"huge avatar count", GameDataError::Corrupted, [](GameDataBody& b) { b.SetCount(GameDataBody::Avatars, 0xFFFF); }},
    {"avatar sprite count past the end", GameDataError::Corrupted,
     [](GameDataBody& b) { b.Record(GameDataBody::Avatars).Put(uint16_t(484), uint16_t(0xFFFF), uint8_t(200)); }},
    {"avatar name outside the text table", GameDataError::Avatars,
     [](GameDataBody& b) {
         // The record is complete, with no sprites and no cells, so the name is what fails and the
         // error is that of the avatar section, not of a damaged file.
         b.Record(GameDataBody::Avatars).Put(uint16_t(1470), uint16_t(0xFFFF), uint8_t(0), uint8_t(0), uint8_t(0));
     }},
    {"huge hero count", GameDataError::Corrupted, [](GameDataBody& b) { b.SetCount(GameDataBody::Heroes, 60000); }},
    {"hero class 6", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 6);
         b.Put(uint16_t(0), uint8_t(0), uint16_t(0));
         HeroTail(b);
     }},
    {"stat index 45", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 0);
         b.Put(uint16_t(1), uint16_t(45), int16_t(1), uint8_t(0), uint16_t(0));
         HeroTail(b);
     }},
    {"skill 22", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 0);
         b.Put(uint16_t(0), uint8_t(1), uint8_t(22), uint8_t(0), uint16_t(0));
         HeroTail(b);
     }},
    {"skill listed twice", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 0);
         // Skill 1 appears at level 0 and again at level 1. Both pairs are in range, so the
         // repetition itself must be refused.
         b.Put(uint16_t(0), uint8_t(2), uint8_t(1), uint8_t(0), uint8_t(1), uint8_t(1), uint16_t(0));
         HeroTail(b);
     }},
    {"skill level 3", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 0);
         b.Put(uint16_t(0), uint8_t(1), uint8_t(1), uint8_t(3), uint16_t(0));
         HeroTail(b);
     }},
    {"nine skills", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 0);
         b.Put(uint16_t(0), uint8_t(9));
         // Skills 0 to 8 at level 0 are valid and distinct, which leaves their number as the one
         // broken rule.
         for (uint8_t skill = 0; skill < 9; ++skill)
             b.Put(skill, uint8_t(0));
         b.Put(uint16_t(0));
         HeroTail(b);
     }},
    {"price above the signed range", GameDataError::Templates,
     [](GameDataBody& b) {
         Hero(b, 0);
         // 0x80000000 is 2147483648, one more than a signed 32-bit number can hold. It takes the
         // first of the seven prices, and the loop writes zeros for the other six.
         b.Put(uint16_t(0), uint8_t(0), uint16_t(0), uint32_t(0x80000000));
         for (int32_t r = 1; r < 7; ++r)
             b.Put(uint32_t(0));
     }},
    {"256 road kinds", GameDataError::Templates, [](GameDataBody& b) { b.SetCount(GameDataBody::Paths, 256); }},
    {"visitable kind 16", GameDataError::Templates,
     [](GameDataBody& b) {
         // No fields of a kind follow, as kind 16 has none; the placement comes directly after the
         // common part.
         Visit(b, 16);
         Placement(b, 0);
     }},
    {"placement of a missing avatar", GameDataError::Templates,
     [](GameDataBody& b) {
         Visit(b, VK_PLAIN);
         // Visit adds a single avatar, with index 0, so index 1 is the first that does not exist.
         Placement(b, 1);
     }},
    {"placement that shifts a cell past 16 bits", GameDataError::Templates,
     [](GameDataBody& b) {
         // Written out by hand because AddAvatar puts its cell at 0, 0. Here the cell's x is
         // 32767, and the placement's offset of 1 would move it to 32768, past the signed 16-bit
         // range, although both numbers are valid alone.
         b.Record(GameDataBody::Avatars)
             .Put(uint16_t(484), uint16_t(0xFFFF), uint8_t(1), uint16_t(1780), uint8_t(1), int16_t(0), int16_t(0))
             .Put(uint8_t(1), int8_t(6), int16_t(32767), int16_t(0), uint8_t(0));
         Visit(b, VK_PLAIN);
         b.Put(uint16_t(1), uint16_t(0), int16_t(1), int16_t(0));
     }},
    {"dwelling of creature 45", GameDataError::Templates,
     [](GameDataBody& b) {
         Visit(b, VK_DWELLING);
         b.Put(uint16_t(45));
         Placement(b, 0);
     }},
    {"shrine level 5", GameDataError::Templates,
     [](GameDataBody& b) {
         Visit(b, VK_SHRINE);
         b.Put(uint8_t(5));
         Placement(b, 0);
     }},
    {"key 6", GameDataError::Templates,
     [](GameDataBody& b) {
         Visit(b, VK_KEYMASTER);
         b.Put(uint8_t(6));
         Placement(b, 0);
     }},
    {"gate flags 4", GameDataError::Templates,
     [](GameDataBody& b) {
         Visit(b, VK_GATE);
         // The flags are the first byte; the second is 0, so that the flags remain the sole broken
         // value.
         b.Put(uint8_t(4), uint8_t(0));
         Placement(b, 0);
     }},
    {"bank chance 101", GameDataError::Templates, [](GameDataBody& b) { Bank(b, 101, 3, RIT_RESOURCE, 0); }},
    {"bank guard creature 45", GameDataError::Templates, [](GameDataBody& b) { Bank(b, 50, 45, RIT_RESOURCE, 0); }},
    {"bank reward type 10", GameDataError::Templates, [](GameDataBody& b) { Bank(b, 50, 3, 10, 0); }},
    {"bank reward resource 7", GameDataError::Templates, [](GameDataBody& b) { Bank(b, 50, 3, RIT_RESOURCE, 7); }},
    {"bank reward artifact value 6", GameDataError::Templates,
     [](GameDataBody& b) { Bank(b, 50, 3, RIT_ARTIFACT, 6); }},
    {"ownable kind 2", GameDataError::Templates,
     [](GameDataBody& b) {
         b.AddAvatar(1780, 6);
         b.Record(GameDataBody::Ownables).Put(uint16_t(2), uint8_t(3), int16_t(598), int16_t(599), uint16_t(0xFFFF));
         Placement(b, 0);
     }},
    {"castle nation 7", GameDataError::Templates,
     [](GameDataBody& b) {
         b.AddAvatar(1900, 6);
         b.Record(GameDataBody::Castles).Put(uint8_t(7), uint8_t(1), uint8_t(0), uint16_t(0));
         Placement(b, 0);
     }},
    {"castle size 0", GameDataError::Templates,
     [](GameDataBody& b) {
         b.AddAvatar(1900, 6);
         // Together with the size 4 case below, this fixes both ends of the size range.
         b.Record(GameDataBody::Castles).Put(uint8_t(0), uint8_t(0), uint8_t(0), uint16_t(0));
         Placement(b, 0);
     }},
    {"castle size 4", GameDataError::Templates,
     [](GameDataBody& b) {
         b.AddAvatar(1900, 6);
         b.Record(GameDataBody::Castles).Put(uint8_t(0), uint8_t(4), uint8_t(0), uint16_t(0));
         Placement(b, 0);
     }},
    {"random castle without its nations", GameDataError::Templates,
     [](GameDataBody& b) {
         b.AddAvatar(1900, 6);
         // Nation 6 means random and is valid in itself. The load must fail because the body holds
         // no castle of the six real nations to put in its place.
         b.Record(GameDataBody::Castles).Put(uint8_t(6), uint8_t(1), uint8_t(0), uint16_t(0));
         Placement(b, 0);
     }},
    {"75 artifacts", GameDataError::Templates, [](GameDataBody& b) { b.SetCount(GameDataBody::Artifacts, 75); }},
    {"artifact kind 4", GameDataError::Templates, [](GameDataBody& b) { Artifact(b, 4, 1, 0, -1); }},
    {"artifact value 0", GameDataError::Templates, [](GameDataBody& b) { Artifact(b, 2, 0, 0, -1); }},
    {"artifact slot kind 9", GameDataError::Templates, [](GameDataBody& b) { Artifact(b, 2, 1, 9, -1); }},
    {"artifact skill 22", GameDataError::Templates, [](GameDataBody& b) { Artifact(b, 2, 1, 0, 22); }},
    {"obstacle of 3 cells", GameDataError::Templates,
     [](GameDataBody& b) {
         // The first field is a set of terrain bits, here terrain 0. The broken value is the 3
         // near the end, the number of cells.
         b.Record(GameDataBody::Obstacles)
             .Put(uint16_t(1), uint16_t(2000), int16_t(0), int16_t(0), uint8_t(3), uint8_t(0));
     }},
    {"obstacle on terrain 10", GameDataError::Templates,
     [](GameDataBody& b) {
         // Bit 10 asks for an eleventh terrain; the single cell is valid, as the previous case is
         // about the cell count.
         b.Record(GameDataBody::Obstacles)
             .Put(uint16_t(1 << 10), uint16_t(2000), int16_t(0), int16_t(0), uint8_t(1), uint8_t(0));
     }},
    {"credit string past the end", GameDataError::Corrupted,
     [](GameDataBody& b) { b.Record(GameDataBody::Credits).Put(uint32_t(1000)); }},
};

TEST(GameDataFile, BrokenRecordsFailWithTheSectionMessage)
{
    for (const BadBody& bad : cBadBodies) {
        // A new body for each case, as records and counts would otherwise pile up from one case to
        // the next.
        GameDataBody body;
        bad.build(body);
        EXPECT_EQ(Load(body.Image()), bad.error) << bad.what;
    }
}

TEST(GameDataFile, TrailingBytesAreRejected)
{
    GameDataBody body;
    // An empty credit string followed by one spare byte. Credits are the last section, so the byte
    // ends the body. It is added before sealing, so the key matches the length and the loader
    // reads all sections before it meets the extra byte, unlike the byte appended to a sealed
    // image above.
    body.Record(GameDataBody::Credits).Put(uint32_t(0)).Put(uint8_t(0));
    EXPECT_EQ(Load(body.Image()), GameDataError::Templates);
}

} // namespace
