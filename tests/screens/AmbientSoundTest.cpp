// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the ambient map sounds: the sound map built from the sea, decorations and constructions, and the
// playing set around a focus cell with its volumes by distance.
#include "shell/main/iAmbientSound.h"

#include "kdmlib/iSoundMixer.h"
#include "platform/AudioDevice.h"
#include "shell/iSfxBank.h"
#include "world/PlayWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t cGrass = 3, cWater = 0;
constexpr uint16_t cWind = 20, cBirds = 21;

class AmbientSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mixer.Start());
        ASSERT_TRUE(bank.Open(iString::FromUtf8(TARNWICK_BUILT_DATA "/game.sfx")));
    }
    void TearDown() override { play.world.Clear(); }

    // A decoration of one sound at the cell, over the footprint given in cells from it.
    void Decorate(const iPoint& cell, uint16_t sound, std::initializer_list<iAvatarCell> footprint = {{0, 0, 0}})
    {
        const uint16_t avatar = play.Avatar(footprint);
        const_cast<iAvatar*>(play.data.GetAvatar(avatar))->ambientSound = sound;
        play.world.At(cell.x, cell.y) = MakeCell(cGrass, cGrass, cGrass, cGrass, avatar);
    }
    // Lets the mixer's volume ramps end.
    int32_t VolumeOf(uint16_t sound)
    {
        device->Pull(2 * kAudioBlockSamples); // past any block mixed before the change
        const int32_t index = ambient.FindSound(sound);
        return index < 0 ? -1 : mixer.GetVoiceVolume(ambient.Playing()[uint32_t(index)].voice);
    }

    FakeAudioDevice* device = new FakeAudioDevice;
    iSoundMixer mixer{std::unique_ptr<AudioDevice>(device)};
    iSfxBank bank{mixer};
    iAmbientSound ambient{bank, mixer};
    playworld::PlayWorld play{12, 12};
};

TEST_F(AmbientSoundTest, TheSeaSoundsOnEveryUndecoratedCellWithWater)
{
    play.world.At(2, 2) = MakeCell(cGrass, cWater, cGrass, cGrass);
    play.world.At(3, 2) = MakeCell(cGrass, cWater, cGrass, cGrass, play.Avatar({{0, 0, 0}}));
    ambient.Init(play.world);
    EXPECT_EQ(ambient.SoundAt(2, 2), SoundId::Sea);
    EXPECT_EQ(ambient.SoundAt(3, 2), -1); // a decorated cell does not sound of the sea
    EXPECT_EQ(ambient.SoundAt(4, 2), -1);
}

TEST_F(AmbientSoundTest, FootprintsStopAtTheMapsEdgeAndTheSeaWinsOverEarlierFootprints)
{
    Decorate({0, 5}, cWind, {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    play.world.At(1, 6) = MakeCell(cWater, cWater, cWater, cWater);
    ambient.Init(play.world);
    EXPECT_EQ(ambient.SoundAt(0, 5), cWind);
    EXPECT_EQ(ambient.SoundAt(1, 5), cWind);
    EXPECT_EQ(ambient.SoundAt(1, 6), SoundId::Sea); // written later in the scan
}

TEST_F(AmbientSoundTest, ConstructionsSoundOverTheirFootprints)
{
    iVisitable& visitable = play.Visitable({6, 6}, {{0, 0, 6}, {1, 0, -1}});
    const uint16_t avatar = visitable.GetTemplate().GetPlacements()[0].avatar;
    const_cast<iAvatar*>(play.data.GetAvatar(avatar))->ambientSound = cBirds;
    ambient.Init(play.world);
    EXPECT_EQ(ambient.SoundAt(6, 6), cBirds);
    EXPECT_EQ(ambient.SoundAt(7, 6), cBirds);
}

TEST_F(AmbientSoundTest, OneSoundPlaysOnceAtTheVolumeOfItsNearestCell)
{
    Decorate({3, 3}, cWind);
    Decorate({5, 5}, cWind);
    ambient.Init(play.world);
    ambient.Update({6, 6}); // distances 3 and 1
    ASSERT_EQ(ambient.Playing().GetSize(), 1u);
    EXPECT_EQ(ambient.Playing()[0].distance, 1);
    EXPECT_EQ(VolumeOf(cWind), 75);
}

TEST_F(AmbientSoundTest, MovingTheFocusChangesTheVolumeWithoutRestartingAndFadesWhatLeaves)
{
    Decorate({5, 5}, cWind);
    Decorate({1, 1}, cBirds);
    ambient.Init(play.world);
    ambient.Update({5, 6});
    const int32_t voice = ambient.Playing()[0].voice;
    EXPECT_EQ(VolumeOf(cWind), 75);
    ambient.Update({5, 7});
    EXPECT_EQ(ambient.Playing()[0].voice, voice);
    EXPECT_EQ(VolumeOf(cWind), 50);
    ambient.Update({0, 0}); // the wind is out of reach now, the birds in it
    EXPECT_EQ(ambient.FindSound(cWind), -1);
    EXPECT_EQ(VolumeOf(cBirds), 75);
    device->Pull(4096);
    EXPECT_FALSE(mixer.IsVoiceActive(voice)); // faded out and freed
}

TEST_F(AmbientSoundTest, StopAllFadesEverySoundAndResetUnbindsTheWorld)
{
    Decorate({5, 5}, cWind);
    ambient.Init(play.world);
    ambient.Update({5, 5});
    ASSERT_EQ(ambient.Playing().GetSize(), 1u);
    ambient.StopAll();
    EXPECT_TRUE(ambient.Playing().IsEmpty());
    ambient.Reset();
    EXPECT_FALSE(ambient.IsBound());
    ambient.Update({5, 5}); // nothing without a world
    EXPECT_TRUE(ambient.Playing().IsEmpty());
}

TEST_F(AmbientSoundTest, NothingPlaysWhileTheMixerIsStopped)
{
    Decorate({5, 5}, cWind);
    ambient.Init(play.world);
    mixer.Stop();
    ambient.Update({5, 5});
    EXPECT_TRUE(ambient.Playing().IsEmpty());
}

} // namespace
