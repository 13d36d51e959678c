// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the compression frame: round trip, header checks and damaged data.
#include "world/CompressionFrame.h"
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills byte i with the low eight bits of (i * 7) ^ (i >> 5), so byte 1 is 7 and byte 32 is 224 ^
// 1 = 225. The shifted term changes the pattern from one run of 32 bytes to the next.
std::vector<uint8_t> Body(size_t n)
{
    std::vector<uint8_t> body(n);
    for (size_t i = 0; i < n; ++i)
        body[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    return body;
}

// Uses EXPECT because ASSERT needs a function that returns void; after a failed compression the
// test goes on with whatever the buffer holds.
std::vector<uint8_t> Frame(const std::vector<uint8_t>& body)
{
    iDynBuffer out;
    EXPECT_NE(CompressBlock(body.data(), static_cast<uint32_t>(body.size()), out), 0u);
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetSize());
}

uint32_t Unpack(const std::vector<uint8_t>& frame, iDynBuffer& out)
{
    return DecompressBlock(frame.data(), static_cast<uint32_t>(frame.size()), out);
}

// Overwrites bytes 2 to 5, the body size behind 'L' and 'Z', lowest byte first: 65 becomes 41 00
// 00 00. The frame must already hold six bytes.
void SetSize(std::vector<uint8_t>& frame, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        frame[2 + i] = static_cast<uint8_t>(n >> (8 * i));
}

TEST(CompressionFrame, RoundTrip)
{
    for (size_t n : {1u, 100u, 70000u}) {
        const auto body = Body(n);
        const auto frame = Frame(body);
        EXPECT_EQ(frame[0], 'L');
        EXPECT_EQ(frame[1], 'Z');
        iDynBuffer out;
        // Has to stop the test on failure, since n bytes are read from the buffer below.
        ASSERT_EQ(Unpack(frame, out), n);
        EXPECT_EQ(out.GetPos(), 0u);
        EXPECT_EQ(out.GetCapacity(), n);
        EXPECT_EQ(std::vector<uint8_t>(out.GetData(), out.GetData() + n), body);
    }
}

TEST(CompressionFrame, AppendsToTheStream)
{
    iDynBuffer out;
    const uint32_t marker = 0xDEADBEEF;
    out.WriteValue(marker);
    const auto body = Body(50);
    const uint32_t size = CompressBlock(body.data(), 50, out);
    // The result is the size of the whole stream, with the four marker bytes in front, and not
    // that of the new frame alone.
    EXPECT_EQ(size, out.GetSize());
    EXPECT_GT(size, 4u + FileFormats::kFrameHeaderSize);
}

TEST(CompressionFrame, RejectsBadHeaders)
{
    const auto frame = Frame(Body(64));
    iDynBuffer out;

    auto swapped = frame;
    std::swap(swapped[0], swapped[1]); // "ZL"
    EXPECT_EQ(Unpack(swapped, out), 0u);

    for (uint32_t n : {0u, FileFormats::kFrameMaxBody + 1}) {
        auto bad = frame;
        SetSize(bad, n);
        EXPECT_EQ(Unpack(bad, out), 0u) << n;
    }

    // A size that differs from what the data unpacks to: larger fails the library, smaller the length check.
    auto longer = frame;
    SetSize(longer, 65);
    EXPECT_EQ(Unpack(longer, out), 0u);
    auto shorter = frame;
    SetSize(shorter, 63);
    EXPECT_EQ(Unpack(shorter, out), 0u);

    // Five bytes end inside the size field, so the length must be checked before the size is read.
    EXPECT_EQ(DecompressBlock(frame.data(), 5, out), 0u);
}

TEST(CompressionFrame, LargestBodyIsAcceptedAndLargerIsNotWritten)
{
    std::vector<uint8_t> body(FileFormats::kFrameMaxBody, 0x5A);
    const auto frame = Frame(body);
    iDynBuffer out;
    EXPECT_EQ(Unpack(frame, out), FileFormats::kFrameMaxBody);

    body.push_back(0);
    iDynBuffer tooLarge;
    EXPECT_EQ(CompressBlock(body.data(), static_cast<uint32_t>(body.size()), tooLarge), 0u);
    EXPECT_EQ(tooLarge.GetSize(), 0u);
}

// Writer and reader differ here: an empty body compresses without an error, but its frame carries
// a size the reader refuses.
TEST(CompressionFrame, EmptyBodyGivesAFrameTheReaderRejects)
{
    iDynBuffer out;
    const uint8_t none = 0;
    ASSERT_NE(CompressBlock(&none, 0, out), 0u);
    iDynBuffer unpacked;
    EXPECT_EQ(DecompressBlock(out.GetData(), out.GetSize(), unpacked), 0u);
}

TEST(CompressionFrame, TruncatedDataFails)
{
    const auto frame = Frame(Body(5000));
    // The cuts leave one byte behind the size field, half of the frame, and all but its last byte.
    for (size_t cut : {size_t{7}, frame.size() / 2, frame.size() - 1}) {
        std::vector<uint8_t> part(frame.begin(), frame.begin() + static_cast<long>(cut));
        iDynBuffer out;
        EXPECT_EQ(Unpack(part, out), 0u) << cut;
        EXPECT_EQ(out.GetCapacity(), 0u);
    }
}

} // namespace
