// SPDX-License-Identifier: GPL-3.0-or-later
// Opening sprite files: both modes, the bank queries, and corrupt or truncated files failing cleanly.
#include "SpriteTestFiles.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <gtest/gtest.h>

using namespace SpriteTest;

namespace {

// Writes small sprite files, opens them as banks and checks what the manager then reports and
// draws. Files are built in memory by Bytes, written by WriteTemp and opened in Read or Mapped
// mode, which must give the same results. A file holds a header, the pixel words and then the
// descriptors; the corruption tests patch or cut these bytes and expect the open to fail as a
// whole. Sample supplies one raw and one coded sprite, and offsets and sizes in several tests
// count on its exact word layout.
constexpr uint16_t R = 0xF800, G = 0x07E0, _ = cClear;

std::vector<Entry> Sample()
{
    // The coded sprite becomes 9 words: the count 8, then 0x8102 R R for row 0, a run of one G and
    // a last run that skips two for row 1, and 0x8000 for the empty row 2. Changing a pixel here
    // can shift the numbers in the memory check and in the corrupt cases.
    return {Raw(2, 2, {1, 2, 3, 4}, 0, 0), Coded(4, 3,
                                                 {_, R, R, _, //
                                                  G, _, _, G, //
                                                  _, _, _, _},
                                                 -1, 2)};
}

std::string TestName()
{
    // Naming files after the test keeps tests of this suite from overwriting each other's files
    // when run at the same time. Call it only while a test is running; otherwise gtest has no
    // current test and returns null.
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

iString PathOf(const std::string& path)
{
    return iString::FromUtf8(path);
}

TEST(SpriteBank, OpensInBothModesWithTheSameSprites)
{
    const std::string path = WriteTemp(TestName() + ".gfx", Bytes(Sample()));
    iSpriteMgr read, mapped;
    ASSERT_TRUE(read.OpenBank(0, PathOf(path), iSpriteBank::Read));
    ASSERT_TRUE(mapped.OpenBank(2, PathOf(path), iSpriteBank::Mapped));
    EXPECT_EQ(read.GetBankCount(0), 2u);
    EXPECT_EQ(mapped.GetBankCount(2), 2u);
    // The bank number is the upper 16 bits of a sprite id, and the end id is one past the last
    // sprite.
    EXPECT_EQ(mapped.GetBankFirstId(2), 0x20000u);
    EXPECT_EQ(mapped.GetBankEndId(2), 0x20002u);
    // Pixel words: 4 raw, then the coded sprite's count word and its rows (3, 4 and 1 words).
    EXPECT_EQ(read.GetMemoryUse(), 2u * (4 + 1 + 3 + 4 + 1) + 16u * 2);
    EXPECT_EQ(read.GetSize(1), iSize(4, 3));
    EXPECT_EQ(mapped.GetOrigin(MakeSpriteId(2, 1)), iPoint(-1, 2));

    iDib a(iSize(6, 6), iPixelFormat::RGB565), b(iSize(6, 6), iPixelFormat::RGB565);
    read.Draw(0, a, iPoint(0, 0));
    read.Draw(1, a, iPoint(1, 0));
    mapped.Draw(MakeSpriteId(2, 0), b, iPoint(0, 0));
    mapped.Draw(MakeSpriteId(2, 1), b, iPoint(1, 0));
    EXPECT_TRUE(std::equal(a.GetPtr(), a.GetPtr() + 36, b.GetPtr()));
    EXPECT_EQ(*a.GetPtr(iPoint(1, 2)), R); // (1, 0) + origin (-1, 2) + column 1
    EXPECT_EQ(*a.GetPtr(iPoint(3, 3)), G);
}

TEST(SpriteBank, BanksAboveFifteenDoNotExist)
{
    const std::string path = WriteTemp(TestName() + ".gfx", Bytes(Sample()));
    iSpriteMgr mgr;
    // The file itself is good, so only the bank number can make this fail.
    EXPECT_FALSE(mgr.OpenBank(16, PathOf(path), iSpriteBank::Read));
    EXPECT_EQ(mgr.GetBankCount(16), 0u);
    EXPECT_EQ(mgr.GetBankFirstId(16), 0u);
    EXPECT_EQ(mgr.GetBankEndId(16), 0u);
    mgr.CloseBank(16);
    ASSERT_TRUE(mgr.OpenBank(15, PathOf(path), iSpriteBank::Read));
    EXPECT_EQ(mgr.GetBankEndId(15), (15u << 16) + 2);
    mgr.CloseBank(15);
    EXPECT_EQ(mgr.GetBankCount(15), 0u);
    EXPECT_FALSE(mgr.IsValid(MakeSpriteId(15, 0)));
    EXPECT_FALSE(mgr.OpenBank(0, PathOf(path + ".missing"), iSpriteBank::Read));
    EXPECT_FALSE(mgr.OpenBank(0, PathOf(path + ".missing"), iSpriteBank::Mapped));
}

TEST(SpriteBank, HandWrittenRunsDecodeAsTheFormatSays)
{
    // Row 0: skip 3, copy 5, last. Row 1: the single word 0x8000 (empty). Row 2: skip 1, copy 1, last.
    const std::vector<uint16_t> words = {0, 0x8305, 1, 2, 3, 4, 5, 0x8000, 0x8101, 9};
    Entry e{{SpriteFile::cFlagCoded, 0, 8, 3, 0, 0}, words};
    // The count word leaves itself out: 6 words for row 0, 1 for row 1 and 2 for row 2 make 9.
    e.words[0] = static_cast<uint16_t>(words.size() - 1);
    const std::string path = WriteTemp(TestName() + ".gfx", Bytes({e}));
    iSpriteMgr mgr;
    ASSERT_TRUE(mgr.OpenBank(0, PathOf(path), iSpriteBank::Read));
    iDib dib(iSize(8, 3), iPixelFormat::RGB565);
    dib.Fill(0x1111);
    mgr.Draw(0, dib, iPoint(0, 0));
    const uint16_t expected[3][8] = {{0x1111, 0x1111, 0x1111, 1, 2, 3, 4, 5},
                                     {0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111},
                                     {0x1111, 9, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(*dib.GetPtr(iPoint(x, y)), expected[y][x]) << x << "," << y;
        }
    }
}

TEST(SpriteBank, RunTimeImagesStayWithinTheirSlots)
{
    iSpriteMgr mgr;
    for (uint32_t i = 1; i <= iSpriteMgr::cImageSlots; ++i) {
        // AddImage returns how many images there are, so the index of the new image is that value
        // minus 1. Once the slots are full the number stays where it is.
        EXPECT_EQ(mgr.AddImage(), i);
    }
    EXPECT_EQ(mgr.AddImage(), iSpriteMgr::cImageSlots);
    ASSERT_NE(mgr.GetImage(0), nullptr);
    EXPECT_EQ(mgr.GetImage(iSpriteMgr::cImageSlots), nullptr);
}

// Every way of breaking the sample file; none may open in either mode.
TEST(SpriteBank, CorruptFilesFailCleanly)
{
    const std::vector<uint8_t> good = Bytes(Sample());
    const size_t descAt = good.size() - 2 * SpriteFile::cDescSize;
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    auto put16 = [](std::vector<uint8_t>& b, size_t at, uint16_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
    };
    const size_t coded = descAt + SpriteFile::cDescSize;      // descriptor of sprite 1
    const size_t codedData = SpriteFile::cHeaderSize + 4 * 2; // its count word
    // Bytes 4 and 8 of the header start the sprite count and the pixel byte count; in a
    // descriptor, byte 1 starts the data offset, byte 5 the width and byte 7 the height. Some
    // values are chosen to the word: a count of 5 ends inside row 1, after a run that is not its
    // last, and 0x0102 is row 0's 0x8102 without the last-run bit, so that row would run on into
    // the words of row 1.
    const Case cases[] = {
        {"count beyond the file", [&](auto& b) { put32(b, 4, 3); }},
        {"huge count", [&](auto& b) { put32(b, 4, 0xFFFFFFFF); }},
        {"pixel bytes beyond the file", [&](auto& b) { put32(b, 8, 0x7FFFFFF0); }},
        {"odd pixel bytes", [&](auto& b) { put32(b, 8, 29); }},
        {"raw data past the pixels", [&](auto& b) { put32(b, descAt + 1, 13); }},
        {"raw sprite larger than its data", [&](auto& b) { put16(b, descAt + 5, 200); }},
        {"coded offset past the pixels", [&](auto& b) { put32(b, coded + 1, 1000); }},
        {"coded word count past the pixels", [&](auto& b) { put16(b, codedData, 60); }},
        {"coded word count too short", [&](auto& b) { put16(b, codedData, 5); }},
        {"more rows than the height", [&](auto& b) { put16(b, coded + 7, 2); }},
        {"fewer rows than the height", [&](auto& b) { put16(b, coded + 7, 4); }},
        {"run wider than the sprite", [&](auto& b) { put16(b, coded + 5, 2); }},
        {"skip past the width", [&](auto& b) { put16(b, codedData + 2, 0x7F02); }},
        {"row without a last run", [&](auto& b) { put16(b, codedData + 2, 0x0102); }},
    };
    const std::string goodPath = WriteTemp(TestName() + "-good.gfx", good);
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.change(bad);
        const std::string path = WriteTemp(TestName() + ".gfx", bad);
        // Each mode first holds the good file: a failed open over it leaves the bank closed, not half-filled.
        for (iSpriteBank::Mode mode : {iSpriteBank::Read, iSpriteBank::Mapped}) {
            // A fresh manager for each mode; it is gone before the next case rewrites the file, so
            // the file is not still mapped then.
            iSpriteMgr mgr;
            ASSERT_TRUE(mgr.OpenBank(0, PathOf(goodPath), mode));
            EXPECT_FALSE(mgr.OpenBank(0, PathOf(path), mode)) << c.what << " in mode " << static_cast<int>(mode);
            EXPECT_EQ(mgr.GetBankCount(0), 0u) << c.what;
            EXPECT_EQ(mgr.GetMemoryUse(), 0u) << c.what;
            EXPECT_FALSE(mgr.IsValid(0)) << c.what;
        }
    }
}

TEST(SpriteBank, EveryTruncationFails)
{
    const std::vector<uint8_t> good = Bytes(Sample());
    // The descriptors end the file, so every cut takes away at least part of the last one; n = 0
    // is an empty file.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::string path =
            WriteTemp(TestName() + ".gfx", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
        iSpriteMgr mgr;
        EXPECT_FALSE(mgr.OpenBank(0, PathOf(path), iSpriteBank::Read)) << n;
        EXPECT_FALSE(mgr.OpenBank(0, PathOf(path), iSpriteBank::Mapped)) << n;
    }
}

TEST(SpriteBank, FixtureFilesFail)
{
    for (const char* name : {"truncated.gfx", "overrun.gfx", "garbage.gfx"}) {
        const iString path = PathOf(std::string(TARNWICK_TEST_DATA) + "/sprites/" + name);
        iSpriteMgr mgr;
        EXPECT_FALSE(mgr.OpenBank(0, path, iSpriteBank::Read)) << name;
        EXPECT_FALSE(mgr.OpenBank(0, path, iSpriteBank::Mapped)) << name;
    }
}

} // namespace
