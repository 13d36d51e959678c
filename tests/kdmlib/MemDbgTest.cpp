// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of iMemDbg: size classes, counters, the live list and the report.
#include "kdmlib/iMemDbg.h"

#include <gtest/gtest.h>

// Exercises the allocation tracker through its one shared instance, so counters and the list of
// live blocks carry over from test to test. The report test expects even peaks and totals of zero
// and therefore has to run before any block is allocated in the process. The later tests compare
// against counters taken at their start and free all they allocate, because they expect an empty
// list at the end.
TEST(MemDbg, SizeClasses)
{
    struct Case
    {
        uint32_t size, sizeClass;
    };
    // Up to 512 each class ends at a power of two that it includes: 8 is class 0, 9 to 16 class 1,
    // and so on. Class 7 holds 513 to 1023, and class 8 everything from 1024.
    const Case cases[] = {{0, 0},   {8, 0},   {9, 1},   {16, 1},   {17, 2},   {64, 3},      {65, 4},
                          {256, 5}, {512, 6}, {513, 7}, {1023, 7}, {1024, 8}, {1u << 30, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(iMemDbg::SizeClass(c.size), c.sizeClass) << c.size;
}

TEST(MemDbg, ReportWithNothingAllocated)
{
    const iDynArray<iString> lines = iMemDbg::Instance().ReportLines();
    // Two summary lines and one for each of the seven classes from 8 to 512; the two larger
    // classes have no line.
    ASSERT_EQ(lines.GetSize(), 9u);
    EXPECT_EQ(lines[0], u"$$$ bytes : c:         0 / p:         0 / t:         0\n");
    EXPECT_EQ(lines[1], u"$$$ allocs: c:         0 / p:         0 / t:         0\n");
    EXPECT_EQ(lines[2], u"$$$     8 : c:         0 / p:         0 / t:         0\n");
    EXPECT_EQ(lines[8], u"$$$   512 : c:         0 / p:         0 / t:         0\n");
}

TEST(MemDbg, CountsAndList)
{
    iMemDbg& dbg = iMemDbg::Instance();
    const iMemDbg::iCounts bytes = dbg.Bytes();
    const iMemDbg::iCounts allocations = dbg.Allocations();

    // The source stays set over both allocations: the second block still carries it.
    dbg.SetSource("kdmlib/test", 12);
    void* first = dbg.Alloc(100, 1);
    void* second = dbg.Alloc(50, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % alignof(std::max_align_t), 0u);
    EXPECT_STREQ(dbg.Newest()->source, "kdmlib/test");
    EXPECT_EQ(dbg.Newest()->line, 12);
    EXPECT_EQ(dbg.Newest()->size, 50u);
    EXPECT_EQ(dbg.Newest()->tag, 2);

    // Frees the older block first, so the unlinking happens behind the head and the newest block
    // stays at the head.
    dbg.Free(first, 1);
    EXPECT_EQ(dbg.Bytes().current - bytes.current, 50);
    // 100 + 50 bytes were live at once. This holds only if no earlier peak was higher than that.
    EXPECT_EQ(dbg.Bytes().peak - bytes.current, 150);
    EXPECT_EQ(dbg.Bytes().total - bytes.total, 150);
    EXPECT_EQ(dbg.Allocations().current - allocations.current, 1);
    EXPECT_EQ(dbg.Allocations().total - allocations.total, 2);
    // 100 bytes fall in class 4 and 50 in class 3, so the freed block alone lowers this class
    // below its peak.
    EXPECT_EQ(dbg.Class(iMemDbg::SizeClass(100)).current, dbg.Class(iMemDbg::SizeClass(100)).peak - 1);

    // Freeing the newest links the head to the next older block; freeing the last empties the list.
    void* third = dbg.Alloc(8, 3);
    dbg.Free(third, 3);
    EXPECT_EQ(dbg.Newest()->tag, 2);
    dbg.Free(second, 2);
    EXPECT_EQ(dbg.Newest(), nullptr);
    EXPECT_EQ(dbg.Bytes().current, bytes.current);
    // Freeing a null pointer must be accepted.
    dbg.Free(nullptr, 0);
}

TEST(MemDbg, FreeingADeadBlockKeepsTheList)
{
    iMemDbg& dbg = iMemDbg::Instance();
    void* kept = dbg.Alloc(16, 1);
    // A block whose guard is not live (here: one made to look freed) is left alone rather than unlinked.
    void* fake = dbg.Alloc(16, 2);
    // The newest block is the one just allocated, so this is its header; the cast is needed
    // because Newest gives it as const.
    auto* header = const_cast<iMemDbg::iBlockHeader*>(dbg.Newest());
    header->guard = 0;
    const int64_t current = dbg.Allocations().current;
    dbg.Free(fake, 2);
    EXPECT_EQ(dbg.Allocations().current, current);
    EXPECT_EQ(dbg.Newest(), header);
    // With the guard live again the block can really be freed. The empty list at the end shows
    // that the link to the kept block survived.
    header->guard = iMemDbg::cLiveGuard;
    dbg.Free(fake, 2);
    dbg.Free(kept, 1);
    EXPECT_EQ(dbg.Newest(), nullptr);
}
