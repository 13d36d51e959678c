// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the constant spell table and the debug listings of armies and resources.
#include "world/SpellTable.h"
#include "world/iArmy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the constant spell table row by row, then the text that the two dump functions write to
// stderr. The table test counts spells per school as it goes and compares the totals at the end.
// The dump test captures stderr around each call and searches the text for fragments.
TEST(SpellTable, KindsLevelsAndSchools)
{
    int32_t perSchool[SPELL_SCHOOL_COUNT] = {};
    for (int32_t id = 0; id < SPELL_COUNT; ++id) {
        const iSpellDesc& desc = gSpellDesc[id];
        EXPECT_EQ(desc.kind, id == 15 || id == 19 ? SPK_MAP : SPK_BATTLE) << id; // Visions and Town Portal
        EXPECT_LT(desc.level, SPELL_LEVEL_COUNT) << id;
        // The school indexes perSchool on the next line, so a bad value must stop the test before
        // it writes past the array.
        ASSERT_LT(desc.school, SPELL_SCHOOL_COUNT) << id;
        ++perSchool[desc.school];
        EXPECT_EQ(desc.rows[0].targetFlags, desc.rows[1].targetFlags) << id; // no mastery plays as basic
        EXPECT_EQ(desc.rows[0].param1, desc.rows[1].param1) << id;
    }
    EXPECT_EQ(perSchool[SPS_AIR], 12);
    EXPECT_EQ(perSchool[SPS_EARTH], 10);
    EXPECT_EQ(perSchool[SPS_FIRE], 12);
    EXPECT_EQ(perSchool[SPS_WATER], 11);
    EXPECT_EQ(gSpellDesc[25].rows[3].param1, 0); // Blind at expert: no retaliation
    EXPECT_EQ(gSpellDesc[32].cost, 30);          // Armageddon
    EXPECT_EQ(gSpellDesc[42].effect, 20);        // Anti-Magic
    EXPECT_EQ(gSpellDesc[0].effect, cNoSpellEffect);
}

TEST(DebugDumps, ArmyAndResources)
{
    iArmy army;
    // Slot index 2 is printed as Slot 3, and the power is 30 * 15 = 450.
    army.SetStack(2, 0, 30); // Peasants: value 15, speed 3
    // Capture has to start before the dump and is ended by fetching the text, so each dump needs
    // its own pair of calls.
    testing::internal::CaptureStderr();
    DumpArmy(army, iString(u"Guards"));
    const std::string dump = testing::internal::GetCapturedStderr();
    EXPECT_NE(dump.find("\nGuards\n----------------------\n\tSlot 3: 30 "), std::string::npos) << dump;
    EXPECT_NE(dump.find(" (Power: 450, Speed: 3)\n\n"), std::string::npos) << dump;

    iResourceSet resources;
    resources[RES_ORE] = 7;
    testing::internal::CaptureStderr();
    DumpResources(resources, false);
    const std::string some = testing::internal::GetCapturedStderr();
    EXPECT_NE(some.find(": 7, \n"), std::string::npos) << some;
    // With false, resources of amount zero are left out, so only the ore shows.
    EXPECT_EQ(some.find(": 0, "), std::string::npos) << some;
    testing::internal::CaptureStderr();
    DumpResources(resources, true);
    const std::string all = testing::internal::GetCapturedStderr();
    size_t fields = 0;
    // Each field ends in a comma and a space, so counting those counts the fields, zero amounts
    // included.
    for (size_t at = all.find(", "); at != std::string::npos; at = all.find(", ", at + 1))
        ++fields;
    EXPECT_EQ(fields, 7u);
}

} // namespace
