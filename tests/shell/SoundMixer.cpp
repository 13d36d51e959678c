// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sound mixer against the fake audio device: voices, ramps, fades, master volume, saturation.
#include "kdmlib/iSoundMixer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Drives the mixer by hand: a test starts voices, changes their volume and pulls the mixed samples
// from the fake device, so no sound card is needed. With voice and master volume both at 256, a
// sample comes out multiplied by 256. The mixer works in blocks of 2000 samples, so a change made
// in mid-block is heard only from the next block; tests pull whole blocks where the moment of a
// change matters. The last two tests build their own mixer, because the fixture has already
// started its one.
class SoundMixerTest : public testing::Test
{
protected:
    SoundMixerTest() : device(new FakeAudioDevice), mixer(std::unique_ptr<AudioDevice>(device))
    {
        EXPECT_TRUE(mixer.Start());
        mixer.SetMasterVolume(256);
    }

    static std::vector<int8_t> Constant(size_t length, int8_t value) { return std::vector<int8_t>(length, value); }

    int32_t Play(const std::vector<int8_t>& samples, bool loop)
    {
        return mixer.Play(samples.data(), uint32_t(samples.size()), loop);
    }

    // Declared before the mixer because members are initialised in this order and the mixer's
    // initialiser reads the pointer. It stays usable as long as the mixer lives.
    FakeAudioDevice* device; // owned by the mixer
    iSoundMixer mixer;
};

} // namespace

TEST_F(SoundMixerTest, FullVoiceMapsTheSampleRange)
{
    const std::vector<int8_t> samples = {-128, -1, 0, 1, 127};
    ASSERT_EQ(Play(samples, false), 0);
    const std::vector<int16_t> out = device->Pull(7);
    EXPECT_EQ(out, (std::vector<int16_t>{-32768, -256, 0, 256, 32512, 0, 0}));
}

TEST_F(SoundMixerTest, VolumeRampsOneStepPerSample)
{
    const auto samples = Constant(3000, 10);
    const int32_t voice = Play(samples, false);
    mixer.SetVoiceVolume(voice, 100);
    const std::vector<int16_t> out = device->Pull(2000);
    // The volume steps before the sample is scaled, so sample i has volume 255 - i: 101 at 154 and
    // the target 100 at 155.
    EXPECT_EQ(out[0], 10 * 255);
    EXPECT_EQ(out[154], 10 * 101);
    EXPECT_EQ(out[155], 10 * 100); // 156 samples from 256 to 100
    EXPECT_EQ(out[1999], 10 * 100);
    EXPECT_EQ(mixer.GetVoiceVolume(voice), 100);
    // Upwards as well, continuing in the next block.
    mixer.SetVoiceVolume(voice, 110);
    const std::vector<int16_t> next = device->Pull(20);
    EXPECT_EQ(next[0], 10 * 101);
    EXPECT_EQ(next[9], 10 * 110);
    EXPECT_EQ(next[19], 10 * 110);
}

TEST_F(SoundMixerTest, OneShotEndsAndFreesItsVoice)
{
    const auto shortSound = Constant(100, 1);
    ASSERT_EQ(Play(shortSound, false), 0);
    ASSERT_EQ(Play(shortSound, false), 1);
    const std::vector<int16_t> out = device->Pull(2000);
    EXPECT_EQ(out[99], 2 * 256);
    EXPECT_EQ(out[100], 0);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    EXPECT_FALSE(mixer.IsVoiceActive(1));
    EXPECT_EQ(Play(shortSound, false), 0);
}

TEST_F(SoundMixerTest, LoopWrapsWithinABlock)
{
    const std::vector<int8_t> samples = {1, 2, 3};
    const int32_t voice = Play(samples, true);
    const std::vector<int16_t> out = device->Pull(2000);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], int16_t(256 * (1 + int(i % 3)))) << i;
    }
    EXPECT_TRUE(mixer.IsVoiceActive(voice));
    // The position carries over between blocks: 2000 % 3 is 2, so the next block begins with the
    // third sample, 3 x 256 = 768.
    EXPECT_EQ(device->Pull(4)[0], 256 * (1 + 2000 % 3));
}

TEST_F(SoundMixerTest, FadedLoopEndsAfterTheStretchThatReachesSilence)
{
    const auto loop = Constant(100, 1);
    const int32_t voice = Play(loop, true);
    mixer.FadeOutVoice(voice);
    // The volume reaches 0 at sample 256, inside the third stretch (200..299), which still plays to its end.
    const std::vector<int16_t> out = device->Pull(2000);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[255], 0);
    EXPECT_EQ(std::accumulate(out.begin() + 256, out.end(), 0), 0);
    EXPECT_FALSE(mixer.IsVoiceActive(voice));
}

TEST_F(SoundMixerTest, FadedOneShotPlaysToItsEnd)
{
    const auto sound = Constant(5000, 1);
    const int32_t voice = Play(sound, false);
    mixer.FadeOutVoice(voice);
    device->Pull(2000);
    EXPECT_TRUE(mixer.IsVoiceActive(voice));
    // Unlike a loop, a one-shot keeps its voice at volume 0 until its 5000 samples have passed, so
    // silence does not mean that the voice is free.
    EXPECT_EQ(mixer.GetVoiceVolume(voice), 0);
    device->Pull(4000);
    EXPECT_FALSE(mixer.IsVoiceActive(voice));
}

TEST_F(SoundMixerTest, NinthPlayIsRefusedAndBadVoicesAreIgnored)
{
    const auto sound = Constant(10, 1);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Play(sound, true), i);
    }
    EXPECT_EQ(Play(sound, true), -1);
    // These include the -1 that Play returns on refusal, so a caller may pass its result on
    // unchecked.
    for (int32_t bad : {-1, 8, 1000}) {
        EXPECT_EQ(mixer.ReplaceVoice(bad, sound.data(), uint32_t(sound.size())), -1);
        mixer.SetVoiceVolume(bad, 0);
        mixer.FadeOutVoice(bad);
        EXPECT_FALSE(mixer.IsVoiceActive(bad));
    }
}

TEST_F(SoundMixerTest, ReplaceVoiceRestartsLoopingAtFullVolume)
{
    const auto first = Constant(3000, 1);
    const int32_t voice = Play(first, false);
    mixer.SetVoiceVolume(voice, 0);
    device->Pull(500);
    const std::vector<int8_t> second = {5, 6};
    // Replacing turns the one-shot into a loop and sets the volume to 256 at once, without a ramp:
    // the first new sample is already 5 x 256.
    EXPECT_EQ(mixer.ReplaceVoice(voice, second.data(), 2), voice);
    EXPECT_EQ(mixer.GetVoiceVolume(voice), 256);
    device->Pull(1500); // the rest of the block mixed before the change
    const std::vector<int16_t> out = device->Pull(4000);
    EXPECT_EQ(out[0], 5 * 256);
    EXPECT_EQ(out[3999], 6 * 256); // still looping
}

TEST_F(SoundMixerTest, EmptySoundsEndAtOnce)
{
    const int8_t none = 0;
    // Wrapping round a loop of no samples would never fill a block, so its voice has to end
    // instead.
    const int32_t loop = mixer.Play(&none, 0, true);
    const int32_t shot = mixer.Play(&none, 0, false);
    device->Pull(10);
    EXPECT_FALSE(mixer.IsVoiceActive(loop));
    EXPECT_FALSE(mixer.IsVoiceActive(shot));
}

TEST_F(SoundMixerTest, MasterVolumeIsClampedAndScales)
{
    const auto sound = Constant(100, 64);
    const struct
    {
        int32_t set;
        int16_t heard;
    } cases[] = {{300, 64 * 256}, {-5, 0}, {128, 64 * 128}, {256, 64 * 256}, {0, 0}};
    for (const auto& c : cases) {
        mixer.SetMasterVolume(c.set);
        Play(sound, false);
        EXPECT_EQ(device->Pull(2000)[0], c.heard) << c.set;
    }
}

TEST_F(SoundMixerTest, LoudSumsSaturate)
{
    for (int8_t value : {int8_t(127), int8_t(-128)}) {
        const auto sound = Constant(10, value);
        for (int i = 0; i < 8; ++i) {
            Play(sound, false);
        }
        // Eight voices sum to 8 x 127 x 256 = 260096 or 8 x -128 x 256 = -262144, so the sum needs
        // more than 16 bits before it is clamped.
        EXPECT_EQ(device->Pull(2000)[0], value > 0 ? 32767 : -32768);
    }
    const auto pair = Constant(10, 100);
    Play(pair, false);
    Play(pair, false);
    EXPECT_EQ(device->Pull(2000)[0], 32767); // 200 x 256 is past the 16-bit range
}

TEST(SoundMixer, NoDeviceMeansNoSound)
{
    auto* device = new FakeAudioDevice;
    device->available = false;
    iSoundMixer mixer{std::unique_ptr<AudioDevice>(device)};
    EXPECT_FALSE(mixer.ProbeDevice());
    EXPECT_FALSE(mixer.Start());
    EXPECT_FALSE(mixer.IsRunning());
    const int8_t sample = 1;
    EXPECT_EQ(mixer.Play(&sample, 1, false), -1);
    mixer.Stop();
}

TEST(SoundMixer, RestartFreesEveryVoice)
{
    auto* device = new FakeAudioDevice;
    iSoundMixer mixer{std::unique_ptr<AudioDevice>(device)};
    ASSERT_TRUE(mixer.Start());
    const int8_t sample = 1;
    EXPECT_EQ(mixer.Play(&sample, 1, true), 0);
    ASSERT_TRUE(mixer.Start());
    EXPECT_EQ(device->opens, 2);
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    mixer.Stop();
    // Stop closes the device but does not delete it; the mixer still owns the object, so the
    // pointer can be read here.
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(mixer.Play(&sample, 1, true), -1);
}
