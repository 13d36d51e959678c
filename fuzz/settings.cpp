// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the settings loader over the input as the settings file.
#include "shell/iSettings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// One file for the whole run, in the temporary folder.
const std::string& FilePath()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp ? tmp : "/tmp") + "/tarnwick-fuzz-settings-" + std::to_string(getpid()) + ".cfg";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // One record for the run: a loaded record saves when it is destroyed, and that should happen once.
    static iSettings settings;
    settings.Load(iString(u"--no_sound"), iString::FromUtf8(FilePath()));
    Check(settings.NoSound());
    static constexpr int32_t cMax[iSettings::OptionCount] = {10, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int32_t i = 0; i < iSettings::OptionCount; ++i) {
        Check(settings.Get(i) >= 0 && settings.Get(i) <= cMax[i]);
    }
    for (int32_t k = 0; k < iSettings::KeyFunctionCount; ++k) {
        const int32_t key = settings.GetKey(k);
        Check(key >= iSettings::cNoKey && key <= iSettings::cLastKey);
    }
    return 0;
}
