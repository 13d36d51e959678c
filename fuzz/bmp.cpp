// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the BMP readers of surfaces and 8-bit images over the input as the file.
#include "kdmlib/iDib.h"
#include "kdmlib/iDib8.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iString.h"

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
        return std::string(tmp ? tmp : "/tmp") + "/tarnwick-fuzz-bmp-" + std::to_string(getpid()) + ".bmp";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* out = std::fopen(FilePath().c_str(), "wb");
    if (!out) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    const iString path = iString::FromUtf8(FilePath());
    if (auto file = OpenReadFile(path)) {
        iDib dib({2, 3}, iPixelFormat::RGB565);
        if (dib.LoadBmp(*file)) {
            // A picture read from a file never holds more pixels than the file has bytes.
            Check(dib.GetPixelCount() == static_cast<uint32_t>(dib.GetWidth() * dib.GetHeight()));
            Check(dib.GetPixelCount() <= size);
        } else {
            Check(dib.GetSize() == iSize(2, 3));
        }
    }
    if (auto file = OpenReadFile(path)) {
        iDib8 image({2, 3});
        if (image.LoadBmp(*file)) {
            Check(image.GetPixelCount() <= size);
        } else {
            Check(image.GetSize() == iSize(2, 3));
        }
    }
    return 0;
}
