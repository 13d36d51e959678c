// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the BMP readers of surfaces and 8-bit images over the input as the file.
#include "fuzz/FuzzInputFile.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iDib8.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iString.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string filePath = FuzzFilePath("bmp", ".bmp");
    WriteFuzzInput(filePath, data, size);

    const iString path = iString::FromUtf8(filePath);
    if (auto file = OpenReadFile(path)) {
        iDib dib({2, 3}, iPixelFormat::RGB565);
        if (dib.LoadBmp(*file)) {
            // A picture read from a file never holds more pixels than the file has bytes.
            FuzzCheck(dib.GetPixelCount() == static_cast<uint32_t>(dib.GetWidth() * dib.GetHeight()));
            FuzzCheck(dib.GetPixelCount() <= size);
        } else {
            FuzzCheck(dib.GetSize() == iSize(2, 3));
        }
    }
    if (auto file = OpenReadFile(path)) {
        iDib8 image({2, 3});
        if (image.LoadBmp(*file)) {
            FuzzCheck(image.GetPixelCount() <= size);
        } else {
            FuzzCheck(image.GetSize() == iSize(2, 3));
        }
    }
    return 0;
}
