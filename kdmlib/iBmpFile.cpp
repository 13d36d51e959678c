// SPDX-License-Identifier: GPL-3.0-or-later
// BMP headers: writing them for the surface writers, reading and checking them for the readers.
#include "kdmlib/iBmpFile.h"

#include "kdmlib/iFileI.h"

#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr uint16_t kSignature = 0x4D42; // "BM"
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;
constexpr int32_t kPixelsPerMetre = 600;

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters: the bytes 42 4D give 0x4D42.
uint32_t GetU16(const uint8_t* p)
{
    return p[0] | static_cast<uint32_t>(p[1]) << 8;
}

uint32_t GetU32(const uint8_t* p)
{
    return GetU16(p) | GetU16(p + 2) << 16;
}

// Keeps the bit pattern, so a stored 0xFFFFFFFE becomes -2; the row order depends on this sign.
int32_t GetI32(const uint8_t* p)
{
    return static_cast<int32_t>(GetU32(p));
}

template <size_t N> void PutU16(std::array<uint8_t, N>& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

template <size_t N> void PutU32(std::array<uint8_t, N>& bytes, size_t at, uint32_t value)
{
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

// Reads the three colour masks that follow a 40-byte information header (or stand at the same place inside a
// larger one) and tells whether they are a layout the reader honours.
bool ReadBitFields(iFileI& file, uint32_t bits, iBmpLayout& layout)
{
    std::array<uint8_t, 12> masks;
    // Reads from the current position, so the 54 header bytes must have been consumed just before.
    if (file.Read(masks.data(), masks.size()) != masks.size())
        return false;
    const uint32_t red = GetU32(&masks[0]), green = GetU32(&masks[4]), blue = GetU32(&masks[8]);
    if (bits == 16 && red == 0xF800 && green == 0x07E0 && blue == 0x001F) {
        layout.rgb565 = true;
        return true;
    }
    // 5-5-5 is accepted with rgb565 left false, the same result as a 16-bit file without masks.
    if (bits == 16)
        return red == 0x7C00 && green == 0x03E0 && blue == 0x001F;
    return bits == 32 && red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF;
}

} // namespace

bool ReadBmpLayout(iFileI& file, iBmpLayout& layout)
{
    std::array<uint8_t, kBmpHeadersSize> head;
    if (file.Read(head.data(), head.size()) != head.size() || GetU16(&head[0]) != kSignature)
        return false;
    const uint32_t dataOffset = GetU32(&head[10]);
    const uint32_t infoSize = GetU32(&head[14]);
    const int32_t width = GetI32(&head[18]);
    const int32_t height = GetI32(&head[22]);
    const uint32_t planes = GetU16(&head[26]);
    const uint32_t bits = GetU16(&head[28]);
    const uint32_t compression = GetU32(&head[30]);

    if (infoSize < 40 || planes != 1)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;

    iBmpLayout read;
    // Summed in 64 bits because infoSize comes from the file and could wrap a 32-bit sum to a
    // small value.
    uint64_t headersEnd = 14 + static_cast<uint64_t>(infoSize);
    if (compression == kCompressionBitFields && (bits == 16 || bits == 32)) {
        if (!ReadBitFields(file, bits, read))
            return false;
        // A 40-byte header has its masks after it, so the pixels start at 66 or later; a larger
        // infoSize already counts them.
        if (infoSize == 40)
            headersEnd += 12;
    } else if (compression != kCompressionNone) {
        return false;
    }

    // A negative height stores the rows top-down, as our writers do.
    if (width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min())
        return false;
    read.width = width;
    // The negation cannot overflow, since the minimum int32_t was refused above.
    read.height = height < 0 ? -height : height;
    read.topDown = height < 0;
    read.bitsPerPixel = bits;
    const uint64_t rowBytes = BmpRowBytes(static_cast<uint64_t>(width), bits);
    // Even the largest width and height at 32 bits stay below 2^64 here, offset included, so a
    // huge picture cannot wrap past the size check.
    const uint64_t dataEnd = dataOffset + rowBytes * static_cast<uint64_t>(read.height);
    if (dataOffset < headersEnd || dataOffset > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
        dataEnd > file.GetSize())
        return false;
    read.rowBytes = static_cast<uint32_t>(rowBytes);

    // The offset may lie beyond the headers, so whatever stands between them and the rows, such as
    // a palette, is skipped.
    if (file.Seek(static_cast<int32_t>(dataOffset), iFileI::FromStart) != dataOffset)
        return false;
    layout = read;
    return true;
}

bool WriteBmpHeaders(iFileI& file, int32_t width, int32_t height, uint16_t bitsPerPixel)
{
    // A negative size only wraps in unsigned arithmetic here and is refused by the next test,
    // which also leaves room for adding the 54 header bytes.
    const uint64_t dataSize = BmpRowBytes(static_cast<uint64_t>(width), bitsPerPixel) * static_cast<uint64_t>(height);
    if (width <= 0 || height <= 0 || dataSize > std::numeric_limits<uint32_t>::max() - kBmpHeadersSize)
        return false;
    // Fields not set below stay zero, including the image size at 34, which may be zero in an
    // uncompressed file.
    std::array<uint8_t, kBmpHeadersSize> head{};
    PutU16(head, 0, kSignature);
    // For 3 x 2 pixels at 16 bits, each 6-byte row is padded to 8, so the file size is 54 + 16 =
    // 70.
    PutU32(head, 2, kBmpHeadersSize + static_cast<uint32_t>(dataSize));
    PutU32(head, 10, kBmpHeadersSize);
    PutU32(head, 14, 40);
    PutU32(head, 18, static_cast<uint32_t>(width));
    PutU32(head, 22, static_cast<uint32_t>(-height)); // top-down
    PutU16(head, 26, 1);
    PutU16(head, 28, bitsPerPixel);
    PutU32(head, 30, kCompressionNone);
    PutU32(head, 38, kPixelsPerMetre);
    PutU32(head, 42, kPixelsPerMetre);
    return file.Write(head.data(), head.size()) == head.size();
}
