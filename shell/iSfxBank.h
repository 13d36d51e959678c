// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-effect bank: the sound file "game.sfx", kept open, decoding a sound each time it is played.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iSoundMixer.h"
#include "kdmlib/iString.h"

#include <cstdint>
#include <memory>
#include <vector>

// The sound ids the game plays by name; ambient loops come from the game data's avatars.
namespace SoundId {
constexpr uint16_t BattleStart = 0;
constexpr uint16_t LevelUp = 2;
constexpr uint16_t Capture = 4;
constexpr uint16_t Dig = 5;
constexpr uint16_t Sea = 6;
constexpr uint16_t FirstPickUp = 7; // a pick-up plays FirstPickUp + (x + y) % PickUpVariants
constexpr uint16_t PickUpVariants = 5;
constexpr uint16_t Encounter = 12; // a hero is lost, a guard lets a hero pass, a monster is engaged
constexpr uint16_t Teleport = 13;
constexpr uint16_t None = 0xFFFF;
} // namespace SoundId

// The looping walk sound for a step onto a cell: 19 when `special` (an object, a road or a river on the cell),
// else by the terrain type of the cell's corner; SoundId::None for water and unknown types.
uint16_t StepSoundId(uint32_t terrain, bool special);

// File: u32 count, then per sound u32 sample count, u32 packed size and the packed codec data. Open checks
// every entry against the file, so no later read or buffer depends on an unchecked size.
class iSfxBank
{
public:
    explicit iSfxBank(iSoundMixer& mixer) : m_mixer(mixer) {}
    ~iSfxBank() { Close(); }
    iSfxBank(const iSfxBank&) = delete;
    iSfxBank& operator=(const iSfxBank&) = delete;

    // Closes, then opens the sound file; false (and closed) when it is missing or corrupt.
    bool Open(const iString& path);
    bool Open(std::unique_ptr<iFileI> file);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    uint32_t Count() const { return m_entries.GetSize(); }

    // The command line's "--no_sound": every Play then gives -1.
    void SetNoSound(bool noSound) { m_noSound = noSound; }

    // Decodes sound `index` (only its low 16 bits count) into Samples(); its sample count, or -1 for a bad index.
    int32_t Load(uint32_t index);
    const int8_t* Samples() const { return m_samples.data(); }

    // Plays a sound on a free voice; the voice, or -1 (no sound, bad index, no free voice).
    int32_t Play(uint32_t index, bool loop);
    // Switches a voice to another sound, looping; the voice, or -1.
    int32_t PlayOnVoice(int32_t voice, uint32_t index);

private:
    struct Entry
    {
        uint32_t position; // of the packed data
        uint32_t sampleCount;
        uint32_t packedSize;
    };

    bool ReadEntries();
    bool CanPlay() const { return !m_noSound && m_mixer.IsRunning(); }

    iSoundMixer& m_mixer;
    bool m_noSound = false;
    std::vector<int8_t> m_samples; // both buffers only grow
    std::vector<uint8_t> m_packed;
    std::unique_ptr<iFileI> m_file;
    iDynArray<Entry> m_entries;
};
