// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the memory stream: growth, all-or-nothing reads, the file-body encodings and hostile counts.
#include "shell/iDynBuffer.h"

#include "kdmlib/iString.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const iDynBuffer& buffer)
{
    return {buffer.GetData(), buffer.GetData() + buffer.GetSize()};
}

iDynBuffer Loaded(const std::vector<uint8_t>& bytes)
{
    iDynBuffer buffer;
    buffer.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return buffer;
}

TEST(iDynBuffer, ConstructionAndReset)
{
    iDynBuffer empty;
    EXPECT_EQ(empty.GetCapacity(), 0u);
    EXPECT_EQ(empty.GetStep(), 512u);

    iDynBuffer sized(100, 64);
    EXPECT_EQ(sized.GetCapacity(), 100u);
    EXPECT_EQ(sized.GetStep(), 64u);
    EXPECT_EQ(sized.GetPos(), 0u);
    EXPECT_EQ(sized.GetSize(), 0u);

    sized.Reset(0, 0);
    EXPECT_EQ(sized.GetCapacity(), 0u);
    EXPECT_EQ(sized.GetStep(), 512u);

    sized.Reset(8, 16);
    EXPECT_EQ(sized.GetCapacity(), 8u);
    EXPECT_EQ(sized.GetStep(), 16u);
    sized.Free();
    EXPECT_EQ(sized.GetCapacity(), 0u);
    EXPECT_EQ(sized.GetStep(), 16u);
}

// A loader may keep only a part of what it read (the body behind a header) or copy bytes within one stream.
TEST(iDynBuffer, ItsOwnBytesCanBeAssignedAndWritten)
{
    iDynBuffer buffer = Loaded({1, 2, 3, 4, 5, 6});
    buffer.SetPos(3);
    buffer.Assign(buffer.GetData() + 2, 3);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{3, 4, 5}));
    EXPECT_EQ(buffer.GetCapacity(), 3u);
    EXPECT_EQ(buffer.GetPos(), 0u);

    // A write of the stream's own bytes, overlapping where they land and growing the block.
    buffer.SetPos(1);
    EXPECT_EQ(buffer.Write(buffer.GetData(), 3, 1), 3u);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{3, 3, 4, 5}));
    buffer.SetPos(4);
    buffer.Write(buffer.GetData(), 4, 1);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{3, 3, 4, 5, 3, 3, 4, 5}));
}

TEST(iDynBuffer, ReadsAreAllOrNothing)
{
    iDynBuffer buffer(10, 0);
    buffer.SetPos(8);
    int32_t value = 0x55;
    EXPECT_EQ(buffer.Read(&value, 1, 4), 0u);
    EXPECT_EQ(buffer.GetPos(), 8u);
    EXPECT_EQ(value, 0x55);
    EXPECT_TRUE(buffer.HasReadError());

    uint16_t half = 7;
    EXPECT_TRUE(buffer.ReadU16(half));
    EXPECT_EQ(half, 0); // never written: zero
    EXPECT_EQ(buffer.GetPos(), 10u);
    uint8_t byte = 0;
    EXPECT_FALSE(buffer.ReadU8(byte));
    EXPECT_EQ(buffer.GetPos(), 10u);
    // The flag stays set after later reads succeed; a new body clears it.
    buffer.SetPos(0);
    EXPECT_TRUE(buffer.ReadU8(byte));
    EXPECT_TRUE(buffer.HasReadError());
    buffer.Reset(4, 0);
    EXPECT_FALSE(buffer.HasReadError());
}

TEST(iDynBuffer, EmptyAndNullReads)
{
    iDynBuffer buffer(4, 0);
    uint8_t bytes[4] = {};
    EXPECT_EQ(buffer.Read(bytes, 0, 4), 0u);
    EXPECT_FALSE(buffer.ReadRaw(bytes, 0));
    EXPECT_FALSE(buffer.HasReadError()); // an empty read is no error
    EXPECT_EQ(buffer.Read(nullptr, 1, 4), 0u);
    EXPECT_TRUE(buffer.HasReadError());

    iDynBuffer blockless;
    EXPECT_EQ(blockless.Read(bytes, 1, 1), 0u);
    EXPECT_TRUE(blockless.HasReadError());
}

TEST(iDynBuffer, HugeCountsFailInsteadOfWrapping)
{
    // count x size in 32 bits would wrap to a small number (0x80000000 x 2 = 0) and pass the test.
    struct Case
    {
        uint32_t count;
        uint32_t size;
    };
    const Case cases[] = {{0x80000000u, 2}, {0x40000000u, 4}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {0x80000001u, 2}};
    for (const Case& c : cases) {
        iDynBuffer buffer(16, 0);
        uint8_t destination[16] = {};
        EXPECT_EQ(buffer.Read(destination, c.count, c.size), 0u) << c.count << " x " << c.size;
        EXPECT_EQ(buffer.GetPos(), 0u);
        EXPECT_TRUE(buffer.HasReadError());
    }
}

TEST(iDynBuffer, ReadRawIsBounded)
{
    iDynBuffer buffer = Loaded({1, 2, 3, 4, 5});
    uint8_t out[8] = {};
    buffer.SetPos(2);
    EXPECT_FALSE(buffer.ReadRaw(out, 4));
    EXPECT_EQ(buffer.GetPos(), 2u);
    EXPECT_TRUE(buffer.HasReadError());
    EXPECT_TRUE(buffer.ReadRaw(out, 3));
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(buffer.GetPos(), 5u);
}

TEST(iDynBuffer, WritesGrowByTheStep)
{
    iDynBuffer buffer(0, 512);
    const uint8_t three[3] = {1, 2, 3};
    EXPECT_EQ(buffer.Write(three, 3, 1), 3u);
    EXPECT_EQ(buffer.GetCapacity(), 512u);
    EXPECT_EQ(buffer.GetPos(), 3u);
    EXPECT_EQ(buffer.GetSize(), 3u);

    buffer.SetPos(510);
    const uint32_t word = 0xA1B2C3D4;
    EXPECT_EQ(buffer.Write(&word, 1, 4), 1u);
    EXPECT_EQ(buffer.GetCapacity(), 1024u);
    EXPECT_EQ(buffer.GetSize(), 514u);
    EXPECT_EQ(buffer.GetData()[0], 1); // the old bytes came along
    EXPECT_EQ(buffer.GetData()[510], 0xD4);
    EXPECT_EQ(buffer.GetData()[513], 0xA1);
    EXPECT_EQ(buffer.GetData()[3], 0); // never written

    // Writing below the size mark leaves it until the position passes it.
    buffer.SetPos(100);
    EXPECT_EQ(buffer.Write(three, 1, 3), 1u);
    EXPECT_EQ(buffer.GetSize(), 514u);

    // Writes of nothing, or from nothing, write nothing.
    EXPECT_EQ(buffer.Write(nullptr, 1, 4), 0u);
    EXPECT_EQ(buffer.Write(three, 0, 4), 0u);
    EXPECT_EQ(buffer.GetPos(), 103u);

    // A long run keeps the capacity at a step multiple just above the end.
    iDynBuffer run(0, 100);
    for (uint32_t i = 0; i < 1000; ++i) {
        run.Write(&i, 1, 4);
        ASSERT_EQ(run.GetCapacity(), (run.GetPos() + 99) / 100 * 100);
    }
    run.SetPos(0);
    for (uint32_t i = 0; i < 1000; ++i) {
        int32_t value = -1;
        ASSERT_TRUE(run.ReadI32(value));
        ASSERT_EQ(value, static_cast<int32_t>(i));
    }
}

TEST(iDynBuffer, ValuesAreLittleEndian)
{
    iDynBuffer buffer;
    buffer.WriteValue(uint8_t{0x12});
    buffer.WriteValue(int16_t{-2});
    buffer.WriteValue(uint32_t{0x01020304});
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0x12, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01}));

    buffer.SetPos(0);
    uint8_t a = 0;
    uint16_t b = 0;
    int32_t c = 0;
    EXPECT_TRUE(buffer.ReadU8(a) && buffer.ReadU16(b) && buffer.ReadI32(c));
    EXPECT_EQ(a, 0x12);
    EXPECT_EQ(b, 0xFFFE);
    EXPECT_EQ(c, 0x01020304);
}

TEST(iDynBuffer, PointsKeepTheirLow16Bits)
{
    iDynBuffer buffer;
    buffer.WritePoint(iPoint(70000, -1));
    buffer.WritePoint(iPoint(-32768, 32767));
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0x70, 0x11, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}));
    buffer.SetPos(0);
    EXPECT_EQ(buffer.ReadPoint(), iPoint(4464, -1));
    EXPECT_EQ(buffer.ReadPoint(), iPoint(-32768, 32767));
    EXPECT_FALSE(buffer.HasReadError());
}

TEST(iDynBuffer, ShortPointFailsWhole)
{
    iDynBuffer buffer = Loaded({0x05, 0x00, 0x07});
    EXPECT_EQ(buffer.ReadPoint(), iPoint(0, 0));
    EXPECT_EQ(buffer.GetPos(), 0u);
    EXPECT_TRUE(buffer.HasReadError());
}

TEST(iDynBuffer, ResourceSets)
{
    const std::array<int32_t, 7> amounts = {1000, 5, 10, -1, 0, 2, 0x7FFFFFFF};
    iDynBuffer buffer;
    buffer.WriteResources(amounts);
    EXPECT_EQ(buffer.GetSize(), 28u);
    EXPECT_EQ(buffer.GetData()[0], 0xE8);
    EXPECT_EQ(buffer.GetData()[1], 0x03);

    buffer.SetPos(0);
    std::array<int32_t, 7> back = {};
    EXPECT_TRUE(buffer.ReadResources(back));
    EXPECT_EQ(back, amounts);

    // A body of the set alone, read from its second amount: six amounts remain, so nothing is read.
    iDynBuffer loaded;
    loaded.Assign(buffer.GetData(), buffer.GetSize());
    loaded.SetPos(4);
    std::array<int32_t, 7> untouched = {};
    EXPECT_FALSE(loaded.ReadResources(untouched));
    EXPECT_EQ(untouched, (std::array<int32_t, 7>{}));
    EXPECT_EQ(loaded.GetPos(), 4u);
}

TEST(iDynBuffer, StringsAreCountedUnits)
{
    iDynBuffer buffer;
    EXPECT_TRUE(buffer.WriteString(iString(u"Abc")));
    EXPECT_TRUE(buffer.WriteString(iString()));
    EXPECT_TRUE(buffer.WriteString(iString(u"\u0416")));
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{3, 0, 0, 0, 'A',  0,   'b', 0, 'c', 0, // "Abc" in 10 bytes
                                                   0, 0, 0, 0,                            // empty: the count alone
                                                   1, 0, 0, 0, 0x16, 0x04}));
    buffer.SetPos(0);
    iString text(u"old");
    EXPECT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, u"Abc");
    EXPECT_TRUE(buffer.ReadString(text));
    EXPECT_TRUE(text.Empty());
    EXPECT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, u"\u0416");
    EXPECT_EQ(buffer.GetPos(), buffer.GetSize());
    EXPECT_FALSE(buffer.HasReadError());
}

TEST(iDynBuffer, StringCountMustFit)
{
    struct Case
    {
        std::vector<uint8_t> body;
        bool ok;
        uint32_t posAfter;
    };
    const Case cases[] = {
        {{5, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}, false, 4},                 // count 5, 6 bytes left
        {{5, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0}, true, 14}, // count 5, 10 bytes left
        {{0, 0, 0, 0x80, 'a', 0, 'b', 0}, false, 4},                      // 2^31: 2 x count wraps to 0
        {{1, 0, 0, 0x80, 'a', 0, 'b', 0}, false, 4},                      // 2^31 + 1: wraps to 2
        {{0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, false, 4},                     // 2^32 - 1
        {{3, 0, 0}, false, 0},                                            // no whole count
    };
    for (const Case& c : cases) {
        iDynBuffer buffer = Loaded(c.body);
        iString text(u"kept");
        EXPECT_EQ(buffer.ReadString(text), c.ok);
        EXPECT_EQ(buffer.GetPos(), c.posAfter);
        EXPECT_EQ(buffer.HasReadError(), !c.ok);
        EXPECT_EQ(text, c.ok ? u"abcde" : u"kept");
    }
}

TEST(iDynBuffer, StringStopsAtZeroButConsumesAllUnits)
{
    // One byte of padding puts the units at an odd offset.
    iDynBuffer buffer = Loaded({0xEE, 4, 0, 0, 0, 'h', 0, 'i', 0, 0, 0, 'x', 0, 9});
    buffer.SetPos(1);
    iString text;
    EXPECT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, u"hi");
    EXPECT_EQ(buffer.GetPos(), 13u);
}

TEST(iDynBuffer, PositionAndSizeStayInsideTheBlock)
{
    iDynBuffer buffer(16, 0);
    buffer.SetPos(40);
    EXPECT_EQ(buffer.GetPos(), 16u);
    buffer.SetSize(40);
    EXPECT_EQ(buffer.GetSize(), 16u);
    // A writer that reuses the buffer starts again at 0.
    buffer.SetPos(0);
    buffer.SetSize(0);
    const uint8_t byte = 9;
    buffer.Write(&byte, 1, 1);
    EXPECT_EQ(buffer.GetSize(), 1u);
    EXPECT_EQ(buffer.GetCapacity(), 16u);
}

} // namespace
