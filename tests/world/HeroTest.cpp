// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the hero: construction, derived values, the daily refresh and the save record.
#include "RecordTestUtil.h"

#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iMapInfo.h"
#include "world/iPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using recordtest::ReadBack;
using recordtest::Written;

// Shared by the tests here, which add skills, spells or base stats to their own copy. Attack 2 is
// the only stat set, so a hero that shows attack 2 after a load still has the template's stats.
// Index 1 is the id that leads the saved record.
iHeroTemplate KnightTemplate()
{
    iHeroTemplate tmpl;
    tmpl.index = 1;
    tmpl.nameText = 1000;
    tmpl.heroClass = HC_KNIGHT;
    tmpl.baseStats[STAT_ATTACK] = 2;
    return tmpl;
}

// The record context with two players, 0 and 2.
struct World : recordtest::Context
{
    iPlayer red{world, PAT_ANY, 0, 1};
    iPlayer blue{world, PAT_ANY, 2, 3};

    World()
    {
        // Ids other than 0 and 2 give null, which is how an owner byte of 1 or 200 becomes a
        // rejected record. The lambda holds this, so a World must stay where it was built.
        context.findPlayer = [this](int32_t id) { return id == 0 ? &red : id == 2 ? &blue : nullptr; };
    }
};

// The fields of a hero record after the template id, with values a test can change one at a time.
struct Record
{
    uint8_t owner = 0;
    iPoint pos{3, 4};
    uint8_t facing = 2;
    iPoint routeEnd{3, 4};
    // Zero in level or experience tells Load to keep what the hero already has, as do an empty
    // stats list and an empty army.
    uint32_t level = 0;
    uint32_t experience = 0;
    std::vector<std::pair<uint8_t, uint8_t>> skills;
    std::vector<std::pair<uint16_t, int16_t>> artifacts;
    std::vector<iHeroEffect> effects;
    std::vector<std::pair<uint16_t, int16_t>> stats;
    iArmy army;
    uint8_t spellsPresent = 0;
    std::vector<uint16_t> known;
    std::vector<uint16_t> cast;
    // A negative value asks for the maximum: after loading -1 the hero has full spell points, and
    // the same holds for travel points below.
    int32_t spellPoints = -1;
    int32_t travelPoints = -1;
    uint8_t notMoved = 1;

    // Writes the fields in the order and widths that Load reads. The template id is left out
    // because Load starts after it. Counts differ in width: skills and cast spells use one byte,
    // the other lists two.
    iDynBuffer Bytes() const
    {
        iDynBuffer out;
        out.WriteValue(owner);
        out.WritePoint(pos);
        out.WriteValue(facing);
        out.WritePoint(routeEnd);
        out.WriteString(iString());
        out.WriteValue(level);
        out.WriteValue(experience);
        out.WriteValue(uint8_t(skills.size()));
        for (auto [skill, lvl] : skills)
            out.WriteValue(skill), out.WriteValue(lvl);
        out.WriteValue(uint16_t(artifacts.size()));
        for (auto [id, slot] : artifacts)
            out.WriteValue(id), out.WriteValue(slot);
        out.WriteValue(uint16_t(effects.size()));
        for (const iHeroEffect& e : effects) {
            out.WriteValue(e.source);
            // Signed on the wire, so that the marker value -1, an effect without a stat, survives,
            // and -2 arrives as -2 to be refused.
            out.WriteValue(int16_t(e.stat));
            out.WriteValue(uint16_t(e.duration));
            out.WriteValue(uint32_t(e.amount));
        }
        out.WriteValue(uint16_t(stats.size()));
        for (auto [stat, value] : stats)
            out.WriteValue(stat), out.WriteValue(value);
        WriteArmy(out, army);
        out.WriteValue(spellsPresent);
        // The list of known spells exists only when the flag is set, while the cast list below is
        // written either way, if only as a zero count.
        if (spellsPresent) {
            out.WriteValue(uint16_t(known.size()));
            for (uint16_t id : known)
                out.WriteValue(id);
        }
        out.WriteValue(uint8_t(cast.size()));
        for (uint16_t id : cast)
            out.WriteValue(id);
        out.WriteValue(spellPoints);
        out.WriteValue(travelPoints);
        out.WriteValue(notMoved);
        return ReadBack(out);
    }
};

// Two heroes are compared through these bytes, so a difference in any saved field shows up. The
// first two bytes are the template id; callers skip them before handing the rest to Load.
std::vector<uint8_t> Saved(const iHero& hero)
{
    iDynBuffer out;
    EXPECT_TRUE(hero.Save(out));
    return Written(out);
}

TEST(Hero, KnightFromItsTemplate)
{
    const iHeroTemplate tmpl = KnightTemplate();
    int32_t withArchers = 0;
    for (uint32_t seed = 0; seed < 700; ++seed) {
        // The hero gets a copy because its draws advance the random state; passing the loop
        // counter itself would let them change which seeds are tried.
        uint32_t random = seed;
        const iHero hero(tmpl, random);
        EXPECT_EQ(hero.GetLevel(), 1);
        EXPECT_TRUE(hero.GetExperience() >= 50 && hero.GetExperience() <= 149);
        EXPECT_EQ(hero.GetStat(STAT_ATTACK), 2);
        EXPECT_TRUE(hero.IsOffMap());
        EXPECT_EQ(hero.GetOwner(), nullptr);
        EXPECT_EQ(hero.GetPos(), cInvalidPoint);
        EXPECT_EQ(hero.Army()[0].type, 0);
        EXPECT_TRUE(hero.Army()[0].count >= 25 && hero.Army()[0].count <= 49);
        if (!hero.Army()[1].IsEmpty()) {
            ++withArchers;
            EXPECT_EQ(hero.Army()[1].type, 1);
            EXPECT_TRUE(hero.Army()[1].count >= 1 && hero.Army()[1].count <= 6);
        }
        EXPECT_EQ(hero.GetTravelPoints(), hero.MaxTravelPoints());
        EXPECT_EQ(hero.GetSpellPoints(), 0);
    }
    // Six sevenths of 700 seeds is 600, so the two bounds leave 50 either way for the spread of
    // the generator.
    EXPECT_GT(withArchers, 550); // about six in seven
    EXPECT_LT(withArchers, 650);
}

TEST(Hero, TemplateSkillsAndSpells)
{
    iHeroTemplate tmpl = KnightTemplate();
    // Pairs are skill id and level, with levels counted from 0: basic is 0, advanced 1. Skills
    // must be added before the hero is built, since the constructor copies them into its derived
    // stats.
    tmpl.skills.PushBack({16, 1}); // advanced Logistics: travel + 20 percent
    tmpl.skills.PushBack({11, 0}); // basic Intelligence
    tmpl.baseStats[STAT_KNOWLEDGE] = 3;
    tmpl.spells.PushBack(15);
    uint32_t random = 4;
    const iHero hero(tmpl, random);
    EXPECT_EQ(hero.GetDerivedStats()[STAT_LOGISTICS], 20);
    // Knowledge 3 gives 30 points at ten each. A quarter of that is 7.5, cut to 7, so the maximum
    // is 37, and a new hero starts with all of it.
    EXPECT_EQ(hero.MaxSpellPoints(), 30 + 7); // 25 percent of 30, truncated
    EXPECT_EQ(hero.GetSpellPoints(), 37);
    EXPECT_TRUE(hero.SpellBook().Knows(15));
    EXPECT_EQ(hero.GetName(), iString(GameText(1000)));
}

TEST(Hero, TravelPointsSightAndOwnerStats)
{
    const iHeroTemplate tmpl = KnightTemplate();
    uint32_t random = 1;
    iHero hero(tmpl, random);
    // The constructor draws a random army, and travel points depend on the speed of the troops, so
    // a fixed stack is needed before exact numbers can be expected.
    hero.Army().Clear();
    hero.Army().SetStack(0, 1, 10); // Archers, speed 5
    hero.GetBaseStats()[STAT_LOGISTICS] = 10;
    EXPECT_EQ(hero.MaxTravelPoints(), 77);
    EXPECT_EQ(hero.SightRadius(), 4);
    // Sight is clamped at both ends: a strongly negative bonus still leaves radius 1, and 500
    // stops at 128.
    hero.GetBaseStats()[STAT_SCOUTING] = -10;
    EXPECT_EQ(hero.SightRadius(), 1);
    hero.GetBaseStats()[STAT_SCOUTING] = 500;
    EXPECT_EQ(hero.SightRadius(), 128);

    recordtest::MapWorld map;
    iPlayer owner(map.world, PAT_ANY, 0, 1);
    owner.Stats()[STAT_TRAVEL_BONUS] = 5;
    hero.Place(&owner, {1, 1}, cRandomFacing, random);
    EXPECT_LT(hero.GetFacing(), 8);
    EXPECT_FALSE(hero.IsOffMap());
    // The owner's travel bonus of 5 lifts 77 to 82. It is looked up through the owner, so it goes
    // away again when Reset clears the owner. The return to 77 also shows that this reset keeps
    // the army and the hero's own logistics.
    EXPECT_EQ(hero.MaxTravelPoints(), 82);
    hero.Reset(false, random);
    EXPECT_EQ(hero.GetOwner(), nullptr);
    EXPECT_TRUE(hero.IsOffMap());
    EXPECT_EQ(hero.MaxTravelPoints(), 77);
}

TEST(Hero, NewDayKeepsExtraSpellPointsAndPaysIncome)
{
    iHeroTemplate tmpl = KnightTemplate();
    tmpl.baseStats[STAT_KNOWLEDGE] = 3;
    tmpl.skills.PushBack({0, 0}); // Estates: 250 gold a day
    uint32_t random = 1;
    iHero hero(tmpl, random);
    recordtest::MapWorld map;
    iPlayer owner(map.world, PAT_ANY, 0, 1);
    hero.Place(&owner, {1, 1}, 0, random);
    // The maximum is 30 with knowledge 3, so 50 lies above it. The daily refresh may add points up
    // to the maximum but must not cut a surplus down to it.
    hero.SetSpellPoints(50);
    hero.SetTravelPoints(0);
    // Fields are source, stat, duration and amount. Stat -1 means there is no stat to undo when
    // the effect ends, so the expiry code must not use it as an index.
    hero.Effects().Add({1, -1, ED_DAY, 0});
    hero.Effects().Add({2, STAT_LUCK, ED_WEEK, 2});
    hero.NewDay();
    EXPECT_EQ(hero.GetSpellPoints(), 50);
    EXPECT_EQ(hero.GetTravelPoints(), hero.MaxTravelPoints());
    // Checked after exactly one NewDay; the later calls would pay Estates again.
    EXPECT_EQ(owner.Resources()[RES_GOLD], 250);
    ASSERT_EQ(hero.Effects().List().GetSize(), 1u); // the marker ended without touching a stat
    EXPECT_EQ(hero.GetStat(STAT_LUCK), 2);
    hero.SetSpellPoints(28);
    hero.NewDay();
    EXPECT_EQ(hero.GetSpellPoints(), 29); // one a day without Mysticism
    hero.SetSpellPoints(30);
    hero.NewDay();
    EXPECT_EQ(hero.GetSpellPoints(), 30);
    // The luck effect has outlived three daily refreshes; only the weekly one removes it and takes
    // its 2 points back.
    hero.NewWeek();
    EXPECT_EQ(hero.GetStat(STAT_LUCK), 0);
}

TEST(HeroRecord, KeepValuesLeaveTheTemplatesHero)
{
    World w;
    const iHeroTemplate tmpl = KnightTemplate();
    iHero hero(tmpl, w.random);
    // Both values were drawn at random when the hero was built, so they have to be noted before
    // Load to prove that it left them alone.
    const iArmy army = hero.Army();
    const int32_t experience = hero.GetExperience();
    Record keep;
    keep.facing = cRandomFacing;
    iDynBuffer in = keep.Bytes();
    ASSERT_TRUE(hero.Load(in, w.context, true));
    // Nothing left over means that Load consumed exactly the layout Bytes writes. A field added to
    // one side only would be caught here.
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(hero.GetOwner(), &w.red);
    EXPECT_FALSE(hero.IsOffMap());
    EXPECT_EQ(hero.GetLevel(), 1);
    EXPECT_EQ(hero.GetExperience(), experience);
    EXPECT_EQ(hero.Army(), army);
    EXPECT_EQ(hero.GetStat(STAT_ATTACK), 2);
    EXPECT_LT(hero.GetFacing(), 8);
    EXPECT_EQ(hero.GetTravelPoints(), hero.MaxTravelPoints());
    EXPECT_EQ(hero.GetSpellPoints(), hero.MaxSpellPoints());
    EXPECT_EQ(hero.GetPendingTarget(), cInvalidPoint); // the route end is the hero's cell: no route
}

// The first load starts from a handmade record that holds a random count and an id to be skipped,
// so its bytes are not compared. From the first save on, loading and saving must reproduce every
// byte.
TEST(HeroRecord, RoundTripGivesTheSameBytes)
{
    World w;
    const iHeroTemplate tmpl = KnightTemplate();
    Record full;
    full.owner = 2;
    full.routeEnd = {9, 0};
    full.level = 7;
    full.experience = 9000;
    full.skills = {{16, 2}, {0, 0}};
    // Slot -1 is the backpack, which accepts the same artifact twice. The two 4s and 0xF00 make
    // the three backpack entries checked below; the artifacts in slots 0 and 6 are worn and add
    // one attack each.
    full.artifacts = {{4, -1}, {4, -1}, {0, 0}, {5, 6}, {0xF00, -1}}; // slot 6 takes finger rings (kind 5)
    full.effects = {{cVisitEffectSource | 3, -1, ED_WEEK, 0}, {1, STAT_LOGISTICS, ED_WEEK, 5}};
    // 44 is the highest stat index a record may hold, since 45 is refused in the rejection test.
    // The negative value checks that the sign survives.
    full.stats = {{STAT_ATTACK, 4}, {STAT_KNOWLEDGE, 2}, {44, -3}};
    full.army.SetStack(0, 44, 12);
    full.army.SetStack(4, 3, 0); // a random count, drawn when read
    full.spellsPresent = 1;
    full.known = {3, 50, 7};
    full.cast = {7};
    full.spellPoints = 3;
    full.travelPoints = 0;
    full.notMoved = 0;
    iHero hero(tmpl, w.random);
    iDynBuffer in = full.Bytes();
    ASSERT_TRUE(hero.Load(in, w.context, true));
    EXPECT_EQ(hero.GetOwner(), &w.blue);
    EXPECT_EQ(hero.GetPendingTarget(), (iPoint{9, 0}));
    EXPECT_EQ(hero.Skills().GetLevel(16), 2);
    // Skill 16 at level 2 gives 30, and the weekly effect adds 5.
    EXPECT_EQ(hero.GetDerivedStats()[STAT_LOGISTICS], 30 + 5);
    EXPECT_EQ(hero.GetStat(STAT_ATTACK), 4 + 2); // each equipped artifact gives attack
    EXPECT_EQ(hero.Artifacts().Backpack().GetSize(), 3u);
    EXPECT_EQ(hero.SpellBook().Known().GetSize(), 2u); // id 50 is skipped
    EXPECT_GT(hero.Army()[4].count, 0);

    const std::vector<uint8_t> saved = Saved(hero);
    iHero again(tmpl, w.random);
    iDynBuffer reread;
    reread.Assign(saved.data() + 2, uint32_t(saved.size() - 2)); // the world reads the template id
    ASSERT_TRUE(again.Load(reread, w.context, true));
    EXPECT_EQ(Saved(again), saved);
    EXPECT_EQ(saved[0], 1); // the template id leads the record
    // The pool record of a hero that was reset.
    again.Reset(false, w.random);
    // Without an owner the hero belongs to the pool, so the record is loaded with the on-map flag
    // false. With true, the missing owner would make Load refuse it.
    const std::vector<uint8_t> pool = Saved(again);
    iHero pooled(tmpl, w.random);
    iDynBuffer poolIn;
    poolIn.Assign(pool.data() + 2, uint32_t(pool.size() - 2));
    ASSERT_TRUE(pooled.Load(poolIn, w.context, false));
    EXPECT_TRUE(pooled.IsOffMap());
    EXPECT_EQ(Saved(pooled), pool);
}

TEST(HeroRecord, AllZeroBaseStatsSurviveAReload)
{
    World w;
    const iHeroTemplate tmpl = KnightTemplate(); // attack 2
    Record zero;
    // One entry with value 0 makes the count 1, so Load replaces the template's stats, here attack
    // 2, with zeros. Save must likewise write at least one entry for a hero whose stats are all
    // zero.
    zero.stats = {{STAT_ATTACK, 0}};
    iHero hero(tmpl, w.random);
    iDynBuffer in = zero.Bytes();
    ASSERT_TRUE(hero.Load(in, w.context, true));
    EXPECT_TRUE(hero.GetBaseStats().IsZero());
    const std::vector<uint8_t> saved = Saved(hero);
    iHero again(tmpl, w.random);
    iDynBuffer reread;
    reread.Assign(saved.data() + 2, uint32_t(saved.size() - 2));
    ASSERT_TRUE(again.Load(reread, w.context, true));
    EXPECT_TRUE(again.GetBaseStats().IsZero()); // a count of 0 would have kept the template's attack
    EXPECT_EQ(Saved(again), saved);
}

TEST(HeroRecord, HostileRecordsAreRejectedAndTheHeroKept)
{
    // Each change starts from a Record that loads and spoils one thing, so a failure points to one
    // check. The on-map flag is false only for the pool hero.
    const struct
    {
        const char* what;
        std::function<void(Record&)> change;
        bool onMap = true;
    } cases[] = {
        {"no owner on the map", [](Record& r) { r.owner = 255; }},
        {"owner not a player", [](Record& r) { r.owner = 1; }},
        {"owner past the players", [](Record& r) { r.owner = 200; }},
        {"pool hero with an owner", [](Record& r) { r.owner = 0; }, false},
        {"off the map",
         [](Record& r) {
             // The map's last column is 9, which the round trip uses as a route end, so x = 10 is
             // the first cell outside.
             r.pos = {10, 0};
         }},
        {"route end off the map",
         [](Record& r) {
             r.routeEnd = {0, -1};
         }},
        {"facing 8", [](Record& r) { r.facing = 8; }},
        {"level past the signed range", [](Record& r) { r.level = 0x80000000u; }},
        {"skill 22",
         [](Record& r) {
             r.skills = {{22, 0}};
         }},
        {"skill level 3",
         [](Record& r) {
             r.skills = {{1, 3}};
         }},
        {"a skill twice",
         [](Record& r) {
             // The levels differ on purpose: the id alone makes it a duplicate.
             r.skills = {{1, 0}, {1, 1}};
         }},
        {"nine skills",
         [](Record& r) {
             r.skills = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
         }},
        {"unknown artifact",
         [](Record& r) {
             r.artifacts = {{10, -1}};
         }},
        {"slot 14",
         [](Record& r) {
             r.artifacts = {{0, 14}};
         }},
        {"slot -2",
         [](Record& r) {
             // Only -1 means the backpack; other negative slots are refused.
             r.artifacts = {{0, -2}};
         }},
        {"wrong slot kind",
         [](Record& r) {
             r.artifacts = {{1, 0}};
         }},
        {"a slot twice",
         [](Record& r) {
             // Unlike the backpack, a worn slot holds one artifact, so the second entry collides
             // with the first.
             r.artifacts = {{8, 10}, {8, 10}};
         }},
        {"effect stat 45",
         [](Record& r) {
             r.effects = {{1, 45, ED_DAY, 1}};
         }},
        {"effect stat -2",
         [](Record& r) {
             r.effects = {{1, -2, ED_DAY, 1}};
         }},
        {"effect duration 3",
         [](Record& r) {
             // The stat, also 3, is valid; the third value is the one at fault.
             r.effects = {{1, 3, 3, 1}};
         }},
        {"base stat 45",
         [](Record& r) {
             r.stats = {{45, 1}};
         }},
        {"army type 45", [](Record& r) { r.army.SetStack(2, 45, 1); }},
        {"cast spell 45", [](Record& r) { r.cast = {45}; }},
        {"cut short", [](Record& r) { r.notMoved = 0, r.spellsPresent = 1, r.known = {1, 2, 3, 4, 5, 6, 7, 8}; }},
    };
    for (const auto& test : cases) {
        World w;
        const iHeroTemplate tmpl = KnightTemplate();
        iHero hero(tmpl, w.random);
        const std::vector<uint8_t> before = Saved(hero);
        Record record;
        test.change(record);
        iDynBuffer in = record.Bytes();
        // Compared as string_view because comparing the char pointers would test addresses, not
        // text.
        if (std::string_view(test.what) == "cut short") {
            const std::vector<uint8_t> whole = Written(in);
            // After the known spells come 10 bytes: the cast count (1), spell points (4), travel
            // points (4) and the moved flag (1). Dropping 12 also removes the last of the eight
            // ids, so the data ends inside a list whose count promises more.
            in.Assign(whole.data(), uint32_t(whole.size() - 12));
        }
        // Taken after the hero is built, because construction draws too. Load has to finish all
        // its checks before it draws a facing or troop count, or changes the hero.
        const uint32_t random = w.random;
        EXPECT_FALSE(hero.Load(in, w.context, test.onMap)) << test.what;
        EXPECT_EQ(Saved(hero), before) << test.what;
        EXPECT_EQ(w.random, random) << test.what; // nothing drawn for a rejected record
    }
}

} // namespace
