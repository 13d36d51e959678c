// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the sound file loader and the sample decoder on arbitrary files.
#include "fuzz/FuzzInputFile.h"
#include "shell/iSfxBank.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFilePath("sound", ".sfx");
    WriteFuzzInput(path, data, size);

    iSoundMixer mixer{std::make_unique<FakeAudioDevice>()};
    mixer.Start();
    mixer.SetMasterVolume(256);
    iSfxBank bank(mixer);
    if (bank.Open(iString::FromUtf8(path))) {
        for (uint32_t i = 0; i < bank.Count(); ++i) {
            const int32_t count = bank.Load(i);
            // An opened sound loads, and its size is bounded by the file.
            FuzzCheck(count >= 0 && uint32_t(count) / 8 <= size);
            bank.Play(i, i % 2 == 1);
        }
        FuzzCheck(bank.Load(bank.Count()) == -1 && bank.Load(0xFFFF) == -1);
    }
    return 0;
}
