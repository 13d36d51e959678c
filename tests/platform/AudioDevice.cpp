// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the audio output: block feeding into buffers of any size, and the SDL device headless.
#include "platform/AudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Numbers its samples, so any lost, repeated or reordered sample shows.
class CountingSource : public AudioSource
{
public:
    void MixBlock(int16_t* block) override
    {
        for (size_t i = 0; i < kAudioBlockSamples; ++i) {
            block[i] = int16_t(next++);
        }
        ++blocks;
    }

    int next = 0;
    std::atomic<int> blocks = 0;
};

} // namespace

TEST(AudioBlockFeed, CopiesWholeBlocksIntoAnyBufferSize)
{
    CountingSource source;
    AudioBlockFeed feed;
    feed.Reset(&source);
    std::vector<int16_t> out;
    int expected = 0;
    for (size_t size : {1u, 999u, 1000u, 4096u, 2000u, 7u}) {
        out.assign(size, -1);
        feed.Fill(out.data(), size);
        for (int16_t s : out) {
            ASSERT_EQ(s, int16_t(expected++));
        }
    }
    EXPECT_EQ(source.blocks, (expected + 1999) / 2000);
}

TEST(FakeAudioDevice, PullsOnlyWhileOpen)
{
    CountingSource source;
    FakeAudioDevice device;
    EXPECT_TRUE(device.Pull(10).empty());
    ASSERT_TRUE(device.Open(source));
    EXPECT_EQ(device.Pull(3), (std::vector<int16_t>{0, 1, 2}));
    device.Close();
    EXPECT_TRUE(device.Pull(10).empty());
    device.available = false;
    EXPECT_FALSE(device.Open(source));
    EXPECT_FALSE(device.Probe());
}

TEST(SdlAudioDevice, OpensHeadlessAndStopsCalling)
{
    // The tests run with SDL's dummy audio driver.
    CountingSource source;
    SdlAudioDevice device;
    EXPECT_TRUE(device.Probe());
    ASSERT_TRUE(device.Open(source));
    EXPECT_TRUE(device.IsOpen());
    for (int wait = 0; wait < 200 && source.blocks.load() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    const int blocks = source.blocks.load();
    EXPECT_GT(blocks, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(source.blocks.load(), blocks); // nothing calls the source after Close
    ASSERT_TRUE(device.Open(source));        // and it opens again
}
