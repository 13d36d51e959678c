// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-effect bank: the sound file "game.sfx", kept open, decoding a sound each time it is played.
#include "shell/iSfxBank.h"

#include "shell/SoundCodec.h"

#include <limits>

namespace {

// Sounds are picked by the low 16 bits of an index, and 0xFFFF always means no sound.
constexpr uint32_t kMaxSounds = SoundId::None;
constexpr uint32_t kInitialBuffer = 16384;
constexpr uint32_t kEntryHeader = 8;

bool ReadU32(iFileI& file, uint32_t& value)
{
    uint8_t bytes[4];
    if (file.Read(bytes, 4) != 4) {
        return false;
    }
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

} // namespace

uint16_t StepSoundId(uint32_t terrain, bool special)
{
    static constexpr uint16_t kByTerrain[] = {SoundId::None, 16, 19, 14, 14, 17, 16, 18, 18, 18};
    if (special) {
        return 19;
    }
    return terrain < std::size(kByTerrain) ? kByTerrain[terrain] : SoundId::None;
}

bool iSfxBank::Open(const iString& path)
{
    return Open(OpenReadFile(path));
}

bool iSfxBank::Open(std::unique_ptr<iFileI> file)
{
    Close();
    if (!file || !file->IsOpen()) {
        return false;
    }
    m_file = std::move(file);
    if (!ReadEntries()) {
        Close();
        return false;
    }
    m_samples.resize(kInitialBuffer);
    m_packed.resize(kInitialBuffer);
    return true;
}

bool iSfxBank::ReadEntries()
{
    const uint32_t size = m_file->GetSize();
    uint32_t count = 0;
    if (m_file->Seek(0, iFileI::FromStart) != 0 || !ReadU32(*m_file, count) || count > kMaxSounds) {
        return false;
    }
    uint32_t position = 4;
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry = {};
        if (size - position < kEntryHeader || !ReadU32(*m_file, entry.sampleCount) ||
            !ReadU32(*m_file, entry.packedSize)) {
            return false;
        }
        position += kEntryHeader;
        // Every sample takes at least one bit, which bounds what a sound can ask of the sample buffer.
        if (entry.packedSize > size - position || entry.sampleCount / 8 > entry.packedSize ||
            entry.sampleCount > uint32_t(std::numeric_limits<int32_t>::max())) {
            return false;
        }
        entry.position = position;
        position += entry.packedSize;
        if (m_file->Seek(int32_t(entry.packedSize), iFileI::FromCurrent) != position) {
            return false;
        }
        m_entries.PushBack(entry);
    }
    return true;
}

void iSfxBank::Close()
{
    m_entries.Clear();
    m_samples = {};
    m_packed = {};
    m_file.reset();
}

int32_t iSfxBank::Load(uint32_t index)
{
    index &= 0xFFFF;
    if (index >= m_entries.GetSize()) {
        return -1;
    }
    const Entry& entry = m_entries[index];
    if (m_packed.size() < entry.packedSize) {
        m_packed = std::vector<uint8_t>(entry.packedSize);
    }
    if (m_samples.size() < entry.sampleCount) {
        m_samples = std::vector<int8_t>(entry.sampleCount);
    }
    // A file cut short after opening decodes what is left and is silent from there.
    uint32_t got = 0;
    if (m_file->Seek(int32_t(entry.position), iFileI::FromStart) == entry.position) {
        got = m_file->Read(m_packed.data(), entry.packedSize);
    }
    DecodeSamples(m_packed.data(), got, m_samples.data(), entry.sampleCount);
    return int32_t(entry.sampleCount);
}

int32_t iSfxBank::Play(uint32_t index, bool loop)
{
    if (!CanPlay()) {
        return -1;
    }
    const int32_t count = Load(index);
    return count < 0 ? -1 : m_mixer.Play(m_samples.data(), uint32_t(count), loop);
}

int32_t iSfxBank::PlayOnVoice(int32_t voice, uint32_t index)
{
    if (!CanPlay()) {
        return -1;
    }
    const int32_t count = Load(index);
    return count < 0 ? -1 : m_mixer.ReplaceVoice(voice, m_samples.data(), uint32_t(count));
}
