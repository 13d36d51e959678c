// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output: a device that pulls fixed blocks of 16-bit mono samples from a source on its own thread.
#include "platform/AudioDevice.h"

#include "platform/DebugOutput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

void AudioBlockFeed::Reset(AudioSource* source)
{
    m_source = source;
    m_used = kAudioBlockSamples;
}

void AudioBlockFeed::Fill(int16_t* out, size_t count)
{
    while (count > 0) {
        if (m_used == kAudioBlockSamples) {
            m_source->MixBlock(m_block);
            m_used = 0;
        }
        const size_t n = std::min(count, kAudioBlockSamples - m_used);
        std::copy_n(m_block + m_used, n, out);
        m_used += n;
        out += n;
        count -= n;
    }
}

namespace {

// About 46 ms per device buffer: short enough for prompt effects, long enough not to starve.
constexpr Uint16 kDeviceBufferSamples = 1024;

SDL_AudioSpec WantedSpec(SDL_AudioCallback callback, void* user)
{
    SDL_AudioSpec format = {};
    format.freq = kAudioRate;
    format.format = AUDIO_S16SYS;
    format.channels = 1;
    format.samples = kDeviceBufferSamples;
    format.callback = callback;
    format.userdata = user;
    return format;
}

// Opens a device with exactly our format (SDL converts for the hardware); 0 on failure.
SDL_AudioDeviceID OpenSdlDevice(SDL_AudioCallback callback, void* user)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugOutput(std::string("No sound: ") + SDL_GetError() + "\n");
        return 0;
    }
    const SDL_AudioSpec want = WantedSpec(callback, user);
    SDL_AudioSpec have;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        DebugOutput(std::string("No sound: ") + SDL_GetError() + "\n");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

void CloseSdlDevice(SDL_AudioDeviceID device)
{
    SDL_CloseAudioDevice(device); // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace

SdlAudioDevice::~SdlAudioDevice()
{
    Close();
}

bool SdlAudioDevice::Open(AudioSource& source)
{
    Close();
    m_feed.Reset(&source);
    m_device = OpenSdlDevice(&SdlAudioDevice::Callback, this);
    if (m_device == 0) {
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::Close()
{
    if (m_device != 0) {
        CloseSdlDevice(m_device);
        m_device = 0;
    }
    m_feed.Reset(nullptr);
}

bool SdlAudioDevice::Probe()
{
    if (m_device != 0) {
        return true;
    }
    const SDL_AudioDeviceID device = OpenSdlDevice(nullptr, nullptr);
    if (device == 0) {
        return false;
    }
    CloseSdlDevice(device);
    return true;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes)
{
    // The format is exactly ours, so the stream holds 16-bit samples, suitably aligned by SDL.
    static_cast<SdlAudioDevice*>(self)->m_feed.Fill(reinterpret_cast<int16_t*>(stream),
                                                    size_t(bytes) / sizeof(int16_t));
}

bool FakeAudioDevice::Open(AudioSource& source)
{
    m_open = available;
    m_feed.Reset(m_open ? &source : nullptr);
    opens += m_open ? 1 : 0;
    return m_open;
}

void FakeAudioDevice::Close()
{
    m_open = false;
    m_feed.Reset(nullptr);
}

std::vector<int16_t> FakeAudioDevice::Pull(size_t count)
{
    std::vector<int16_t> out(m_open ? count : 0);
    Pull(out.data(), out.size());
    return out;
}

bool FakeAudioDevice::Pull(int16_t* out, size_t count)
{
    if (m_open) {
        m_feed.Fill(out, count);
    }
    return m_open;
}
