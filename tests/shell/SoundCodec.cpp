// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sound sample codec: known streams, round trips and truncated input.
#include "shell/SoundCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Checks that samples survive the codec unchanged, that streams have the expected size, and that
// cut or senseless streams still give a full output. Samples go through Encode, which allows four
// bytes a sample and trims to the size written, and Decode, which also checks that the decoder
// reports every sample asked for as delivered. That count says nothing about truncation, so the
// test of cut streams compares the samples themselves.
std::vector<uint8_t> Encode(const std::vector<int8_t>& samples)
{
    std::vector<uint8_t> packed(samples.size() * 4 + 16);
    const size_t size = EncodeSamples(samples.data(), uint32_t(samples.size()), packed.data(), packed.size());
    packed.resize(size);
    return packed;
}

std::vector<int8_t> Decode(const std::vector<uint8_t>& packed, size_t count)
{
    // Prefilled with 99 so that a sample the decoder leaves unwritten differs from the 0 that a
    // truncated stream must yield.
    std::vector<int8_t> samples(count, int8_t(99));
    EXPECT_EQ(DecodeSamples(packed.data(), packed.size(), samples.data(), uint32_t(count)), count);
    return samples;
}

std::vector<int8_t> Tone(size_t count)
{
    std::vector<int8_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / 22050.0;
        samples[i] = int8_t(std::lround(90.0 * std::sin(2 * M_PI * 440 * t) * std::exp(-2.0 * t)));
    }
    return samples;
}

} // namespace

TEST(SoundCodec, SingleZeroSampleIsOneByte)
{
    const std::vector<int8_t> one = {0};
    // The single sample takes three bits, 100, from the top of the byte down; the other five are
    // zero padding.
    EXPECT_EQ(Encode(one), std::vector<uint8_t>{0x80});
    EXPECT_EQ(Decode({0x80}, 1), one);
}

TEST(SoundCodec, SilenceCostsOneBitPerSampleOnceAdapted)
{
    // k0 falls 2 -> 1 after the first sample and 1 -> 0 after the 13th: 3 + 12 * 2 bits, then 1 bit each.
    for (size_t count : {1u, 13u, 14u, 100u, 1000u}) {
        const std::vector<int8_t> silence(count, 0);
        const std::vector<uint8_t> packed = Encode(silence);
        // For 14 samples this gives 28 bits, so 4 bytes; for 100 it gives 114 bits, so 15 bytes.
        const size_t bits = count <= 13 ? 3 + (count - 1) * 2 : 27 + (count - 13);
        EXPECT_EQ(packed.size(), (bits + 7) / 8) << count;
        EXPECT_EQ(Decode(packed, count), silence);
    }
}

TEST(SoundCodec, ZeroCountWritesNothing)
{
    int8_t sentinel = 42;
    const uint8_t packed[] = {0x80};
    EXPECT_EQ(DecodeSamples(packed, 1, &sentinel, 0), 0u);
    EXPECT_EQ(sentinel, 42);
    // Null pointers are allowed when the count is 0. The encoder returns 0 here as well as for a
    // buffer that is too small, so a caller tells the two apart by the count.
    EXPECT_EQ(EncodeSamples(nullptr, 0, nullptr, 0), 0u);
}

TEST(SoundCodec, RoundTripsRandomToneAndExtremeData)
{
    std::mt19937 random(7);
    std::vector<int8_t> noise(50000);
    for (int8_t& s : noise) {
        s = int8_t(int(random() % 256) - 128);
    }
    std::vector<int8_t> square(20000);
    for (size_t i = 0; i < square.size(); ++i) {
        square[i] = (i / 37) % 2 ? int8_t(127) : int8_t(-128);
    }
    for (const auto& samples : {noise, Tone(66150), square, std::vector<int8_t>(5000, -128)}) {
        const std::vector<uint8_t> packed = Encode(samples);
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(Decode(packed, samples.size()), samples);
    }
}

TEST(SoundCodec, CompressesATone)
{
    const std::vector<int8_t> tone = Tone(22050);
    EXPECT_LT(Encode(tone).size(), tone.size() / 2);
}

TEST(SoundCodec, EncoderReportsATooSmallBuffer)
{
    const std::vector<int8_t> tone = Tone(1000);
    std::vector<uint8_t> packed(10);
    // At one bit or more a sample, 1000 samples need at least 125 bytes, so 10 can never do.
    EXPECT_EQ(EncodeSamples(tone.data(), uint32_t(tone.size()), packed.data(), packed.size()), 0u);
}

TEST(SoundCodec, TruncatedStreamEndsInSilence)
{
    const std::vector<int8_t> tone = Tone(4000);
    const std::vector<uint8_t> packed = Encode(tone);
    for (size_t cut : {size_t(0), size_t(1), packed.size() / 3, packed.size() - 1}) {
        const std::vector<uint8_t> head(packed.begin(), packed.begin() + long(cut));
        const std::vector<int8_t> decoded = Decode(head, tone.size());
        // A prefix decodes as before; from the first sample that needs a missing bit on, all is 0.
        size_t same = 0;
        // Samples of the tone that happen to be 0 just after the cut count as the same, which does
        // not weaken the test: the loop below still demands 0 from there on.
        while (same < tone.size() && decoded[same] == tone[same]) {
            ++same;
        }
        if (cut == packed.size() - 1) {
            EXPECT_GE(same, tone.size() - 8); // every sample takes at least one bit
        }
        for (size_t i = same; i < tone.size(); ++i) {
            ASSERT_EQ(decoded[i], 0) << cut << " " << i;
        }
    }
    // More samples than the stream holds: the rest is silence.
    const std::vector<int8_t> longer = Decode(packed, tone.size() + 500);
    EXPECT_TRUE(std::equal(tone.begin(), tone.end(), longer.begin()));
    EXPECT_TRUE(std::all_of(longer.begin() + long(tone.size()), longer.end(), [](int8_t s) { return s == 0; }));
}

TEST(SoundCodec, HostileStreamsStayInBounds)
{
    // Long runs of 0 bits and of 1 bits push both Rice parameters to their limits.
    for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x01), uint8_t(0x80)}) {
        const std::vector<uint8_t> packed(4096, fill);
        std::vector<int8_t> out(40000);
        // 4096 bytes are 32768 bits, fewer than the 40000 samples asked for, so the input runs out
        // on each fill even at one bit a sample.
        EXPECT_EQ(DecodeSamples(packed.data(), packed.size(), out.data(), uint32_t(out.size())), out.size());
    }
    std::vector<uint8_t> packed(4096);
    for (size_t i = 0; i < packed.size(); ++i) {
        packed[i] = i % 64 == 0 ? 0x01 : 0xFF;
    }
    std::vector<int8_t> out(40000);
    EXPECT_EQ(DecodeSamples(packed.data(), packed.size(), out.data(), uint32_t(out.size())), out.size());
}
