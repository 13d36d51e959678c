// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a source sound (Ogg Vorbis or WAV) as mono floating-point samples.
#include "tools/soundbuild/SoundSource.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Decodes the whole file block by block and averages the channels of each sample into one.
SoundSource ReadVorbis(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        throw std::runtime_error("cannot open Ogg Vorbis file " + path);
    }
    // Set up only once the open has succeeded; from here on ov_clear runs on every exit, including
    // the throw for corrupt data.
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> guard(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    SoundSource source;
    source.rate = double(info->rate);
    const int channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // May return fewer samples per channel than asked for: 0 is the end, a negative value an
        // error. The decoder owns the pcm buffers, so they are used up before the next call.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            throw std::runtime_error("corrupt Ogg Vorbis data in " + path);
        }
        for (long i = 0; i < n; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) {
                sum += pcm[c][i];
            }
            source.samples.push_back(sum / float(channels));
        }
    }
    return source;
}

// Scales one sample to the range -1 to 1. The caller must provide as many bytes at p as the format
// needs.
float WavSample(const Uint8* p, SDL_AudioFormat format)
{
    switch (format) {
    case AUDIO_U8:
        // Unsigned samples are centred on 128: 0 becomes -1 and 128 becomes 0.
        return (float(*p) - 128.0f) / 128.0f;
    case AUDIO_S8:
        return float(int8_t(*p)) / 128.0f;
    case AUDIO_S16LSB:
        // Joining single bytes needs no alignment and ignores the host's byte order; bytes 00 80
        // give -32768, thus -1.
        return float(int16_t(uint16_t(p[0] | p[1] << 8))) / 32768.0f;
    case AUDIO_S32LSB:
        // The top byte is widened to unsigned first, so that shifting it by 24 cannot run into the
        // sign bit of an int.
        return float(int32_t(uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24))) / 2147483648.0f;
    case AUDIO_F32LSB: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    default:
        throw std::runtime_error("unsupported WAV sample format");
    }
}

SoundSource ReadWav(const std::string& path)
{
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &size)) {
        throw std::runtime_error("cannot read WAV file " + path + ": " + SDL_GetError());
    }
    // SDL allocated the buffer, so SDL_FreeWAV must release it, also when WavSample throws.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> guard(data, SDL_FreeWAV);
    const size_t bytes = SDL_AUDIO_BITSIZE(wav.format) / 8;
    const size_t frame = bytes * wav.channels;
    SoundSource source;
    source.rate = wav.freq;
    // An incomplete frame at the end is dropped: with 4-byte frames, 10 bytes yield two samples.
    for (size_t offset = 0; offset + frame <= size; offset += frame) {
        float sum = 0;
        for (size_t c = 0; c < wav.channels; ++c) {
            sum += WavSample(data + offset + c * bytes, wav.format);
        }
        source.samples.push_back(sum / float(wav.channels));
    }
    return source;
}

} // namespace

// Chooses the reader by the file name's ending alone; the match is case-sensitive, so ".WAV" is
// rejected.
SoundSource ReadSoundSource(const std::string& path)
{
    if (path.ends_with(".ogg")) {
        return ReadVorbis(path);
    }
    if (path.ends_with(".wav")) {
        return ReadWav(path);
    }
    throw std::runtime_error("unknown sound format: " + path);
}
