// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the constant game tables and the resource set.
#include "world/GameTables.h"

#include <gtest/gtest.h>

namespace {

TEST(CreatureTable, NationsHoldSixLevelsInOrder)
{
    // Types 0 to 35 come in blocks of six, with nations and levels both counted from 1. Type 20,
    // for example, is nation 20 / 6 + 1 = 4 and level 20 % 6 + 1 = 3.
    for (int32_t type = 0; type < 36; ++type) {
        EXPECT_EQ(gCreatureDesc[type].nation, type / 6 + 1) << type;
        EXPECT_EQ(gCreatureDesc[type].level, type % 6 + 1) << type;
    }
    // The creatures after the six blocks belong to no nation, which is written as 0.
    for (int32_t type = 36; type < CREAT_COUNT; ++type)
        EXPECT_EQ(gCreatureDesc[type].nation, 0) << type;
}

TEST(CreatureTable, AbilitiesAndPrices)
{
    EXPECT_TRUE(gCreatureDesc[20].abilities & CA_UNLIMITED_RETALIATION); // Griffin
    const uint32_t allSchools = CA_IMMUNE_AIR | CA_IMMUNE_EARTH | CA_IMMUNE_FIRE | CA_IMMUNE_WATER;
    // Compared with the whole mask, because a plain test of the AND would pass with just one of
    // the four bits set.
    EXPECT_EQ(gCreatureDesc[23].abilities & allSchools, allSchools); // Black Dragon
    EXPECT_EQ(gCreatureDesc[17].cost[RES_GOLD], 5000);               // Titan
    EXPECT_EQ(gCreatureDesc[17].cost[RES_GEMS], 2);
    EXPECT_EQ(2 * gCreatureDesc[17].value + gCreatureDesc[0].value, 2 * 6950 + 15);
    for (const iCreatureDesc& c : gCreatureDesc)
        EXPECT_LE(c.minDamage, c.maxDamage);
}

TEST(BuildingTable, GrowthBonusesCopyTheDwellingsGrowth)
{
    const struct
    {
        // The growths are written out as numbers, so a changed growth in the table must be changed
        // here too.
        int32_t id;
        int32_t growth;
    } cases[] = {{56, 10}, {57, 10}, {58, 8}, {59, 18}, {60, 8}, {61, 18}, {65, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(gBuildingDesc[c.id].param2, c.growth) << c.id;
}

TEST(BuildingTable, SizesAndNations)
{
    // A building exists when both masks have its bit: bit n of sizeMask for size n, and bit n of
    // nationMask for nation n.
    const auto exists = [](int32_t id, int32_t size, int32_t nation) {
        return (gBuildingDesc[id].sizeMask & (1 << size)) && (gBuildingDesc[id].nationMask & (1 << nation));
    };
    for (int32_t nation = 0; nation < 6; ++nation) {
        // Buildings 44 and 45 exclude each other: size 1 has neither, size 2 has 44 and size 3 has
        // 45.
        EXPECT_FALSE(exists(44, 1, nation) || exists(45, 1, nation));
        EXPECT_TRUE(exists(44, 2, nation) && !exists(45, 2, nation));
        EXPECT_TRUE(exists(45, 3, nation) && !exists(44, 3, nation));
        for (int32_t size = 1; size <= 3; ++size) {
            const bool onlyLargeMagic = size == 3 && (nation == 2 || nation == 3);
            EXPECT_EQ(exists(40, size, nation), onlyLargeMagic);
            EXPECT_EQ(exists(41, size, nation), onlyLargeMagic);
        }
    }
    // A prerequisite is a building index, or -1 for none.
    for (const iBuildingDesc& b : gBuildingDesc)
        for (int32_t pre : b.prerequisites)
            EXPECT_TRUE(pre >= -1 && pre < BLD_COUNT);
}

TEST(StartingResources, ByControllerAndDifficulty)
{
    // False stands for a human and true for a computer player; at difficulty 4 the human starts
    // with nothing.
    EXPECT_EQ(StartingResources(false, 4), iResourceSet{});
    EXPECT_EQ(StartingResources(true, 4)[RES_GOLD], 50000);
    EXPECT_EQ(StartingResources(false, 0)[RES_ORE], 30);
    EXPECT_EQ(gHeroFlagOffsets[4][0].dx, 32);
    EXPECT_EQ(gHeroFlagOffsets[7][8].dx, 26);
}

TEST(ResourceSet, TimesAffordable)
{
    iResourceSet stock{{1000, 5, 0, 0, 0, 0, 0}};
    // The scarcest resource decides: 1000 / 300 gives 3 and 5 / 2 gives 2, so the answer is 2.
    EXPECT_EQ(iResourceSet::TimesAffordable(stock, iResourceSet{{300, 2, 0, 0, 0, 0, 0}}), 2);
    EXPECT_EQ(iResourceSet::TimesAffordable(stock, iResourceSet{{300, 6, 0, 0, 0, 0, 0}}), 0);
    // An empty price gives 0, not an endless number, and its zero entries must not be divided by.
    EXPECT_EQ(iResourceSet::TimesAffordable(stock, iResourceSet{}), 0);
    stock.Clear();
    EXPECT_EQ(stock, iResourceSet{});
}

} // namespace
