// SPDX-License-Identifier: GPL-3.0-or-later
// The sound mixer: eight voices of signed 8-bit samples mixed into the 16-bit audio output.
#pragma once

#include "kdmlib/iSoundVoice.h"
#include "platform/AudioDevice.h"

#include <array>
#include <memory>
#include <mutex>

// Voices are indices 0..7; a sound that got no voice is -1, and every operation on -1 does nothing.
// All calls come from the main thread; the device's thread mixes under the same lock.
class iSoundMixer final : private AudioSource
{
public:
    static constexpr int32_t kVoiceCount = 8;
    static constexpr int32_t kMaxVolume = 256;

    iSoundMixer(); // on the SDL audio device
    explicit iSoundMixer(std::unique_ptr<AudioDevice> device);
    ~iSoundMixer();
    iSoundMixer(const iSoundMixer&) = delete;
    iSoundMixer& operator=(const iSoundMixer&) = delete;

    // (Re)starts with eight free voices; false when the device cannot be opened (the game runs silent).
    bool Start();
    // Ends the output first, so nothing the device thread uses is freed under it.
    void Stop();
    bool IsRunning() const { return m_device->IsOpen(); }
    bool ProbeDevice() { return m_device->Probe(); }

    void SetMasterVolume(int32_t volume);
    // The first free voice takes a copy of the samples; -1 when all eight play (or the mixer is stopped).
    int32_t Play(const int8_t* samples, uint32_t length, bool loop);
    // The voice restarts with the new samples, looping; returns the voice, -1 for a bad voice.
    int32_t ReplaceVoice(int32_t voice, const int8_t* samples, uint32_t length);
    // The voice ramps to the volume, one step per sample.
    void SetVoiceVolume(int32_t voice, int32_t volume);
    // The voice ramps to 0; a looping voice then ends, a one-shot voice plays on to its end.
    void FadeOutVoice(int32_t voice);
    int32_t GetVoiceVolume(int32_t voice);
    bool IsVoiceActive(int32_t voice);

private:
    using Voices = std::array<iSoundVoice, kVoiceCount>;

    void MixBlock(int16_t* block) override;
    iSoundVoice* Voice(int32_t voice); // null when out of range or stopped; call under the lock

    std::unique_ptr<AudioDevice> m_device;
    std::mutex m_lock; // guards the voices and the master volume
    int32_t m_masterVolume = 0;
    std::unique_ptr<Voices> m_voices;                      // only while running
    std::array<int32_t, kAudioBlockSamples> m_accumulator; // the device thread's alone
};
