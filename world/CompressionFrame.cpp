// SPDX-License-Identifier: GPL-3.0-or-later
// The compression frame around map and saved-game bodies: magic "LZ", the unpacked size, LZO1X-1 data.
#include "world/CompressionFrame.h"

#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"

#include <lzo/lzo1x.h>

#include <vector>

using namespace FileFormats;

namespace {

// The compressor's work area, taken once for the whole run (everything packs on the main thread).
lzo_voidp WorkArea()
{
    static std::vector<lzo_align_t> area((LZO1X_1_MEM_COMPRESS + sizeof(lzo_align_t) - 1) / sizeof(lzo_align_t));
    return area.data();
}

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

} // namespace

uint32_t CompressBlock(const uint8_t* source, uint32_t n, iDynBuffer& output)
{
    // A body the reader would reject must never be written: the game would be saved but never load.
    if (n > kFrameMaxBody || (source == nullptr && n > 0))
        return 0;

    std::vector<uint8_t> packed(n + n / 16 + 67);
    lzo_uint packedSize = 0;
    if (lzo1x_1_compress(source, n, packed.data(), &packedSize, WorkArea()) != LZO_E_OK)
        return 0;

    output.WriteValue(kFrameMagic);
    output.WriteValue(n);
    output.Write(packed.data(), static_cast<uint32_t>(packedSize), 1);
    return output.GetSize();
}

uint32_t DecompressBlock(const uint8_t* frame, uint32_t length, iDynBuffer& output)
{
    if (frame == nullptr || length < kFrameHeaderSize)
        return 0;
    const uint16_t magic = static_cast<uint16_t>(frame[0] | frame[1] << 8);
    const uint32_t n = ReadU32(frame + 2);
    if (magic != kFrameMagic || n == 0 || n > kFrameMaxBody)
        return 0;

    output.Reset(n, 0);
    lzo_uint produced = n;
    const int result = lzo1x_decompress_safe(frame + kFrameHeaderSize, length - kFrameHeaderSize, output.GetData(),
                                             &produced, nullptr);
    // A body shorter than its header says would be read with zeroes in place of the missing bytes.
    if (result != LZO_E_OK || produced != n) {
        output.Free();
        return 0;
    }
    output.SetSize(n);
    return n;
}
