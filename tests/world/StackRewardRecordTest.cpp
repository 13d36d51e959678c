// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the stack, army, reward list and visitor list records.
#include "world/VisitorLists.h"
#include "world/iArmy.h"
#include "world/iReward.h"

#include "shell/iDynBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the byte layout of the stack, army, reward and visitor records, and how their readers
// treat bad input. Bytes builds a stream from literal values and Written copies a stream's content
// out for comparison. Writing and reading share one position in a buffer, so a test rewinds with
// SetPos before it reads back what it wrote. The rejection tests put something recognisable in the
// target first, to show that a failed read of an army or reward list leaves it as it was.
iDynBuffer Bytes(std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> data(bytes);
    iDynBuffer stream;
    stream.Assign(data.data(), static_cast<uint32_t>(data.size()));
    return stream;
}

std::vector<uint8_t> Written(const iDynBuffer& stream)
{
    // Takes everything up to the size, wherever the position stands, so it also works on a stream
    // that was just read.
    return {stream.GetData(), stream.GetData() + stream.GetSize()};
}

TEST(StackRecord, EmptySlotAndRoundTrip)
{
    // The type is a signed 16-bit value, so FF FF is -1, the empty slot; the four bytes after it
    // are the count.
    iDynBuffer empty = Bytes({0xFF, 0xFF, 0, 0, 0, 0});
    // Starts with other values so that the read must overwrite both fields.
    iArmyStack stack{5, 5};
    ASSERT_TRUE(ReadArmyStack(empty, stack));
    EXPECT_EQ(stack, (iArmyStack{-1, 0}));

    iDynBuffer out;
    WriteArmyStack(out, {17, 123456});
    // Low byte first: 123456 is 0x0001E240, written as 40 E2 01 00.
    EXPECT_EQ(Written(out), (std::vector<uint8_t>{17, 0, 0x40, 0xE2, 0x01, 0}));
    out.SetPos(0);
    ASSERT_TRUE(ReadArmyStack(out, stack));
    EXPECT_EQ(stack, (iArmyStack{17, 123456}));
}

TEST(ArmyRecord, RoundTripGivesTheSameBytes)
{
    iArmy army;
    army.SetStack(0, 44, 1);
    army.SetStack(3, 0, cMaxStackCount);
    army.SetStack(6, 12, 0); // a map's random guard size stays open
    iDynBuffer out;
    WriteArmy(out, army);
    // All seven slots are written, empty ones too: 7 * 6 bytes = 42.
    ASSERT_EQ(out.GetSize(), 42u);
    out.SetPos(0);
    iArmy read;
    ASSERT_TRUE(ReadArmy(out, read));
    EXPECT_EQ(read, army);
    iDynBuffer again;
    WriteArmy(again, read);
    EXPECT_EQ(Written(again), Written(out));
}

TEST(ArmyRecord, HostileStacksAreRejectedAndTheArmyKept)
{
    const struct
    {
        const char* what;
        int16_t type;
        uint32_t count;
    } cases[] = {
        {"type past the table", 45, 1},
        {"type below -1", -2, 1},
        {"random creature code", 0x0F00, 0},
        {"count past the signed range", 3, 0x80000000u},
    };
    for (const auto& c : cases) {
        iArmy good;
        good.SetStack(0, 3, 3);
        iDynBuffer out;
        WriteArmy(out, good);
        // Slot 4 starts at byte 24, as each stack takes 6 bytes. The four slots before it are
        // valid, so the reader meets the bad one only after good data.
        out.SetPos(4 * 6);
        out.WriteValue(c.type);
        out.WriteValue(c.count);
        out.SetPos(0);
        iArmy target;
        // Differs from the army in the stream, so even a partly stored read would show.
        target.SetStack(1, 2, 2);
        const iArmy before = target;
        EXPECT_FALSE(ReadArmy(out, target)) << c.what;
        EXPECT_EQ(target, before) << c.what;
    }
    // The first stack is whole; the second ends after its type.
    iDynBuffer truncated = Bytes({1, 0, 1, 0, 0, 0, 2, 0});
    iArmy target;
    EXPECT_FALSE(ReadArmy(truncated, target));
    EXPECT_TRUE(target.IsEmpty());
}

TEST(RewardList, EmptyListIsTwoZeroBytesAndReplacesOldItems)
{
    iDynBuffer out;
    ASSERT_TRUE(WriteRewardList(out, {}));
    EXPECT_EQ(Written(out), (std::vector<uint8_t>{0, 0}));
    out.SetPos(0);
    iRewardList list;
    // This old item must be gone after the read: a reward list is replaced, not appended to.
    list.PushBack({RIT_EXPERIENCE, 0, 500});
    ASSERT_TRUE(ReadRewardList(out, list));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RewardList, RoundTrip)
{
    iRewardList list;
    list.PushBack({RIT_RESOURCE, 6, -20});
    list.PushBack({RIT_ARTIFACT, 0xF00, 0});
    list.PushBack({RIT_SPELL, 44, 0});
    list.PushBack({RIT_CREATURES, 44, 7});
    list.PushBack({RIT_PRIMARY_SKILL, 3, 2});
    iDynBuffer out;
    ASSERT_TRUE(WriteRewardList(out, list));
    // A two-byte count, then 9 bytes per item: one for the type and four each for parameter and
    // amount.
    EXPECT_EQ(out.GetSize(), 2u + 5 * 9);
    out.SetPos(0);
    iRewardList read;
    ASSERT_TRUE(ReadRewardList(out, read));
    ASSERT_EQ(read.GetSize(), list.GetSize());
    for (uint32_t i = 0; i < list.GetSize(); ++i)
        EXPECT_EQ(read[i], list[i]) << i;
}

TEST(RewardList, HostileItemsAreRejectedAndTheListKept)
{
    const struct
    {
        const char* what;
        uint8_t type;
        uint32_t parameter;
        uint32_t amount;
    } cases[] = {
        {"type past the last", RIT_COUNT, 0, 0},
        {"resource 7", RIT_RESOURCE, 7, 1},
        {"negative resource", RIT_RESOURCE, 0xFFFFFFFF, 1},
        {"primary skill 4", RIT_PRIMARY_SKILL, 4, 1},
        {"creature 45", RIT_CREATURES, 45, 1},
        {"negative creature count", RIT_CREATURES, 3, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        iDynBuffer out;
        out.WriteValue(uint16_t{2});
        // Item 0 is valid and item 1 is the bad one, so a reader that stored items as it went
        // would be caught.
        for (int i = 0; i < 2; ++i) {
            // The width of each value written sets the layout, hence the explicit one-byte and
            // unsigned types.
            out.WriteValue(i == 0 ? uint8_t{RIT_EXPERIENCE} : c.type);
            out.WriteValue(i == 0 ? 0u : c.parameter);
            out.WriteValue(i == 0 ? 100u : c.amount);
        }
        out.SetPos(0);
        iRewardList list;
        list.PushBack({RIT_LUCK, 0, 1});
        EXPECT_FALSE(ReadRewardList(out, list)) << c.what;
        ASSERT_EQ(list.GetSize(), 1u) << c.what;
        EXPECT_EQ(list[0], (iReward{RIT_LUCK, 0, 1})) << c.what;
    }
    // The count claims 65535 items but the bytes hold just one.
    iDynBuffer huge = Bytes({0xFF, 0xFF, 1, 0, 0, 0, 0, 5, 0, 0, 0});
    iRewardList list;
    EXPECT_FALSE(ReadRewardList(huge, list));
}

TEST(VisitorLists, RoundTripAndLimits)
{
    iDynArray<uint16_t> heroes;
    heroes.PushBack(3);
    heroes.PushBack(0);
    iDynArray<int32_t> players;
    players.PushBack(5);
    players.PushBack(1);
    iDynBuffer out;
    ASSERT_TRUE(WriteVisitorList(out, heroes));
    ASSERT_TRUE(WritePlayerList(out, players));
    // The visitor list uses two bytes for its count and for each hero; the player list uses one
    // byte for each.
    EXPECT_EQ(Written(out), (std::vector<uint8_t>{2, 0, 3, 0, 0, 0, 2, 5, 1}));

    out.SetPos(0);
    iDynArray<uint16_t> readHeroes;
    readHeroes.PushBack(7);
    iDynArray<int32_t> readPlayers;
    ASSERT_TRUE(ReadVisitorList(out, readHeroes, 8));
    // The mask has one bit per player: 0x22 is bits 1 and 5, the two players in the list.
    ASSERT_TRUE(ReadPlayerList(out, readPlayers, 0x22));
    EXPECT_EQ(readHeroes.GetSize(), 3u); // appended
    // Index 0 still holds the old 7, so the first hero read is at index 1.
    EXPECT_EQ(readHeroes[1], 3);
    ASSERT_EQ(readPlayers.GetSize(), 2u);
    EXPECT_EQ(readPlayers[0], 5);

    out.SetPos(0);
    iDynArray<uint16_t> tooFew;
    // The limit is exclusive, so 3 passes under a limit of 8 but not under 3.
    EXPECT_FALSE(ReadVisitorList(out, tooFew, 3)); // hero 3 is not in a pool of three
    EXPECT_TRUE(tooFew.IsEmpty());
    // The player list begins after the visitor list's 2 + 2 * 2 = 6 bytes.
    out.SetPos(6);
    iDynArray<int32_t> strangers;
    EXPECT_FALSE(ReadPlayerList(out, strangers, 0x20)); // player 1 does not take part
    // Claims three heroes and holds one.
    iDynBuffer truncated = Bytes({3, 0, 1, 0});
    EXPECT_FALSE(ReadVisitorList(truncated, tooFew, 100));
}

} // namespace
