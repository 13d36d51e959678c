// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: a sound played through the mixer on SDL's disk audio driver reaches the output file unchanged.
#include "kdmlib/iSoundMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::vector<int16_t> ReadSamples(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

size_t FirstNonZero(const std::vector<int16_t>& samples)
{
    return size_t(std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }) - samples.begin());
}

// What the mixer makes of the sound, mixed on the fake device.
std::vector<int16_t> Expected(const std::vector<int8_t>& sound)
{
    auto* device = new FakeAudioDevice;
    iSoundMixer mixer{std::unique_ptr<AudioDevice>(device)};
    mixer.Start();
    mixer.SetMasterVolume(200);
    mixer.Play(sound.data(), uint32_t(sound.size()), false);
    return device->Pull(sound.size() + 2000);
}

class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { setenv(m_name, m_old.c_str(), 1); }

private:
    const char* m_name;
    std::string m_old;
};

} // namespace

TEST(SoundMixerOutput, PlayedSoundReachesTheDiskDriver)
{
    const char* home = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(home, nullptr);
    std::filesystem::create_directories(home);
    const std::filesystem::path file = std::filesystem::path(home) / "mixer-output.raw";
    std::filesystem::remove(file);
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv output("SDL_DISKAUDIOFILE", file.string());

    std::vector<int8_t> sound(3000);
    for (size_t i = 0; i < sound.size(); ++i) {
        sound[i] = int8_t(i % 2 ? 1 + i % 100 : -1 - int(i % 120)); // never 0, so its start shows
    }
    const std::vector<int16_t> expected = Expected(sound);

    iSoundMixer mixer;
    ASSERT_TRUE(mixer.Start());
    mixer.SetMasterVolume(200);
    ASSERT_EQ(mixer.Play(sound.data(), uint32_t(sound.size()), false), 0);
    // Wait until the sound has passed through, then close the file and read it whole. The disk driver
    // writes in real time on its own thread, which a loaded machine can hold up for seconds.
    for (int wait = 0; wait < 500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::vector<int16_t> sofar = ReadSamples(file);
        if (FirstNonZero(sofar) + expected.size() <= sofar.size()) {
            break;
        }
    }
    mixer.Stop();
    const std::vector<int16_t> written = ReadSamples(file);
    const size_t start = FirstNonZero(written);
    ASSERT_LE(start + expected.size(), written.size()) << "the disk driver wrote too little";
    // Where the sound starts in the file is not fixed: SDL's device thread may write a buffer of silence of
    // its own while the device is still paused, before our first block.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.begin() + long(start)));
    std::filesystem::remove(file);
}

TEST(SoundMixerOutput, RestartsWhilePlayingOnTheDeviceThread)
{
    // SDL's dummy driver mixes on its own thread: Stop and Start must never free what that thread uses.
    std::vector<int8_t> sound(500);
    for (size_t i = 0; i < sound.size(); ++i) {
        sound[i] = int8_t(i);
    }
    iSoundMixer mixer;
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(mixer.Start());
        mixer.SetMasterVolume(256);
        for (int i = 0; i < 12; ++i) {
            const int32_t voice = mixer.Play(sound.data(), uint32_t(sound.size()), i % 3 == 0);
            mixer.SetVoiceVolume(voice, 40 * i);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            mixer.FadeOutVoice(voice);
        }
        mixer.Stop();
        EXPECT_FALSE(mixer.IsRunning());
    }
}
