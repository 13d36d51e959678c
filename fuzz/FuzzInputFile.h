// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz support for loaders that read a file: each input is written to one file of the run before it is loaded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Ends the run as a crash when a loader breaks one of its promises.
inline void FuzzCheck(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// The file of this run in the temporary folder: tarnwick-fuzz-<name>-<pid><extension>.
inline std::string FuzzFilePath(const char* name, const char* extension)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/tarnwick-fuzz-" + name + "-" + std::to_string(getpid()) + extension;
}

// Writes the input over the file at path; a file that cannot be written ends the run.
inline void WriteFuzzInput(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FuzzCheck(file != nullptr);
    const bool written = std::fwrite(data, 1, size, file) == size;
    FuzzCheck(std::fclose(file) == 0 && written);
}
