// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the sound file loader and the sample decoder on arbitrary files.
#include "shell/iSfxBank.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/tarnwick-fuzz-sound-" + std::to_string(getpid()) + ".sfx";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    iSoundMixer mixer{std::make_unique<FakeAudioDevice>()};
    mixer.Start();
    mixer.SetMasterVolume(256);
    iSfxBank bank(mixer);
    if (bank.Open(iString::FromUtf8(path))) {
        for (uint32_t i = 0; i < bank.Count(); ++i) {
            const int32_t count = bank.Load(i);
            if (count < 0 || uint32_t(count) / 8 > size) {
                std::abort(); // an opened sound loads, and its size is bounded by the file
            }
            bank.Play(i, i % 2 == 1);
        }
        if (bank.Load(bank.Count()) != -1 || bank.Load(0xFFFF) != -1) {
            std::abort();
        }
    }
    return 0;
}
