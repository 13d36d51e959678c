// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the file-body cipher: its own inverse, length in the key, keystream continuity, stable output.
#include "world/FileFormats.h"
#include "world/iCipherState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace FileFormats;

std::vector<uint8_t> Counting(size_t n)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

std::vector<uint8_t> Enciphered(std::vector<uint8_t> bytes, uint32_t keyWord)
{
    CipherBuffer(kCipherFixedParam, keyWord, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

std::string Hex(const uint8_t* p, size_t n)
{
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof(b), "%02x", p[i]);
        s += b;
    }
    return s;
}

TEST(CipherBuffer, IsItsOwnInverse)
{
    for (size_t n : {1u, 63u, 64u, 65u, 1000u, 4096u + 7u}) {
        const auto plain = Counting(n);
        const auto once = Enciphered(plain, kCipherSaveKey);
        EXPECT_NE(once, plain) << n;
        EXPECT_EQ(Enciphered(once, kCipherSaveKey), plain) << n;
    }
}

TEST(CipherBuffer, LengthAndKindEnterTheKey)
{
    const auto plain = Counting(200);
    const auto body = Enciphered(plain, kCipherMapKey);

    // The same body with bytes appended deciphers to other bytes from the first byte on.
    auto longer = body;
    longer.push_back(0);
    longer = Enciphered(longer, kCipherMapKey);
    EXPECT_NE(longer[0], plain[0]);

    // Files of one kind and length share the keystream; another kind does not.
    EXPECT_EQ(Enciphered(std::vector<uint8_t>(200, 0), kCipherMapKey),
              Enciphered(std::vector<uint8_t>(200, 0), kCipherMapKey));
    EXPECT_NE(Enciphered(plain, kCipherSaveKey), body);
}

TEST(CipherBuffer, EmptyBufferIsUntouched)
{
    uint8_t byte = 0xAB;
    CipherBuffer(kCipherFixedParam, kCipherMapKey, &byte, 0);
    EXPECT_EQ(byte, 0xAB);
}

TEST(CipherState, KeystreamContinuesAcrossCallsAndBlocks)
{
    const uint32_t key[4] = {1, 2, 3, 4};
    std::vector<uint8_t> whole(130, 0);
    iCipherState a;
    a.SetKey(key);
    a.Apply(whole.data(), 130);

    std::vector<uint8_t> pieces(130, 0);
    iCipherState b;
    b.SetKey(key);
    b.Apply(pieces.data(), 1);
    b.Apply(pieces.data() + 1, 64); // crosses into block 1
    b.Apply(pieces.data() + 65, 65);
    EXPECT_EQ(whole, pieces);
    EXPECT_NE(Hex(whole.data(), 64), Hex(whole.data() + 64, 64)); // block 1 is a new block
}

TEST(CipherState, FourBlocksAtOnceGiveTheSameKeystream)
{
    const uint32_t key[4] = {9, 8, 7, 6};
    std::vector<uint8_t> whole(1000, 0), pieces(1000, 0);
    iCipherState a, b;
    a.SetKey(key);
    b.SetKey(key);
    a.Apply(whole.data(), 1000); // long runs take four blocks at a time
    for (size_t at = 0; at < 1000; at += 10)
        b.Apply(pieces.data() + at, 10); // short runs one block at a time
    EXPECT_EQ(whole, pieces);
}

// Stored files depend on every value and step of the cipher: this fixes its output.
TEST(CipherBuffer, OutputIsStable)
{
    const auto body = Enciphered(std::vector<uint8_t>(70, 0), kCipherSaveKey);
    EXPECT_EQ(Hex(body.data(), 16), "f319b0bcd7ed4de22230d458ecd19951");
    EXPECT_EQ(MixKeyWord(0x12345678, 0x9ABCDEF0), 2947375037u);
}

} // namespace
