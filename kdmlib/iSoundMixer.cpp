// SPDX-License-Identifier: GPL-3.0-or-later
// The sound mixer: eight voices of signed 8-bit samples mixed into the 16-bit audio output.
#include "kdmlib/iSoundMixer.h"

#include <algorithm>

// Sums up to eight sounds into each output block. Calls that start or change a voice edit its
// state under m_lock, and the device thread takes the same lock in MixBlock to add up the active
// voices before scaling them to 16 bits. Voices exist only from a successful Start to the next
// Stop; outside that span voice calls get null from Voice and change nothing.
iSoundMixer::iSoundMixer() : iSoundMixer(std::make_unique<SdlAudioDevice>()) {}

iSoundMixer::iSoundMixer(std::unique_ptr<AudioDevice> device) : m_device(std::move(device)) {}

iSoundMixer::~iSoundMixer()
{
    Stop();
}

bool iSoundMixer::Start()
{
    Stop();
    // Must precede Open: MixBlock dereferences m_voices unchecked, and the device may call it once
    // it has the source.
    m_voices = std::make_unique<Voices>();
    if (!m_device->Open(*this)) {
        m_voices.reset();
        return false;
    }
    return true;
}

void iSoundMixer::Stop()
{
    if (!m_device->IsOpen()) {
        return;
    }
    m_device->Close();
    m_voices.reset();
}

void iSoundMixer::SetMasterVolume(int32_t volume)
{
    const std::lock_guard lock(m_lock);
    // Starts at 0, so output is silent until this is set; Start and Stop leave it alone.
    m_masterVolume = std::clamp(volume, 0, kMaxVolume);
}

// Takes no lock itself, because its callers already hold m_lock and a std::mutex cannot be locked
// twice by one thread.
iSoundVoice* iSoundMixer::Voice(int32_t voice)
{
    if (!m_voices || voice < 0 || voice >= kVoiceCount) {
        return nullptr;
    }
    return &(*m_voices)[size_t(voice)];
}

int32_t iSoundMixer::Play(const int8_t* samples, uint32_t length, bool loop)
{
    const std::lock_guard lock(m_lock);
    for (int32_t voice = 0; m_voices && voice < kVoiceCount; ++voice) {
        if (!Voice(voice)->IsActive()) {
            Voice(voice)->Load(samples, length, loop);
            return voice;
        }
    }
    return -1;
}

int32_t iSoundMixer::ReplaceVoice(int32_t voice, const int8_t* samples, uint32_t length)
{
    const std::lock_guard lock(m_lock);
    iSoundVoice* v = Voice(voice);
    if (!v) {
        return -1;
    }
    v->Load(samples, length, true);
    return voice;
}

void iSoundMixer::SetVoiceVolume(int32_t voice, int32_t volume)
{
    const std::lock_guard lock(m_lock);
    if (iSoundVoice* v = Voice(voice)) {
        v->SetVolume(volume);
    }
}

void iSoundMixer::FadeOutVoice(int32_t voice)
{
    const std::lock_guard lock(m_lock);
    if (iSoundVoice* v = Voice(voice)) {
        v->FadeOut();
    }
}

int32_t iSoundMixer::GetVoiceVolume(int32_t voice)
{
    const std::lock_guard lock(m_lock);
    const iSoundVoice* v = Voice(voice);
    // The ramp's present value, not its target: going from 256 to 100 takes 156 mixed samples.
    return v ? v->Volume() : 0;
}

bool iSoundMixer::IsVoiceActive(int32_t voice)
{
    const std::lock_guard lock(m_lock);
    const iSoundVoice* v = Voice(voice);
    return v && v->IsActive();
}

void iSoundMixer::MixBlock(int16_t* block)
{
    int32_t* acc = m_accumulator.data();
    std::fill_n(acc, kAudioBlockSamples, 0);
    int32_t master = 0;
    {
        const std::lock_guard lock(m_lock);
        for (iSoundVoice& voice : *m_voices) {
            if (voice.IsActive()) {
                voice.Mix(acc, uint32_t(kAudioBlockSamples));
            }
        }
        // Copied so that the scaling loop runs without holding the lock.
        master = m_masterVolume;
    }
    // One full voice at full master volume maps -128..127 onto -32768..32512; louder sums saturate.
    for (size_t i = 0; i < kAudioBlockSamples; ++i) {
        // Two full voices at 127 sum to 65024; times 256 that is 16646144, clamped to 8388607,
        // which gives 32767.
        block[i] = int16_t(std::clamp(acc[i] * master, -8388608, 8388607) >> 8);
    }
}
