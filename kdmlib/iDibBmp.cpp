// SPDX-License-Identifier: GPL-3.0-or-later
// Surfaces and 8-bit images as BMP files: the screenshot writers and the readers.
#include "kdmlib/iBmpFile.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iDib8.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iSafeWriter.h"
#include "kdmlib/iSpans.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Writes the surface top-down, each pixel as bitsPerPixel / 8 little-endian bytes of convert(pixel).
template <typename Convert> bool SaveBmp(const iDib& dib, const iString& path, uint16_t bitsPerPixel, Convert convert)
{
    if (dib.IsEmpty())
        return false;
    const std::unique_ptr<iSafeWriter> file = CreateWriteFile(path);
    if (!file || !WriteBmpHeaders(*file, dib.GetWidth(), dib.GetHeight(), bitsPerPixel))
        return false;
    const uint32_t bytes = bitsPerPixel / 8u;
    std::vector<uint8_t> row(BmpRowBytes(static_cast<uint64_t>(dib.GetWidth()), bitsPerPixel), 0);
    for (int32_t y = 0; y < dib.GetHeight(); ++y) {
        const uint16_t* pixel = dib.GetPtr({0, y});
        for (int32_t x = 0; x < dib.GetWidth(); ++x) {
            const uint32_t value = convert(pixel[x]);
            for (uint32_t k = 0; k < bytes; ++k)
                row[x * bytes + k] = static_cast<uint8_t>(value >> (8 * k));
        }
        if (file->Write(row.data(), static_cast<uint32_t>(row.size())) != row.size())
            return false;
    }
    return file->Commit();
}

// Reads every stored row of a checked file, calling convert(stored bytes, surface row index).
template <typename Convert> bool ReadRows(iFileI& file, const iBmpLayout& layout, Convert convert)
{
    std::vector<uint8_t> row(layout.rowBytes);
    for (int32_t i = 0; i < layout.height; ++i) {
        if (file.Read(row.data(), layout.rowBytes) != layout.rowBytes)
            return false;
        convert(row.data(), layout.topDown ? i : layout.height - 1 - i);
    }
    return true;
}

// Bytes blue, green, red to RGB565.
uint16_t FromBgr(const uint8_t* p)
{
    return static_cast<uint16_t>(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
}

} // namespace

bool iDib::SaveBmp16(const iString& path) const
{
    // 5-5-5: blue kept, green's lowest bit dropped, red moved down one bit.
    return SaveBmp(*this, path, 16, [](uint16_t p) { return static_cast<uint32_t>((p & 0x1F) | ((p >> 6) << 5)); });
}

bool iDib::SaveBmp32(const iString& path) const
{
    // Bytes blue, green, red, 0, each channel moved to the top of its byte.
    return SaveBmp(*this, path, 32, [](uint16_t p) {
        return static_cast<uint32_t>(Blue565(p) << 3 | Green565(p) << 10 | Red565(p) << 19);
    });
}

bool iDib::LoadBmp(iFileI& file)
{
    iBmpLayout layout;
    if (!ReadBmpLayout(file, layout) || layout.bitsPerPixel == 8)
        return false;
    // Read aside, so that a failed read leaves this surface as it was.
    iDib read({layout.width, layout.height}, iPixelFormat::RGB565);
    const bool ok = ReadRows(file, layout, [&](const uint8_t* src, int32_t y) {
        uint16_t* dst = read.GetPtr({0, y});
        for (int32_t x = 0; x < layout.width; ++x) {
            switch (layout.bitsPerPixel) {
            case 16: {
                const uint32_t s = src[2 * x] | static_cast<uint32_t>(src[2 * x + 1]) << 8;
                // 5-5-5 widens with green's new lowest bit 0; the spare top bit falls away.
                dst[x] = static_cast<uint16_t>(layout.rgb565 ? s : ((s & 0xFFE0) << 1) | (s & 0x1F));
                break;
            }
            case 24:
                dst[x] = FromBgr(src + 3 * x);
                break;
            default: // 32: the fourth byte is ignored
                dst[x] = FromBgr(src + 4 * x);
                break;
            }
        }
    });
    if (ok)
        Swap(read);
    return ok;
}

bool iDib8::LoadBmp(iFileI& file)
{
    iBmpLayout layout;
    if (!ReadBmpLayout(file, layout) || layout.bitsPerPixel != 8)
        return false;
    iDib8 read({layout.width, layout.height});
    const bool ok = ReadRows(file, layout, [&](const uint8_t* src, int32_t y) {
        std::copy(src, src + layout.width, read.GetPtr({0, y}));
    });
    if (ok)
        std::swap(*this, read);
    return ok;
}
