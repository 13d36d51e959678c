// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the settings loader over the input as the settings file.
#include "fuzz/FuzzInputFile.h"
#include "shell/iSettings.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFilePath("settings", ".cfg");
    WriteFuzzInput(path, data, size);

    // One record for the run: a loaded record saves when it is destroyed, and that should happen once.
    static iSettings settings;
    settings.Load(iString(u"--no_sound"), iString::FromUtf8(path));
    FuzzCheck(settings.NoSound());
    static constexpr int32_t cMax[iSettings::OptionCount] = {10, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int32_t i = 0; i < iSettings::OptionCount; ++i) {
        FuzzCheck(settings.Get(i) >= 0 && settings.Get(i) <= cMax[i]);
    }
    for (int32_t k = 0; k < iSettings::KeyFunctionCount; ++k) {
        const int32_t key = settings.GetKey(k);
        FuzzCheck(key >= iSettings::cNoKey && key <= iSettings::cLastKey);
    }
    return 0;
}
