// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the army of seven stacks and the random choices the rules share.
#include "world/iArmy.h"

#include "shell/RandomUpTo.h"
#include "world/GameTables.h"
#include "world/GuardSize.h"
#include "world/SpellTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Creature types by what the tests need of them.
constexpr int32_t cPeasant = 0;   // level 1, nation 1, growth 22, speed 3
constexpr int32_t cArcher = 1;    // nation 1
constexpr int32_t cGoblin = 6;    // nation 2
constexpr int32_t cHalfling = 12; // nation 3
constexpr int32_t cSkeleton = 30; // nation 6, the undead
constexpr int32_t cZombie = 31;
constexpr int32_t cVampire = 32;
constexpr int32_t cNeutral = 36;

// Fills the slots from 0 in list order. A {-1, 0} entry leaves a gap, and slots past the end of
// the list stay empty, so a list may hold at most seven stacks.
iArmy Army(std::initializer_list<iArmyStack> stacks)
{
    iArmy army;
    int32_t slot = 0;
    for (const iArmyStack& s : stacks)
        army.SetStack(slot++, s.type, s.count);
    return army;
}

TEST(Army, NewArmyIsEmpty)
{
    iArmy army;
    EXPECT_TRUE(army.IsEmpty());
    for (const iArmyStack& s : army)
        EXPECT_EQ(s, (iArmyStack{-1, 0}));
    army.SetStack(3, cPeasant, 5);
    EXPECT_FALSE(army.IsEmpty());
    army.ResetSlot(3);
    EXPECT_TRUE(army.IsEmpty());
}

TEST(Army, AddCreaturesJoinsTheStackOfItsTypeBeforeAnEmptySlot)
{
    // Slot 1 is a gap and slot 6 is past the list. The skeletons must join slot 5 although slot 1
    // is free and comes earlier; the zombies then take slot 1 and the vampires slot 6, which fills
    // the army.
    iArmy army = Army({{cPeasant, 1}, {-1, 0}, {cGoblin, 1}, {cArcher, 1}, {cHalfling, 1}, {cSkeleton, 10}});
    EXPECT_TRUE(army.AddCreatures(cSkeleton, 5));
    EXPECT_EQ(army[5].count, 15);
    EXPECT_TRUE(army[1].IsEmpty());
    EXPECT_TRUE(army.AddCreatures(cZombie, 2));
    EXPECT_EQ(army[1], (iArmyStack{cZombie, 2}));
    EXPECT_TRUE(army.AddCreatures(cVampire, 2));
    EXPECT_EQ(army[6], (iArmyStack{cVampire, 2}));
    const iArmy full = army;
    EXPECT_FALSE(army.AddCreatures(cNeutral, 1));
    // A refused addition leaves every slot as it was.
    EXPECT_EQ(army, full);
}

TEST(Army, AddingSaturatesTheCount)
{
    iArmy army = Army({{cPeasant, cMaxStackCount - 1}});
    // The surplus creatures are dropped and the call still reports success, so a true result does
    // not mean that all 100 were added.
    EXPECT_TRUE(army.AddCreatures(cPeasant, 100));
    EXPECT_EQ(army[0].count, cMaxStackCount);
}

TEST(Army, HasRoomFor)
{
    iArmy full = Army({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
    EXPECT_FALSE(full.HasRoomFor(cNeutral));
    EXPECT_TRUE(full.HasRoomFor(6)); // held in slot 6
    full.ResetSlot(2);
    EXPECT_TRUE(full.HasRoomFor(cNeutral));
}

TEST(Army, MergeSameTypesAddsLaterStacksToTheFirst)
{
    // Slot 0 collects 3 + 4 + 5 = 12 peasants and slot 1 collects 1 + 2 = 3 goblins; the later
    // slots become empty. The second call returns false because no type is held twice any more.
    iArmy army = Army({{cPeasant, 3}, {cGoblin, 1}, {cPeasant, 4}, {-1, 0}, {cGoblin, 2}, {cPeasant, 5}});
    EXPECT_TRUE(army.MergeSameTypes());
    EXPECT_EQ(army, Army({{cPeasant, 12}, {cGoblin, 3}}));
    EXPECT_FALSE(army.MergeSameTypes());
}

TEST(Army, StrengthIsSixtyFourBits)
{
    EXPECT_EQ(iArmy().Strength(), 0);
    const int64_t dragon = gCreatureDesc[23].value;
    // The same type in two slots counts twice, without a merge. The expected product is widened to
    // 64 bits before it is multiplied.
    iArmy army = Army({{23, cMaxStackCount}, {cPeasant, 2}, {23, cMaxStackCount}});
    EXPECT_EQ(army.Strength(), 2 * int64_t{cMaxStackCount} * dragon + 2 * gCreatureDesc[cPeasant].value);
}

TEST(Army, SlowestSpeedIsCappedAt21)
{
    // With no stack to lower it, the result stays at the cap.
    EXPECT_EQ(iArmy().SlowestSpeed(), 21);
    EXPECT_EQ(Army({{29, 1}}).SlowestSpeed(), gCreatureDesc[29].speed);
    // The gap has type -1, which is no index into gCreatureDesc, so the search has to skip it.
    EXPECT_EQ(Army({{29, 1}, {-1, 0}, {cPeasant, 9}}).SlowestSpeed(), gCreatureDesc[cPeasant].speed);
    for (const iCreatureDesc& desc : gCreatureDesc)
        EXPECT_LE(desc.speed, 21); // the cap holds for every creature of the table
}

TEST(Army, StrongestCheapestAndWeakest)
{
    const iArmy empty;
    EXPECT_EQ(empty.StrongestType(), -1);
    EXPECT_EQ(empty.CheapestStack(), -1);
    EXPECT_EQ(empty.WeakestStack(), -1);

    // Peasant value 15, Goblin 33, Archer 140.
    const iArmy army = Army({{-1, 0}, {cGoblin, 10}, {cArcher, 1}, {cPeasant, 100}, {cArcher, 2}});
    // StrongestType answers a creature type, while CheapestStack and WeakestStack answer a slot.
    // The first two compare the value of one creature, the last compares count times value.
    EXPECT_EQ(army.StrongestType(), cArcher);
    EXPECT_EQ(army.CheapestStack(), 3);
    EXPECT_EQ(army.WeakestStack(), 2); // 140 against 330, 1500 and 280
    // Ties go to the earliest slot.
    EXPECT_EQ(Army({{cArcher, 1}, {cPeasant, 1}, {cPeasant, 1}}).CheapestStack(), 1);
    // The stacks are worth 30, 15 and 15, so slots 1 and 2 tie.
    EXPECT_EQ(Army({{cPeasant, 2}, {cPeasant, 1}, {cPeasant, 1}}).WeakestStack(), 1);
}

// One nation gives 1, two give 0 and three give -1; an army without stacks is treated like one
// nation. The neutral creature counts as a nation of its own beside the peasant. Three undead
// types share one nation yet give 0, one less than the living.
TEST(Army, MoraleModifierByNations)
{
    const struct
    {
        iArmy army;
        int32_t morale;
    } cases[] = {
        {iArmy(), 1},
        {Army({{cPeasant, 1}, {cArcher, 1}}), 1},
        {Army({{cNeutral, 1}, {cPeasant, 1}}), 0},
        {Army({{cSkeleton, 1}, {cZombie, 1}, {cVampire, 1}}), 0},
        {Army({{cPeasant, 1}, {cGoblin, 1}, {cHalfling, 1}}), -1},
        {Army({{cPeasant, 1}, {cGoblin, 1}, {cHalfling, 1}, {cSkeleton, 1}}), -3},
        {Army({{cPeasant, 1}, {cGoblin, 1}, {cHalfling, 1}, {18, 1}, {24, 1}, {cNeutral, 1}}), -3},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].army.MoraleModifier(), cases[i].morale) << i;
}

TEST(ArmyStack, GrowByLevelAndSize)
{
    // 10 / 4 is 2.5, rounded up to 3 new creatures, hence 13.
    iArmyStack small{cPeasant, 10}; // below twice the growth of 22: divisor 9 / 2 = 4
    small.Grow(1);
    EXPECT_EQ(small.count, 13);
    iArmyStack large{cPeasant, 100}; // divisor 9, rounded up
    // 100 / 9 is 11.1, rounded up to 12.
    large.Grow(1);
    EXPECT_EQ(large.count, 112);
    iArmyStack twice{cPeasant, 100};
    // The second step grows the result of the first: 112 / 9 is 12.4, rounded up to 13. Growth
    // compounds and is not a multiple of the first step.
    twice.Grow(2);
    EXPECT_EQ(twice.count, 112 + 13);
    iArmyStack none{cPeasant, 0};
    none.Grow(5);
    EXPECT_EQ(none.count, 0);
    iArmyStack still{cPeasant, 10};
    still.Grow(0);
    EXPECT_EQ(still.count, 10);
    iArmyStack huge{cPeasant, cMaxStackCount - 5};
    huge.Grow(3);
    EXPECT_EQ(huge.count, cMaxStackCount);
}

TEST(GuardSize, EveryCreatureGetsACountWorthItsLevelsBounds)
{
    // Total creature value of a guard, by level 1 to 6.
    constexpr int32_t cLow[6] = {750, 1000, 1500, 2000, 3000, 10000};
    constexpr int32_t cHigh[6] = {1500, 2000, 3000, 4000, 6000, 25000};
    for (int32_t type = 0; type < CREAT_COUNT; ++type) {
        const iCreatureDesc& desc = gCreatureDesc[type];
        // Integer division turns the value bounds into counts. A peasant of level 1 and value 15
        // gets 750 / 15 = 50 and 1500 / 15 = 100, so its guards number 50 to 99.
        const int32_t low = cLow[desc.level - 1] / desc.value;
        const int32_t high = cHigh[desc.level - 1] / desc.value;
        for (uint32_t seed : {1u, 99u, 123456u}) {
            uint32_t random = seed;
            const int32_t count = GuardSize(random, type);
            // For a creature worth more than the lower bound the division gives 0, but a guard
            // never has fewer than one creature.
            EXPECT_GE(count, std::max(1, low)) << type;
            // The upper bound is exclusive. When both bounds divide to the same count, low + 1
            // leaves low as the only answer.
            EXPECT_LT(count, std::max(high, low + 1)) << type;
            // One draw of the range between the bounds, none when there is no range.
            uint32_t once = seed;
            if (high > low) {
                EXPECT_EQ(count, low + RandomUpTo(once, high - low)) << type;
            }
            // Equal generator states show that GuardSize drew exactly as often as the replay on
            // the copy, so later random results stay in step.
            EXPECT_EQ(random, once) << type;
        }
    }
}

// A stack with a type and count 0 is a request for a guard-sized count. The gap of type -1 and the
// archers with a count of their own must come through unchanged.
TEST(ArmyStack, FillEmptyCountOnlyForATypeWithoutCount)
{
    uint32_t random = 7;
    iArmy army = Army({{cPeasant, 0}, {-1, 0}, {cArcher, 3}, {cGoblin, 0}});
    army.FillEmptyCounts(random);
    EXPECT_GE(army[0].count, 50); // value 15: 750 / 15 to 1500 / 15
    EXPECT_LT(army[0].count, 100);
    EXPECT_EQ(army[1], (iArmyStack{-1, 0}));
    EXPECT_EQ(army[2].count, 3);
    EXPECT_GT(army[3].count, 0);
    // Slot order: the same seed repeats the same counts.
    uint32_t again = 7;
    iArmy second = Army({{cPeasant, 0}, {-1, 0}, {cArcher, 3}, {cGoblin, 0}});
    second.FillEmptyCounts(again);
    EXPECT_EQ(second, army);
    EXPECT_EQ(again, random);
}

TEST(WeightedPick, DrawsOnlyWhenThereIsWeight)
{
    uint32_t random = 1;
    const uint8_t none[] = {0, 0};
    EXPECT_EQ(WeightedPick(random, none), -1);
    EXPECT_EQ(WeightedPick(random, {}), -1);
    // A sum of zero must leave the generator untouched.
    EXPECT_EQ(random, 1u);
    const uint8_t last[] = {0, 0, 5};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(WeightedPick(random, last), 2);
    // A draw is made even when only one index can win.
    EXPECT_NE(random, 1u);
    // The draw follows the generator: r = RandomUpTo(sum), first index whose running sum passes r.
    const uint8_t weights[] = {3, 0, 250, 2};
    // The running sums are 3, 3, 253 and 255. A draw of 2 picks index 0, 3 picks index 2 because
    // the zero weight of index 1 adds nothing, and 253 picks index 3.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        uint32_t a = seed;
        uint32_t b = seed;
        const int32_t r = RandomUpTo(b, 255);
        const int32_t expected = r < 3 ? 0 : r < 253 ? 2 : 3;
        EXPECT_EQ(WeightedPick(a, weights), expected) << seed;
    }
}

TEST(PickRandomSpells, MasksAndMaximum)
{
    // The filter packs three bit masks: the kind of spell in the low byte, the levels from bit 8
    // and the schools from bit 16. Levels are stored from 0, so bit 0 of the level mask selects
    // the spells whose level field is 0.
    constexpr uint32_t cLevel1AllSchools = 0x03 | 0x01 << 8 | 0x0F << 16;
    int32_t level1 = 0;
    for (const iSpellDesc& desc : gSpellDesc)
        level1 += desc.level == 0;
    uint32_t random = 3;
    iDynArray<uint16_t> all;
    // A maximum of 0 means no limit: every matching spell is added and nothing is drawn.
    EXPECT_EQ(PickRandomSpells(random, all, cLevel1AllSchools, 0), level1);
    EXPECT_EQ(random, 3u);
    for (uint16_t id : all)
        EXPECT_EQ(gSpellDesc[id].level, 0);

    iDynArray<uint16_t> one;
    EXPECT_EQ(PickRandomSpells(random, one, cLevel1AllSchools, 1), 1);
    EXPECT_NE(all.Find(one[0]), -1);

    // Only map spells of level 2 in earth: Visions.
    iDynArray<uint16_t> visions;
    // The maximum of 3 is only a ceiling; one spell matches, so one is added.
    EXPECT_EQ(PickRandomSpells(random, visions, 0x01 | 0x02 << 8 | 0x02 << 16, 3), 1);
    EXPECT_EQ(visions[0], 15);
    iDynArray<uint16_t> nothing;
    // The level mask is 0 here, so no spell can match, whatever its kind or school.
    EXPECT_EQ(PickRandomSpells(random, nothing, 0x03 | 0x0F << 16, 1), 0);
}

TEST(RandomStartExperience, FiftyTo149)
{
    uint32_t random = 11;
    for (int i = 0; i < 500; ++i) {
        const int32_t e = RandomStartExperience(random);
        // Both ends belong to the range, which makes 100 possible values.
        EXPECT_GE(e, 50);
        EXPECT_LE(e, 149);
    }
}

TEST(FormatTimestamp, DateAndTime)
{
    // 369 years of 365 days plus 89 leap days make 134774 days, each of 1440 minutes.
    constexpr uint32_t cUnixEpoch = 134774u * 1440u; // minutes from 1601 to 1970
    EXPECT_EQ(FormatTimestamp(0, false), iString(u"1 Jan 1601"));
    EXPECT_EQ(FormatTimestamp(cUnixEpoch, true), iString(u"1 Jan 1970 (0:00)"));
    // 29 February 2024, 13:05.
    const uint32_t leap = cUnixEpoch + 19782u * 1440u + 13u * 60u + 5u;
    // Day 19723 after the epoch is 1 January 2024, and 59 days later it is 29 February.
    EXPECT_EQ(FormatTimestamp(leap, true), iString(u"29 Feb 2024 (13:05)"));
    // Eleven hours after 13:05 is 0:05 on the next day, so the date has to roll over from the leap
    // day into March.
    EXPECT_EQ(FormatTimestamp(leap + 11u * 60u, false), iString(u"1 Mar 2024"));
}

} // namespace
