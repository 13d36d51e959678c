// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sound-effect bank: the built sound file, indices, playing, and corrupt or truncated files.
#include "shell/SoundCodec.h"
#include "shell/iSfxBank.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Bytes = std::vector<uint8_t>;

// The tests build sound files in memory, write them to disk and open them in a bank that plays
// through a mixer on a fake audio device. A file is a little-endian count followed, for each
// sound, by its sample count, its packed size and the packed bytes. The generated sounds have
// known lengths and values, so loaded samples and mixed output can be compared exactly. Damaged
// files are made by cutting or patching a good one, and the last test reads the game's own built
// file.
void PutU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

// Sound i of the test file: i + 1 ramps of 40 samples.
std::vector<int8_t> TestSound(uint32_t i)
{
    std::vector<int8_t> samples(40 * (i + 1));
    for (size_t n = 0; n < samples.size(); ++n) {
        // The values run from i - 60 to i + 57, so sounds differ in level as well as length, and
        // int8_t holds them for i up to 70.
        samples[n] = int8_t(int(n % 40) * 3 - 60 + int(i));
    }
    return samples;
}

Bytes SoundFile(uint32_t count)
{
    Bytes file;
    PutU32(file, count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::vector<int8_t> samples = TestSound(i);
        // The buffer starts larger than the samples and is then cut to the size EncodeSamples
        // returns. That size also goes into the header, where it tells a reader how far the next
        // entry is.
        Bytes packed(samples.size() * 2 + 16);
        packed.resize(EncodeSamples(samples.data(), uint32_t(samples.size()), packed.data(), packed.size()));
        PutU32(file, uint32_t(samples.size()));
        PutU32(file, uint32_t(packed.size()));
        file.insert(file.end(), packed.begin(), packed.end());
    }
    return file;
}

std::filesystem::path TestPath(const std::string& name)
{
    // The files go under the data home if the environment names one, otherwise under the working
    // directory.
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path folder = std::filesystem::path(home ? home : ".") / "sound-bank";
    std::filesystem::create_directories(folder);
    return folder / name;
}

iString WriteFile(const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path path = TestPath(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test opens the returned path. A file of the same name is overwritten.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    return iString::FromUtf8(path.string());
}

class SoundBankTest : public testing::Test
{
protected:
    // The mixer owns the device, and the raw pointer is kept only so that tests can pull output
    // from it. The members must stay declared in this order, because each is built from the one
    // before it.
    SoundBankTest() : device(new FakeAudioDevice), mixer(std::unique_ptr<AudioDevice>(device)), bank(mixer)
    {
        mixer.Start();
        // At this volume one step of an 8-bit sample is 256 in the 16-bit output, which gives the
        // tests their factor.
        mixer.SetMasterVolume(256);
    }

    // Copies the samples out of the bank, so the result outlives the next Load. A failed load and
    // an empty sound both give an empty vector; tests that must tell them apart call Load
    // themselves.
    std::vector<int8_t> Loaded(uint32_t index)
    {
        const int32_t count = bank.Load(index);
        return count < 0 ? std::vector<int8_t>{} : std::vector<int8_t>(bank.Samples(), bank.Samples() + count);
    }

    FakeAudioDevice* device;
    iSoundMixer mixer;
    iSfxBank bank;
};

} // namespace

TEST(StepSoundId, FollowsTheTerrainTable)
{
    const uint16_t expected[16] = {0xFFFF, 16, 19,     14,     14,     17,     16,     18,
                                   18,     18, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (uint32_t terrain = 0; terrain < 16; ++terrain) {
        EXPECT_EQ(StepSoundId(terrain, false), expected[terrain]) << terrain;
        // The flag wins over the terrain, even where the table has no sound.
        EXPECT_EQ(StepSoundId(terrain, true), 19) << terrain;
    }
}

TEST_F(SoundBankTest, LoadsEachSoundByTheLow16BitsOfItsIndex)
{
    ASSERT_TRUE(bank.Open(WriteFile("five.sfx", SoundFile(5))));
    EXPECT_EQ(bank.Count(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Loaded(i), TestSound(i)) << i;
    }
    // 65538 is 0x10002, whose low 16 bits are 2. In the same way 0x1FFFF below becomes 0xFFFF,
    // which is no sound.
    EXPECT_EQ(Loaded(65538), TestSound(2));
    for (uint32_t bad : {5u, 0xFFFFu, 0x1FFFFu}) {
        EXPECT_EQ(bank.Load(bad), -1) << bad;
        EXPECT_EQ(bank.Play(bad, false), -1) << bad;
    }
    bank.Close();
    EXPECT_FALSE(bank.IsOpen());
    EXPECT_EQ(bank.Load(0), -1);
}

TEST_F(SoundBankTest, PlaysThroughTheMixer)
{
    ASSERT_TRUE(bank.Open(WriteFile("play.sfx", SoundFile(3))));
    EXPECT_EQ(bank.Play(0, false), 0);
    const int32_t walk = bank.Play(1, true);
    EXPECT_EQ(walk, 1);
    const std::vector<int16_t> out = device->Pull(40);
    // Both voices are summed: sample 5 is -45 in sound 0 and -44 in sound 1, so the output is 256
    // * -89 = -22784, still within 16 bits.
    EXPECT_EQ(out[5], 256 * (TestSound(0)[5] + TestSound(1)[5]));
    // Switching the walk voice to another sound; a missing sound leaves the voice alone.
    EXPECT_EQ(bank.PlayOnVoice(walk, 2), walk);
    EXPECT_EQ(bank.PlayOnVoice(walk, 7), -1);
    EXPECT_EQ(bank.PlayOnVoice(-1, 2), -1);
    // This brings the total to 2000 samples, or 50 whole ramps. Sound 0 ended after 40, and sound
    // 2 is only 120 long, so the walk voice must have looped to be heard here. Every sound is made
    // of 40-sample ramps, so the next sample is a ramp's first, -58.
    device->Pull(2000 - 40);
    EXPECT_EQ(device->Pull(1)[0], 256 * TestSound(2)[0]);
}

TEST_F(SoundBankTest, NoSoundSwitchAndStoppedMixerPlayNothing)
{
    ASSERT_TRUE(bank.Open(WriteFile("quiet.sfx", SoundFile(2))));
    bank.SetNoSound(true);
    EXPECT_EQ(bank.Play(0, false), -1);
    EXPECT_EQ(bank.PlayOnVoice(0, 1), -1);
    // The mixer is running here, so it is the switch alone that keeps the voice idle.
    EXPECT_FALSE(mixer.IsVoiceActive(0));
    bank.SetNoSound(false);
    mixer.Stop();
    EXPECT_EQ(bank.Play(0, false), -1);
    EXPECT_EQ(bank.Load(0), 40); // the file itself stays usable
}

TEST_F(SoundBankTest, CorruptFilesAreRefused)
{
    const Bytes good = SoundFile(3);
    // Copies the good file and overwrites four bytes, low byte first. Offset 0 is the count, 4 the
    // first sound's sample count and 8 its packed size.
    auto with = [&](size_t offset, uint32_t value) {
        Bytes bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
        }
        return bytes;
    };
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"short count", {3, 0}},
        {"count past the file", with(0, 4)},
        {"huge count", with(0, 0xFFFFFFFF)},
        {"entry header cut", Bytes(good.begin(), good.begin() + 10)},
        {"packed data cut", Bytes(good.begin(), good.end() - 1)},
        {"packed size past the file", with(8, 0x7FFFFFF0)},
        {"packed size past 2 GiB", with(8, 0xFFFFFFFF)},
        {"more samples than bits", with(4, 0x7FFFFFFF)},
        {"sample count past 2^31", with(4, 0x80000000)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(bank.Open(WriteFile("corrupt.sfx", c.bytes))) << c.name;
        // A refused file must leave the bank closed and empty, so that a later Play fails quietly
        // instead of using a half-read index.
        EXPECT_FALSE(bank.IsOpen()) << c.name;
        EXPECT_EQ(bank.Count(), 0u) << c.name;
        EXPECT_EQ(bank.Play(0, false), -1) << c.name;
    }
    EXPECT_FALSE(bank.Open(iString(u"/nonexistent/game.sfx")));
    EXPECT_FALSE(bank.Open(std::unique_ptr<iFileI>()));
    // An empty bank is a valid file.
    EXPECT_TRUE(bank.Open(WriteFile("none.sfx", SoundFile(0))));
    EXPECT_EQ(bank.Load(0), -1);
}

TEST_F(SoundBankTest, SoundIdFFFFIsNeverASound)
{
    // The last case leaves a full bank of empty sounds (0 samples, 0 bytes) open.
    for (uint32_t count : {0x10000u, 0xFFFFu}) {
        Bytes bytes;
        PutU32(bytes, count);
        // The added bytes are zero, so each 8-byte header describes an empty sound. With 0xFFFF
        // sounds the last index is 0xFFFE; one more would make 0xFFFF a real index, so that count
        // is refused.
        bytes.resize(4 + size_t(count) * 8);
        EXPECT_EQ(bank.Open(WriteFile("many.sfx", bytes)), count == 0xFFFF) << count;
    }
    // 0 means the sound was found and is empty, while -1 means there is none.
    EXPECT_EQ(bank.Load(0xFFFE), 0);
    EXPECT_EQ(bank.Load(0xFFFF), -1);
    EXPECT_EQ(bank.Play(SoundId::None, true), -1);
}

TEST_F(SoundBankTest, FileCutAfterOpeningDecodesToSilence)
{
    const Bytes bytes = SoundFile(4);
    const iString path = WriteFile("cut.sfx", bytes);
    ASSERT_TRUE(bank.Open(path));
    // Eight bytes keep only the count and the first sample count. The length of sound 3, 160
    // samples, must therefore come from what Open read, and the missing data must turn into zeros.
    std::filesystem::resize_file(path.ToUtf8(), 8);
    const std::vector<int8_t> samples = Loaded(3);
    ASSERT_EQ(samples.size(), TestSound(3).size());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int8_t s) { return s == 0; }));
}

TEST_F(SoundBankTest, BuiltSoundFileHoldsEverySoundTheGameNames)
{
    ASSERT_TRUE(bank.Open(iString::FromUtf8(TARNWICK_BUILT_DATA "/game.sfx")));
    const uint16_t named[] = {
        SoundId::BattleStart, SoundId::LevelUp, SoundId::Capture, SoundId::Dig, SoundId::Sea, 7, 8, 9, 10, 11,
        SoundId::Encounter,   SoundId::Teleport};
    for (uint16_t id : named) {
        // A missing sound gives -1, so this one check covers both presence and a length of more
        // than 2000 samples.
        EXPECT_GT(bank.Load(id), 2000) << id;
    }
    for (uint32_t terrain = 0; terrain < 10; ++terrain) {
        // Even terrains take the flag's sound 19 and odd ones their table entry, which keeps
        // terrain 0, without a sound of its own, out of the check.
        const uint16_t id = StepSoundId(terrain, terrain % 2 == 0);
        EXPECT_GT(bank.Load(id), 2000) << id;
    }
    // Walk and ambient loops join their end to their start without a click.
    ASSERT_GE(bank.Count(), 27u);
    for (uint32_t id : {6u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u, 23u, 24u, 25u, 26u}) {
        const std::vector<int8_t> loop = Loaded(id);
        // Stops before back() and front(), which are undefined on an empty vector.
        ASSERT_FALSE(loop.empty()) << id;
        EXPECT_LE(std::abs(loop.back() - loop.front()), 24) << id;
    }
}
