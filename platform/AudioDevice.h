// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output: a device that pulls fixed blocks of 16-bit mono samples from a source on its own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kAudioRate = 22050;           // samples per second, mono, signed 16-bit
constexpr size_t kAudioBlockSamples = 2000; // the source always fills exactly this many

// What the device plays. MixBlock runs on the device's thread between Open and Close.
class AudioSource
{
public:
    virtual void MixBlock(int16_t* block) = 0;

protected:
    ~AudioSource() = default;
};

// Hands a device's buffers of any size the samples of whole blocks, mixing the next block when one runs out.
class AudioBlockFeed
{
public:
    void Reset(AudioSource* source);
    void Fill(int16_t* out, size_t count);

private:
    AudioSource* m_source = nullptr;
    int16_t m_block[kAudioBlockSamples] = {};
    size_t m_used = kAudioBlockSamples;
};

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Opens the output and starts pulling from `source`; false (no sound) when there is no usable output.
    virtual bool Open(AudioSource& source) = 0;
    // Stops the output. When it returns, the source is not called again and may be freed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Whether the output can be opened now: opens it and closes it again.
    virtual bool Probe() = 0;
};

// The SDL audio device (22050 Hz, mono, signed 16-bit). It starts SDL's audio on Open and ends it on Close.
class SdlAudioDevice final : public AudioDevice
{
public:
    ~SdlAudioDevice() override;

    bool Open(AudioSource& source) override;
    void Close() override;
    bool IsOpen() const override { return m_device != 0; }
    bool Probe() override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t m_device = 0;
    AudioBlockFeed m_feed;
};

// A device for tests: nothing plays by itself; Pull takes samples as the device thread would.
class FakeAudioDevice final : public AudioDevice
{
public:
    bool Open(AudioSource& source) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool Probe() override { return available; }

    // The next `count` samples of the output; empty while closed.
    std::vector<int16_t> Pull(size_t count);
    // The same into a buffer; false (and the buffer untouched) while closed.
    bool Pull(int16_t* out, size_t count);

    bool available = true; // false: Open and Probe fail, as with no sound card
    int opens = 0;

private:
    bool m_open = false;
    AudioBlockFeed m_feed;
};
