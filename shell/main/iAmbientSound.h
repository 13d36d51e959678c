// SPDX-License-Identifier: GPL-3.0-or-later
// iAmbientSound: the adventure map's ambient sounds: a map of sound ids built when a game starts (the sea
// next to water, each decoration's and construction's sound over its footprint) and the looping sounds within
// four cells of the focus, each at a volume by its distance.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "shell/iGrid2D.h"

#include <cstdint>

class iGameWorld;
class iObjTemplate;
class iSfxBank;
class iSoundMixer;
struct iAvatar;

class iAmbientSound
{
public:
    struct iEntry
    {
        uint16_t sound;
        uint16_t distance;
        int32_t voice; // -1 when the sound got none: it stays listed, silent, until it leaves the window
    };

    // Sounds within this many cells of the focus play.
    static constexpr int32_t cReach = 4;

    iAmbientSound(iSfxBank& bank, iSoundMixer& mixer) : m_bank(bank), m_mixer(mixer) {}
    ~iAmbientSound() { StopAll(); }
    iAmbientSound(const iAmbientSound&) = delete;
    iAmbientSound& operator=(const iAmbientSound&) = delete;

    // Binds the world and builds the sound map; the world must outlive the binding.
    bool Init(const iGameWorld& world);
    // StopAll, unbind the world, free the sound map.
    void Reset();
    // Brings the playing sounds in line with the surroundings of the cell.
    void Update(const iPoint& cell);
    // Fades out every playing sound.
    void StopAll();

    // The mixer volume of a sound at a Chebyshev distance of 0 to 4 cells.
    static int32_t VolumeAt(int32_t distance);

    int32_t FindSound(uint16_t sound) const;
    void RemoveAt(uint32_t index);
    const iDynArray<iEntry>& Playing() const { return m_playing; }
    // -1 where no ambient sound is.
    int16_t SoundAt(int32_t x, int32_t y) const { return m_map.At(x, y); }
    bool IsBound() const { return m_world != nullptr; }

private:
    void BuildMap();
    void WriteAvatar(const iAvatar& avatar, int32_t x, int32_t y);
    void WriteConstruction(const iObjTemplate& tmpl, const iPoint& cell);

    iSfxBank& m_bank;
    iSoundMixer& m_mixer;
    iDynArray<iEntry> m_playing;
    const iGameWorld* m_world = nullptr;
    iGrid2D<int16_t, int16_t(-1)> m_map;
};
