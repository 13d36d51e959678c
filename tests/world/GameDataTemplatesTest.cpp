// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the templates, their factories, the artifact definitions and the template manager's pools.
#include "GameDataBody.h"

#include "world/GameDataReader.h"
#include "world/GameTables.h"
#include "world/iDwelling.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"
#include "world/iSpell.h"
#include "world/iVisitable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Loads the body into data and hands the same object back. The image is a local that dies on
// return, so the loaded data must not point into it. A failed load is recorded by EXPECT and the
// test goes on, since ASSERT cannot be used in a function that returns a value.
iGameData& Loaded(iGameData& data, const GameDataBody& body)
{
    const std::vector<uint8_t> image = body.Image();
    EXPECT_EQ(data.LoadImage(image.data(), uint32_t(image.size())), GameDataError::None);
    return data;
}

// n hero templates of the given classes, no stats, skills or spells.
GameDataBody Heroes(std::initializer_list<uint8_t> classes)
{
    GameDataBody body;
    for (uint8_t c : classes) {
        body.Record(GameDataBody::Heroes).Put(c, uint16_t(1400), uint16_t(1500), uint16_t(625));
        // Three empty lists, whose counts are 16, 8 and 16 bits wide; the widths must match what
        // the reader expects, or the fields after them shift.
        body.Put(uint16_t(0), uint8_t(0), uint16_t(0));
        // Seven 32-bit values per hero, of which the first is 2500 and the other six are 0.
        for (int32_t r = 0; r < 7; ++r)
            body.Put(uint32_t(r == 0 ? 2500 : 0));
    }
    return body;
}

TEST(TemplateLists, StatSkillAndSpellLists)
{
    iDynBuffer stream;
    // Two stat lists and a spell list lie back to back, so each read must consume exactly its own
    // bytes for the next one to start in the right place.
    stream.WriteValue(uint16_t(0)); // stat list: none
    stream.WriteValue(uint16_t(1)), stream.WriteValue(uint16_t(7)), stream.WriteValue(int16_t(-3));
    stream.WriteValue(uint16_t(4)); // spells 3, 45, 44, 3
    for (uint16_t s : {uint16_t(3), uint16_t(45), uint16_t(44), uint16_t(3)})
        stream.WriteValue(s);
    stream.SetPos(0);

    iStatSet stats;
    // Stat 2 appears in neither list. It must survive the empty list and be gone after the second
    // one, because a list with entries replaces the whole set instead of merging into it.
    stats[2] = 9;
    ASSERT_TRUE(ReadStatList(stream, stats));
    EXPECT_EQ(stats[2], 9); // a count of 0 leaves the stats alone
    ASSERT_TRUE(ReadStatList(stream, stats));
    iStatSet expected;
    expected[7] = -3;
    EXPECT_EQ(stats, expected);

    // The array starts with a 12 to show that reading discards old contents. Of the four ids 3,
    // 45, 44, 3 the reader drops 45 and keeps the rest in order, the repeated 3 included.
    iDynArray<uint16_t> spells;
    spells.PushBack(12);
    ASSERT_TRUE(ReadSpellList(stream, spells));
    ASSERT_EQ(spells.GetSize(), 3u);
    EXPECT_EQ(spells[0], 3);
    EXPECT_EQ(spells[1], 44);
    EXPECT_EQ(spells[2], 3);
}

TEST(TemplateLists, PlacementsCoverTheirAvatarsCellsShifted)
{
    GameDataBody body;
    body.AddAvatar(1780, 6);
    // An avatar with two sprites, both 1769. No placement uses it; it is here for the sprite
    // search at the end, which must not find it.
    body.Record(GameDataBody::Avatars)
        .Put(uint16_t(484), uint16_t(0xFFFF), uint8_t(2), uint16_t(1769), uint8_t(1), int16_t(0), int16_t(0));
    body.Put(uint16_t(1769), uint8_t(1), int16_t(5), int16_t(5), uint8_t(0), uint8_t(0));
    body.Record(GameDataBody::Ownables).Put(uint16_t(0), uint8_t(3), int16_t(598), int16_t(599), uint16_t(0xFFFF));
    // Two placements of avatar 0, at {0, 0} and {-2, 1}. The avatar covers its own cell {0, 0}, so
    // the shifted cells are {0, 0} and {0 - 2, 0 + 1} = {-2, 1}.
    body.Put(uint16_t(2), uint16_t(0), int16_t(0), int16_t(0), uint16_t(0), int16_t(-2), int16_t(1));
    iGameData data;
    Loaded(data, body);

    const iDynArray<iCellOffset>& covered = data.GetOwnTemplate(0)->GetCoveredCells();
    ASSERT_EQ(covered.GetSize(), 2u);
    EXPECT_EQ(covered[0], (iCellOffset{0, 0}));
    EXPECT_EQ(covered[1], (iCellOffset{-2, 1}));
    EXPECT_EQ(data.GetOwnTemplate(0)->GetPlacements().GetSize(), 2u);

    // Only an avatar of exactly one sprite is found by its sprite.
    EXPECT_EQ(data.FindAvatarBySprite(1780), 0);
    EXPECT_EQ(data.FindAvatarBySprite(1769), -1);
}

TEST(VisitTemplates, TypeQueriesAndFactories)
{
    GameDataBody body;
    body.AddAvatar(1780, 6);
    body.Record(GameDataBody::Visitables).Put(uint16_t(VK_PRIMARY_SKILLS), uint16_t(516), uint16_t(566), uint16_t(567));
    // Four signed 32-bit parameters, then one placement of avatar 0 at {0, 0}. The -1 checks that
    // the sign survives the load.
    body.Put(int32_t(1), int32_t(0), int32_t(-1), int32_t(2), uint16_t(1), uint16_t(0), int16_t(0), int16_t(0));
    body.Record(GameDataBody::Visitables).Put(uint16_t(VK_DWELLING), uint16_t(527), uint16_t(589), uint16_t(591));
    body.Put(uint16_t(36), uint16_t(1), uint16_t(0), int16_t(0), int16_t(0));
    iGameData data;
    Loaded(data, body);
    // The world has no map loaded; creating instances from templates works without one.
    iGameWorld world(data);

    const iVisitTemplate* skills = data.GetVisitTemplate(0);
    // A cast to the template class of another kind gives null, while the cast to the template's
    // own kind gives the same address.
    EXPECT_EQ(DynamicCast<iVisitTemplateOf<VK_TRAVEL_BONUS>>(skills), nullptr);
    const auto* asSkills = DynamicCast<iVisitTemplateOf<VK_PRIMARY_SKILLS>>(skills);
    ASSERT_EQ(asSkills, skills);
    EXPECT_EQ(asSkills->params.skills[2], -1);
    EXPECT_EQ(asSkills->params.skills[3], 2);

    std::unique_ptr<iVisitable> camp = skills->CreateInstance(world, {4, 5});
    EXPECT_TRUE(camp->HasOwnDialogs());
    EXPECT_EQ(camp->GetPos().x, 4);
    // The instance refers to the template held by data instead of a copy, so data must outlive it.
    // Declaring data first ensures this, as locals are destroyed in reverse order.
    EXPECT_EQ(&camp->GetTemplate(), skills);
    EXPECT_TRUE(camp->GetGuards().IsEmpty());

    std::unique_ptr<iVisitable> den = data.GetVisitTemplate(1)->CreateInstance(world, {1, 1});
    const iDwelling* dwelling = DynamicCast<iDwelling>(den.get());
    ASSERT_NE(dwelling, nullptr);
    EXPECT_EQ(DynamicCast<iVisitable>(den.get()), den.get()); // a map object answers for its base too
    EXPECT_EQ(dwelling->GetCreature(), 36);
    EXPECT_EQ(dwelling->GetGrowth(), gCreatureDesc[36].growth);
    // A new dwelling has its growth figure at once but no creatures to offer yet.
    EXPECT_EQ(dwelling->GetAvailable(), 0);
}

TEST(OwnTemplates, StatsKindKeepsItsDeltas)
{
    GameDataBody body;
    body.AddAvatar(1780, 6);
    body.Record(GameDataBody::Ownables).Put(uint16_t(1), uint8_t(3), int16_t(598), int16_t(599), uint16_t(1353));
    // One delta, +1000 to stat 38, followed by one placement of avatar 0 at {0, 0}.
    body.Put(uint16_t(1), uint16_t(38), int16_t(1000), uint16_t(1), uint16_t(0), int16_t(0), int16_t(0));
    iGameData data;
    Loaded(data, body);

    const iOwnTemplate* mine = data.GetOwnTemplate(0);
    EXPECT_EQ(mine->GetKind(), OK_STATS);
    EXPECT_EQ(DynamicCast<iOwnTemplate>(mine), nullptr); // templates answer their own class only
    const iStatOwnTemplate* withStats = DynamicCast<iStatOwnTemplate>(mine);
    ASSERT_NE(withStats, nullptr);
    EXPECT_EQ(withStats->GetDeltas()[38], 1000);
    // The neighbouring stat stays 0, so the delta went to its own index and not beside it.
    EXPECT_EQ(withStats->GetDeltas()[39], 0);
    std::unique_ptr<iOwnable> built = mine->CreateInstance({3, 3});
    // Owner -1 means that the object belongs to nobody, which is how each new ownable here starts.
    EXPECT_EQ(built->GetOwner(), -1);
    EXPECT_EQ(&built->GetTemplate(), mine);
}

TEST(Artifacts, UseRulesAndStatBonuses)
{
    // The classes 0, 4 and 5 become hero templates 0, 1 and 2, so below the index names the record
    // and not the class.
    GameDataBody body = Heroes({0, 4, 5});
    body.Record(GameDataBody::Artifacts)
        .Put(uint16_t(776), int16_t(851), uint16_t(1600), uint16_t(AK_STATS), uint8_t(2), uint8_t(0), uint16_t(5),
             int8_t(-1));
    // Two stat deltas for artifact 0: +3 to stat 0 and -1 to stat 35.
    body.Put(uint16_t(2), uint16_t(0), int16_t(3), uint16_t(35), int16_t(-1));
    body.Record(GameDataBody::Artifacts)
        .Put(uint16_t(777), int16_t(852), uint16_t(1601), uint16_t(AK_NO_SPELLS), uint8_t(4), uint8_t(8), uint16_t(0),
             int8_t(9));
    iGameData data;
    Loaded(data, body);
    const iArtifactMgr& arts = data.GetArtifacts();

    uint32_t random = 1;
    iHero knight(*data.GetHeroTemplate(0), random);
    const iArtifactTemplate& helm = *arts.GetArtifact(0);
    EXPECT_FALSE(helm.CanBeUsedBy(knight));                 // level 1 below the minimum 5
    EXPECT_FALSE(arts.GetArtifact(1)->CanBeUsedBy(knight)); // lacks Necromancy

    // Kept to show that Detach takes back exactly what Attach added, here and again for the crown.
    const iStatSet before = knight.GetDerivedStats();
    helm.Attach(knight);
    EXPECT_EQ(knight.GetDerivedStats()[0], 3);
    EXPECT_EQ(knight.GetDerivedStats()[35], -1);
    helm.Detach(knight);
    EXPECT_EQ(knight.GetDerivedStats(), before);

    // The crown: a Knight's bonuses, and descriptions by class.
    const iArtifactTemplate& crown = *arts.GetArtifact(cCrownArtifact);
    EXPECT_EQ(crown.GetKind(), AK_CROWN);
    EXPECT_EQ(crown.GetValue(), 5);
    crown.Attach(knight);
    EXPECT_EQ(knight.GetDerivedStats()[38], 5000);
    EXPECT_EQ(knight.GetDerivedStats()[5], 20);
    EXPECT_EQ(knight.GetDerivedStats()[34], 2);
    crown.Detach(knight);
    EXPECT_EQ(knight.GetDerivedStats(), before);
    iHero necromancer(*data.GetHeroTemplate(2), random);
    // The bonuses depend on the class of the wearer: class 5 gets 15 in stat 12 and nothing in
    // stat 34, where class 0 got 2.
    crown.Attach(necromancer);
    EXPECT_EQ(necromancer.GetDerivedStats()[12], 15);
    EXPECT_EQ(necromancer.GetDerivedStats()[34], 0);
    // A null hero is allowed and gives the general description, text 925; a hero of class 4 gets
    // text 930 instead.
    EXPECT_EQ(crown.GetDescriptionText(nullptr), 925);
    iHero sorceress(*data.GetHeroTemplate(1), random);
    EXPECT_EQ(crown.GetDescriptionText(&sorceress), 930);
    EXPECT_EQ(crown.GetNameText(), 850);

    EXPECT_EQ(arts.GetArtifact(2), nullptr);
    EXPECT_TRUE(arts.IsValid(1));
    EXPECT_FALSE(arts.IsValid(74));
}

TEST(Artifacts, RandomPicksByValue)
{
    GameDataBody body;
    // Artifacts 0 to 3 get the values 1, 3, 3 and 5, so value 3 has two candidates and value 2 has
    // none.
    for (uint8_t value : {uint8_t(1), uint8_t(3), uint8_t(3), uint8_t(5)})
        body.Record(GameDataBody::Artifacts)
            .Put(uint16_t(776), int16_t(851), uint16_t(1600), uint16_t(AK_NO_RETREAT), value, uint8_t(8), uint16_t(0),
                 int8_t(-1));
    iGameData data;
    Loaded(data, body);

    uint32_t random = 12345;
    std::set<uint16_t> any, three;
    // A value of 0 asks for an artifact of any value. The seed is fixed, so the result repeats,
    // and 200 draws are plenty to meet each of four candidates. The crown, also of value 5, must
    // not turn up among them.
    for (int32_t i = 0; i < 200; ++i) {
        any.insert(data.PickRandomArtifact(0, random));
        three.insert(data.PickRandomArtifact(3, random));
    }
    EXPECT_EQ(any, (std::set<uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(three, (std::set<uint16_t>{1, 2}));
    // With no candidate the generator must stay where it was, or a failed pick would change the
    // later random results of a game.
    const uint32_t state = random;
    EXPECT_EQ(data.PickRandomArtifact(2, random), cNoArtifact);
    EXPECT_EQ(random, state); // nothing drawn
}

TEST(TemplateManager, CastleNamesAreDrawnWithoutRepeats)
{
    // No image is loaded here: the castle names do not depend on the game data body.
    iGameData data;
    uint32_t random = 99;
    data.PrepareGame(random);
    std::set<uint16_t> names;
    // Nation 0 has the 16 names 1109 to 1124. Sixteen draws that stay in this range and all differ
    // must have used each name once.
    for (int32_t i = 0; i < 16; ++i) {
        const uint16_t name = data.TakeCastleName(0, random);
        EXPECT_GE(name, 1109);
        EXPECT_LE(name, 1124);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(data.TakeCastleName(0, random), 662); // the pool is empty: the nation's name
    // Nation 5 has a pool of its own, starting at 1109 + 5 * 16 = 1189, which emptying the pool of
    // nation 0 leaves untouched.
    EXPECT_GE(data.TakeCastleName(5, random), 1189);
    data.PrepareGame(random);
    EXPECT_NE(data.TakeCastleName(0, random), 662); // refilled for the next game
}

TEST(TemplateManager, HeroPool)
{
    iGameData data;
    Loaded(data, Heroes({0, 0, 3}));
    uint32_t random = 5;
    // The first argument is a mask of allowed classes, bit n for class n, so 0x3F allows classes 0
    // to 5.
    EXPECT_EQ(data.PickRandomHero(0x3F, random), cNoHero); // no game prepared: empty pool

    data.PrepareGame(random);
    data.PrepareGame(random); // a second start does not double the pool
    ASSERT_EQ(data.GetHeroPool().GetSize(), 3u);
    // Class 3 belongs to template 2 alone, so the pick is certain whatever the random state is. No
    // hero has class 4.
    EXPECT_EQ(data.PickRandomHero(1u << 3, random), 2);
    EXPECT_EQ(data.PickRandomHero(1u << 4, random), cNoHero);

    iHero* warlock = data.TakeHero(2);
    ASSERT_NE(warlock, nullptr);
    EXPECT_EQ(data.TakeHero(2), nullptr);
    EXPECT_EQ(data.PickRandomHero(1u << 3, random), cNoHero);
    EXPECT_EQ(data.GetHeroPool().GetSize(), 2u);
    data.ReturnHero(warlock);
    // The pool gives back the very same object, not a new hero made from the template.
    EXPECT_EQ(data.TakeHero(2), warlock);
    data.ReturnHero(warlock);

    iHero* knight = data.TakeHero(0);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->GetTemplate().index, 0);
    // The hero goes back first, so that the pool is complete when it is released.
    data.ReturnHero(knight);
    data.ReleaseHeroPool();
    EXPECT_TRUE(data.GetHeroPool().IsEmpty());
}

TEST(TemplateManager, CastleVariantsAndSpells)
{
    GameDataBody body;
    body.AddAvatar(1900, 6);
    // Adds a castle with hero facing 1 and a single placement of avatar 0.
    auto castle = [&](uint8_t nation, uint16_t variant) {
        body.Record(GameDataBody::Castles).Put(nation, uint8_t(1), uint8_t(0), variant);
        body.Put(uint16_t(1), uint16_t(0), int16_t(0), int16_t(0));
    };
    for (uint8_t n = 0; n < 6; ++n)
        castle(n, 0);
    // Templates 0 to 5 are nations 0 to 5 in variant 0, template 6 is nation 6 in variant 0, and
    // template 7 is nation 2 in variant 1.
    castle(6, 0);
    castle(2, 1);
    iGameData data;
    Loaded(data, body);

    // Looks for the castle of the given nation in the same variant as the given template: template
    // 6 has variant 0, where nation 3 is template 3. When there is none, the given template itself
    // is returned.
    EXPECT_EQ(data.FindCastleTemplate(6, 3), 3);
    EXPECT_EQ(data.FindCastleTemplate(7, 4), 7); // variant 1 has no castle of nation 4
    // The nation's name texts run from 662 for nation 0, so nation 6 has 662 + 6 = 668.
    EXPECT_EQ(data.GetCastleTemplate(6)->GetNameText(), 668);
    EXPECT_EQ(data.GetCastleTemplate(7)->GetHeroFacing(), 1);
    for (uint32_t id = 0; id < SPELL_COUNT; ++id)
        EXPECT_EQ(data.GetSpell(id)->GetId(), id);
    EXPECT_EQ(data.GetSpell(SPELL_COUNT), nullptr);
}

} // namespace
