// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the engine utilities: square root, time comparison, trigonometry tables, iCharStr, key=value files,
// UTF-16 text files and the arena.
#include "kdmlib/iArena.h"
#include "kdmlib/iCharStr.h"
#include "kdmlib/iKeyValueFile.h"
#include "kdmlib/iMath.h"
#include "kdmlib/iTextFileWriter.h"

#include "TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

// The root is rounded down: 15 gives 3 and 16 gives 4. The largest root is 65535, because 65536
// squared no longer fits in 32 bits; that is why 4294967295 shares its root with 4294836225, which
// is 65535 squared.
TEST(Utilities, IntSqrt)
{
    struct Case
    {
        uint32_t value, root;
    };
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {2, 1},
                          {3, 1},
                          {4, 2},
                          {15, 3},
                          {16, 4},
                          {17, 4},
                          {65535, 255},
                          {65536, 256},
                          {1u << 30, 1u << 15},
                          {4294836224u, 65534},
                          {4294836225u, 65535},
                          {4294967295u, 65535}};
    for (const Case& c : cases)
        EXPECT_EQ(IntSqrt(c.value), c.root) << c.value;
    // Exact for every value: check around each square.
    for (uint32_t r = 1; r < 65536; r += 97) {
        // Each sampled square is tested with the value just below it, where the root must drop by
        // one: for r = 98, 9604 gives 98 and 9603 gives 97. Unsigned r * r cannot wrap while r
        // stays below 65536.
        EXPECT_EQ(IntSqrt(r * r), r);
        EXPECT_EQ(IntSqrt(r * r - 1), r - 1);
    }
}

TEST(Utilities, IsAtLeast)
{
    EXPECT_TRUE(IsAtLeast(0x10000, 0x10000));
    EXPECT_FALSE(IsAtLeast(-0x8000, 0));
    EXPECT_TRUE(IsAtLeast(0x18000, 0x10000));
}

// Index 0 holds the sine's minimum, 64 its zero crossing and 128 its maximum, so 128 steps make
// half a turn. Code indexing these tables must allow for that quarter-turn offset.
TEST(Utilities, TrigTables)
{
    BuildTrigTables();
    EXPECT_EQ(gSinTable[0], -1.0f);
    EXPECT_NEAR(gCosTable[0], 0.0f, 1e-6f);
    // Scaling by 65536 and adding one half before truncating gives -65535 for -1 but 65536 for +1,
    // so the fixed table is not symmetric around zero.
    EXPECT_EQ(gFixedSinTable[0], -65535) << "-65535.5 truncated toward zero";
    EXPECT_NEAR(gSinTable[64], 0.0f, 1e-6f);
    EXPECT_EQ(gCosTable[64], 1.0f);
    EXPECT_EQ(gFixedCosTable[64], 65536);
    EXPECT_EQ(gSinTable[128], 1.0f);
    for (uint32_t i = 0; i < cTrigSteps; ++i)
        EXPECT_NEAR(gSinTable[i] * gSinTable[i] + gCosTable[i] * gCosTable[i], 1.0f, 1e-5f);
}

TEST(Utilities, CharStr)
{
    iCharStr s("  key\t\r\n");
    EXPECT_EQ(s.Capacity(), 16u);
    s.Trim();
    EXPECT_STREQ(s.CStr(), "key");
    // Left and Right return new strings and leave s alone, so Right still works on the whole
    // "key".
    EXPECT_STREQ(s.Left(2).CStr(), "ke");
    EXPECT_STREQ(s.Right(2).CStr(), "ey");
    s.Erase(0, 1);
    EXPECT_STREQ(s.CStr(), "ey");
    s.Truncate(1);
    EXPECT_STREQ(s.CStr(), "e");
    const char text[] = {'a', 'b', 0, 'c'};
    s.Assign(text, 4);
    // Assign stops at the zero byte even though four characters were offered.
    EXPECT_EQ(s.Length(), 2u);
    iCharStr copy(s);
    EXPECT_NE(copy.CStr(), s.CStr());
    s.Assign("", 0);
    EXPECT_EQ(s.Capacity(), 0u);
    // An emptied string gives up its own buffer and points at the same one as a
    // default-constructed string, hence the capacity of 0.
    EXPECT_EQ(iCharStr().CStr(), s.CStr()) << "one shared empty buffer";
}

namespace {

class PairList : public iKeyValueHandler
{
public:
    void OnPair(const iCharStr& key, const iCharStr& value) override
    {
        // Copies both texts into one string, so the list doesn't depend on the reader's strings
        // after the call.
        pairs.push_back(std::string(key.CStr()) + "|" + value.CStr());
    }
    std::vector<std::string> pairs;
};

} // namespace

// Nine lines yield three pairs. A line splits at its first equals sign, so "path=a=b" keeps "a=b"
// as its value, and blanks around both parts are dropped. Lines lacking a key, a value or the sign
// are skipped without making the read fail, and the last line needs no line break.
TEST(Utilities, ReadKeyValueFile)
{
    const TempFolder folder;
    folder.Put("config.txt", "// comment\r\n"
                             "\n"
                             "  name = Tarnwick  \r\n"
                             "=no key\n"
                             "no value=\n"
                             "no equals\n"
                             "path=a=b\n"
                             "blank =   \n"
                             "\tlast=1");
    PairList list;
    EXPECT_TRUE(ReadKeyValueFile(folder.Wide("config.txt"), list));
    EXPECT_EQ(list.pairs, (std::vector<std::string>{"name|Tarnwick", "path|a=b", "last|1"}));
    EXPECT_FALSE(ReadKeyValueFile(folder.Wide("missing.txt"), list));
}

TEST(Utilities, TextFileWriter)
{
    const TempFolder folder;
    folder.Put("log.txt", "old");
    iTextFileWriter writer;
    EXPECT_FALSE(writer.Write(iString(u"x"))) << "no file yet";
    ASSERT_TRUE(writer.Create(folder.Wide("log.txt")));
    EXPECT_TRUE(writer.Write(iString(u"A\u20AC")));
    EXPECT_TRUE(writer.Write(iString(u"\n")));
    // Written text is held back until Close, so the earlier content is still on disk here.
    EXPECT_EQ(folder.Get("log.txt"), "old");
    EXPECT_TRUE(writer.Close());
    // The bytes are a little-endian byte order mark, then two bytes per character: U+20AC becomes
    // AC 20. The literal is split because the A would otherwise be read as another hex digit of
    // \xFE, and the s suffix keeps the zero bytes in the string.
    EXPECT_EQ(folder.Get("log.txt"), "\xFF\xFE"
                                     "A\0\xAC\x20\n\0"s);
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(iTextFileWriter().Create(folder.Wide("none/log.txt")));
}

TEST(Utilities, Arena)
{
    iArena arena;
    EXPECT_EQ(arena.Alloc(1), nullptr) << "nothing reserved";
    ASSERT_TRUE(arena.Create(100000));
    EXPECT_FALSE(arena.Create(10)) << "one reservation at a time";
    // The reservation is rounded up, from 100000 to 131072 bytes, and commits no memory yet.
    EXPECT_EQ(arena.Reserved(), 128u * 1024);
    EXPECT_EQ(arena.Committed(), 0u);

    auto* a = static_cast<uint8_t*>(arena.Alloc(3));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(arena.Committed(), 16u * 1024);
    // Alloc counts in units of four bytes, so three units end at byte 11. The alignment argument
    // below is in bytes.
    a[11] = 1;
    auto* b = static_cast<uint8_t*>(arena.Alloc(1, 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 64, 0u);
    EXPECT_EQ(b - a, 64);
    EXPECT_EQ(arena.Alloc(1, 3), nullptr) << "not a power of two";

    // Filling past the first commit step commits more; memory is usable throughout.
    auto* big = static_cast<uint8_t*>(arena.Alloc(9000));
    ASSERT_NE(big, nullptr);
    big[9000 * 4 - 1] = 7;
    // The 36000 bytes start a little past offset 64 and end beyond 32K, so a third step of 16K is
    // committed.
    EXPECT_EQ(arena.Committed(), 48u * 1024);
    // 30000 units are 120000 bytes, too many on top of the roughly 36000 in use.
    EXPECT_EQ(arena.Alloc(30000), nullptr) << "would pass the reserved end";
    // Converted to bytes, this count would overflow size_t; it has to be refused, not wrapped to a
    // smaller size.
    EXPECT_EQ(arena.Alloc(SIZE_MAX / 2), nullptr);

    arena.Trim();
    EXPECT_EQ(arena.Committed(), 48u * 1024) << "everything up to the top stays";
    // Passing true also resets the used size, so a, b and big must not be touched from here on.
    arena.Trim(true);
    EXPECT_EQ(arena.Committed(), 0u);
    EXPECT_EQ(arena.Used(), 0u);
    auto* again = static_cast<uint8_t*>(arena.Alloc(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[0], 0) << "decommitted pages come back as zero";

    arena.Release();
    EXPECT_EQ(arena.Reserved(), 0u);
    EXPECT_EQ(arena.Alloc(1), nullptr);
}
